/*
 * Pins down how the saved state is laid out, read and brought into range, version by version. A
 * source record becomes bytes through StateFileBuilder, which lays out older versions and exposes
 * the offsets of the counts it wrote, or through WriteStateFile. ReadStateFile turns the bytes
 * back into a record, mostly by way of ReadOrFail, and the tests compare whole records so that an
 * unexpected change in another field shows too. The rejection tests patch or cut those bytes
 * first. Fixture files then check the reader against stored bytes, and the last group calls the
 * record's own operations with no file involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "StateFileBuilder.h"
#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/StateFile.h"

namespace sortie {
namespace {

using test::DistinctState;
using test::MakeAircraft;
using test::StateFileBuilder;

std::vector<std::string> Names(const PersistantState& s) {
    std::vector<std::string> names;
    for (const AircraftState& a : s.Aircrafts) names.push_back(a.Name);
    return names;
}

// An ASSERT cannot be used in a function that returns a value, so a failed read is recorded and a
// default record returned. The caller then carries on without touching an empty optional, and its
// own comparisons may fail as a consequence.
PersistantState ReadOrFail(const std::vector<uint8_t>& bytes) {
    StateReadResult result = ReadStateFile(bytes);
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result.State.value_or(PersistantState{});
}

// Overwrites the four bytes at `at` with a stored int32.
void PatchInt32(std::vector<uint8_t>& bytes, int at, int32_t value) {
    // Going through ByteWriter gives the patch the byte order of the file. The bytes are replaced
    // in place, so the offsets after them still hold; the caller must leave room for four bytes at
    // the offset.
    ByteWriter w;
    w.WriteInt32(value);
    std::copy(w.Bytes().begin(), w.Bytes().end(), bytes.begin() + at);
}

// What the reader gives a campaign whose map the file's version does not have yet: level 1 open
// with no stars. A default-constructed record has empty maps instead, so the two must not be mixed
// up.
LevelStateMap LevelOneOnly() {
    LevelStateMap map;
    map.Add({1, 0});
    return map;
}

// Each field group of the file with the version it first appears in; a file of an older version
// leaves the field at the value the reader gives it by default.
struct FieldGroup {
    int32_t From;
    std::function<void(PersistantState& expected, const PersistantState& source)> Copy;
};

// The groups touch separate fields, so their order does not matter and need not follow the version
// numbers. Tutorial, control method, speed, aircraft and most of the pilot are absent here because
// the reader's rules for them go beyond the version a field first appears in; OlderVersionTest
// sets those itself.
const std::vector<FieldGroup>& FieldGroups() {
    static const std::vector<FieldGroup> groups = {
        {0,
         [](auto& e, auto& s) {
             e.NumStars = s.NumStars;
             e.HighScoreSlow = s.HighScoreSlow;
         }},
        {2,
         [](auto& e, auto& s) {
             e.GamesPlayed = s.GamesPlayed;
             e.AdCounter = s.AdCounter;
             e.ReservedFlag1 = s.ReservedFlag1;
         }},
        {4,
         [](auto& e, auto& s) {
             e.SoundFxEnabled = s.SoundFxEnabled;
             e.MusicEnabled = s.MusicEnabled;
             e.VibrateEnabled = s.VibrateEnabled;
         }},
        {5,
         [](auto& e, auto& s) {
             e.NumSilverStars = s.NumSilverStars;
             e.NormalLevelStates = s.NormalLevelStates;
         }},
        {18, [](auto& e, auto& s) { e.EasyLevelStates = s.EasyLevelStates; }},
        {23, [](auto& e, auto& s) { e.DesertStrikeStates = s.DesertStrikeStates; }},
        {6,
         [](auto& e, auto& s) {
             e.RewardedVideoGoldStarTicks = s.RewardedVideoGoldStarTicks;
             e.RewardedVideoSilverStarTicks = s.RewardedVideoSilverStarTicks;
         }},
        {8,
         [](auto& e, auto& s) {
             e.HighScoreMedium = s.HighScoreMedium;
             e.HighScoreFast = s.HighScoreFast;
         }},
        {10,
         [](auto& e, auto& s) {
             e.BoostBomb = s.BoostBomb;
             e.BoostMg = s.BoostMg;
             e.BoostRocket = s.BoostRocket;
             e.BoostShield = s.BoostShield;
         }},
        {15, [](auto& e, auto& s) { e.BoostBigShield = s.BoostBigShield; }},
        {14, [](auto& e, auto& s) { e.AppRated = s.AppRated; }},
        {17, [](auto& e, auto& s) { e.SelectedAircraft = s.SelectedAircraft; }},
        {20,
         [](auto& e, auto& s) {
             e.PlayerId = s.PlayerId;
             e.Progress = s.Progress;
         }},
        {21, [](auto& e, auto& s) { e.SignedIn = s.SignedIn; }},
        {22, [](auto& e, auto& s) { e.ShownSigninPopup = s.ShownSigninPopup; }},
        {25, [](auto& e, auto& s) { e.ReservedFlag2 = s.ReservedFlag2; }},
        {26,
         [](auto& e, auto& s) {
             // These five pilot fields arrive with version 26, while the rest of the pilot is read
             // from version 13 on. That is why they are a group of their own and are put back
             // after the whole pilot is copied in the test below.
             e.PilotState.MiniRocketsUpgrade = s.PilotState.MiniRocketsUpgrade;
             e.PilotState.ClusterBombUpgrade = s.PilotState.ClusterBombUpgrade;
             e.PilotState.RepairKitUpgrade = s.PilotState.RepairKitUpgrade;
             e.PilotState.HasMiniRockets = s.PilotState.HasMiniRockets;
             e.PilotState.HasClusterBombs = s.PilotState.HasClusterBombs;
             e.ReleaseJoystickStopsTurn = s.ReleaseJoystickStopsTurn;
         }},
        {28, [](auto& e, auto& s) { e.DailyLevelComplete = s.DailyLevelComplete; }},
        {30, [](auto& e, auto& s) { e.AircraftSoundEnabled = s.AircraftSoundEnabled; }},
        {32, [](auto& e, auto& s) { e.PlayerStats = s.PlayerStats; }},
        {33,
         [](auto& e, auto& s) {
             e.ReservedFlag3 = s.ReservedFlag3;
             e.ReservedInt1 = s.ReservedInt1;
         }},
    };
    return groups;
}

struct VersionCase {
    int32_t Version;
    bool TutorialKept;               // else the reader resets or never read it
    ControlMethod Control;           // the source stores Keyboard and a set legacy joystick flag
    bool PilotFromFile;              // else a new pilot
    std::vector<std::string> Names;  // the three stored aircraft, then the ones the reader adds
};

// GoogleTest finds this overload by argument type and uses it to print the parameter of a failing
// case, so it has to stay in the namespace of VersionCase.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "version " << c.Version;
}

// Must name the aircraft of DistinctState in the same order: the expected names come from here,
// the expected records from there, and the size of this list marks where the added aircraft begin.
const std::vector<std::string> kStored{"F35", "B52", "F16"};
// The reader adds these to a file that lacks them even at version 33, in this order and after the
// stored ones. Names already in the file are skipped, as the version 33 case with B2 and SU35
// shows further down.
const std::vector<std::string> kSix{"B2", "Harrier", "F18", "F4", "EURO", "SU35"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class OlderVersionTest : public testing::TestWithParam<VersionCase> {};

// The expected record is built in layers: the reader's defaults, then each field group the version
// has, then the fields with rules of their own. For version 20 the groups from 0 to 20 are copied
// from the source, while those from 21 on, such as SignedIn, stay at their defaults.
TEST_P(OlderVersionTest, ReadsStoredFieldsAndDefaultsTheRest) {
    const VersionCase& c = GetParam();
    const PersistantState source = DistinctState();
    StateFileBuilder builder;
    // Set so that the cases show where the flag loses its force: up to version 18 it turns the
    // stored Keyboard into Joystick, from 19 on Keyboard comes through.
    builder.LegacyJoystickFlag = true;
    const PersistantState read = ReadOrFail(builder.Build(source, c.Version));

    PersistantState expected;
    expected.SoundFxEnabled = expected.MusicEnabled = expected.VibrateEnabled = true;
    expected.EasyLevelStates = expected.NormalLevelStates = expected.DesertStrikeStates = LevelOneOnly();
    for (const FieldGroup& group : FieldGroups()) {
        if (c.Version >= group.From)
            group.Copy(expected, source);
    }
    // Medium whatever the source holds: the reader does not keep a stored speed.
    expected.GameSpeed = Speed::Medium;
    expected.TutorialPlayed = c.TutorialKept;
    expected.ControlMethod = c.Control;
    if (c.PilotFromFile) {
        // Assigning the whole source pilot would overwrite the five fields from version 26, so
        // what the groups left in them is set aside first. At version 13 that is their defaults,
        // at 26 and later the stored values.
        const PilotState extras = expected.PilotState;
        expected.PilotState = source.PilotState;
        expected.PilotState.MiniRocketsUpgrade = extras.MiniRocketsUpgrade;
        expected.PilotState.ClusterBombUpgrade = extras.ClusterBombUpgrade;
        expected.PilotState.RepairKitUpgrade = extras.RepairKitUpgrade;
        expected.PilotState.HasMiniRockets = extras.HasMiniRockets;
        expected.PilotState.HasClusterBombs = extras.HasClusterBombs;
    } else {
        expected.PilotState = PilotState();
    }
    for (const AircraftState& stored : source.Aircrafts) {
        AircraftState a = stored;
        // Files below version 7 do not carry these three levels, so the reader leaves them at zero
        // although the source has values for them.
        if (c.Version < 7)
            a.MgDamageLevel = a.RocketDamageLevel = a.MagnetLevel = 0;
        expected.Aircrafts.push_back(a);
    }
    // An added aircraft is a default AircraftState with nothing but its name set. At version 17,
    // c.Names has eleven entries and three are stored, so eight are added, A10 first.
    for (size_t i = kStored.size(); i < c.Names.size(); ++i) {
        AircraftState added;
        added.Name = c.Names[i];
        expected.Aircrafts.push_back(added);
    }

    EXPECT_EQ(Names(read), c.Names);
    EXPECT_EQ(read, expected);
}

// Built from the lists above during static initialisation, which runs from top to bottom within a
// file, so these three must stay below kStored, kSix and Concat. With the three stored aircraft,
// the tested versions up to 15 gain T50, A10 and F22 as well as the six, versions 17 to 26 gain
// A10 and F22, and from 29 on just the six are added.
const std::vector<std::string> kAllNine = Concat(Concat(kStored, {"T50", "A10", "F22"}), kSix);
const std::vector<std::string> kNoT50 = Concat(Concat(kStored, {"A10", "F22"}), kSix);
const std::vector<std::string> kOnlySix = Concat(kStored, kSix);

INSTANTIATE_TEST_SUITE_P(Versions, OlderVersionTest,
                         testing::Values(VersionCase{1, false, ControlMethod::Joystick, false, kAllNine},
                                         VersionCase{5, false, ControlMethod::Joystick, false, kAllNine},
                                         VersionCase{8, false, ControlMethod::Joystick, false, kAllNine},
                                         VersionCase{10, false, ControlMethod::Joystick, false, kAllNine},
                                         VersionCase{12, true, ControlMethod::Joystick, false, kAllNine},
                                         VersionCase{13, true, ControlMethod::Joystick, true, kAllNine},
                                         VersionCase{15, true, ControlMethod::Joystick, true, kAllNine},
                                         VersionCase{17, true, ControlMethod::Joystick, true, kNoT50},
                                         VersionCase{19, true, ControlMethod::Keyboard, true, kNoT50},
                                         VersionCase{20, true, ControlMethod::Keyboard, true, kNoT50},
                                         VersionCase{26, true, ControlMethod::Keyboard, true, kNoT50},
                                         VersionCase{29, true, ControlMethod::Keyboard, true, kOnlySix},
                                         VersionCase{33, true, ControlMethod::Keyboard, true, kOnlySix}),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             // Test names may hold only letters, digits and underscores, so a bare
                             // negative version would not do here; version 13 becomes V13.
                             return "V" + std::to_string(info.param.Version);
                         });

TEST(PersistantStateReader, VersionsBelowTwoReadAsOne) {
    const PersistantState source = DistinctState();
    StateFileBuilder builder;
    const PersistantState one = ReadOrFail(builder.Build(source, 1));
    // The record itself reads any version below two as one; the file refuses them (see below).
    for (int32_t version : {0, -1, -2147483647 - 1}) {
        // The version is the first four bytes of the file and PersistantState::Read takes it as an
        // argument, so the reader starts after it. The body is laid out as version 1 each time.
        // The vector has to outlive the reader, which looks into it through a span.
        const std::vector<uint8_t> bytes = builder.Build(source, 1);
        ByteReader reader(std::span<const uint8_t>(bytes).subspan(4));
        const std::optional<PersistantState> read = PersistantState::Read(reader, version);
        ASSERT_TRUE(read.has_value()) << version << ": " << reader.Error();
        EXPECT_EQ(*read, one) << version;
    }
}

// The cases mark out three bands. Up to version 11 the control method reads as Joystick and the
// tutorial as not played, even with the flag clear. From 12 to 18 the tutorial is kept, and a set
// flag forces Joystick while a clear one lets the stored method through. From 19 on a set flag no
// longer changes anything: TapToFly stays TapToFly.
TEST(PersistantStateReader, LegacyJoystickFlagAndOldResets) {
    struct Case {
        int32_t Version;
        bool Flag;
        ControlMethod Control;
        bool Tutorial;
    };
    // The source stores TapToFly where a version has the field and a played tutorial.
    for (const Case& c :
         {Case{8, false, ControlMethod::Joystick, false}, Case{9, false, ControlMethod::Joystick, false},
          Case{10, true, ControlMethod::Joystick, false}, Case{11, false, ControlMethod::Joystick, false},
          Case{12, false, ControlMethod::TapToFly, true}, Case{12, true, ControlMethod::Joystick, true},
          Case{14, false, ControlMethod::TapToFly, true}, Case{18, true, ControlMethod::Joystick, true},
          Case{19, true, ControlMethod::TapToFly, true}}) {
        PersistantState source = DistinctState();
        source.ControlMethod = ControlMethod::TapToFly;
        StateFileBuilder builder;
        builder.LegacyJoystickFlag = c.Flag;
        const PersistantState read = ReadOrFail(builder.Build(source, c.Version));
        EXPECT_EQ(read.ControlMethod, c.Control) << "version " << c.Version << " flag " << c.Flag;
        EXPECT_EQ(read.TutorialPlayed, c.Tutorial) << "version " << c.Version;
    }
}

// Stored values 0, 2 and 3 all come back as TapToFly, while 1 and 4 to 7 keep their own method, so
// the numbers of the methods in use must not be changed.
TEST(PersistantStateReader, NormalisesSpeedAndRetiredControlMethods) {
    struct Case {
        int32_t Stored;
        ControlMethod Read;
    };
    for (const Case& c : {Case{0, ControlMethod::TapToFly}, Case{1, ControlMethod::Joystick},
                          Case{2, ControlMethod::TapToFly}, Case{3, ControlMethod::TapToFly},
                          Case{4, ControlMethod::LeftJoystick}, Case{5, ControlMethod::MovingJoystick},
                          Case{6, ControlMethod::GamePad}, Case{7, ControlMethod::Keyboard}}) {
        PersistantState source = DistinctState();
        source.ControlMethod = static_cast<ControlMethod>(c.Stored);
        // The remainder runs through the speeds 0, 1 and 2 as the cases go by, for example 5 % 3 =
        // 2, and each has to come back as Medium.
        source.GameSpeed = static_cast<Speed>(c.Stored % 3);
        const PersistantState read = ReadOrFail(WriteStateFile(source));
        EXPECT_EQ(read.ControlMethod, c.Read) << c.Stored;
        EXPECT_EQ(read.GameSpeed, Speed::Medium) << c.Stored;
    }
}

// Stored aircraft keep their order and their place at the front; what is missing goes to the end,
// and a name already there is not added twice. F35, B52 and F16 are not among the names the reader
// adds: the version 5 file with an empty list gains nine aircraft and none of those three.
TEST(PersistantStateReader, AppendsAircraftMissingFromOlderFiles) {
    struct Case {
        int32_t Version;
        std::vector<std::string> Stored;
        std::vector<std::string> Read;
    };
    const std::vector<std::string> all{"F35", "B52",     "F16", "T50", "A10",  "F22",
                                       "B2",  "Harrier", "F18", "F4",  "EURO", "SU35"};
    const std::vector<Case> cases = {
        {15, {"F35", "B52", "F16"}, Concat({"F35", "B52", "F16", "T50", "A10", "F22"}, kSix)},
        {29, all, all},
        {33, all, all},
        // The count read from the file decides, not the list length.
        {16, {"F35", "B52", "F16"}, Concat({"F35", "B52", "F16", "A10", "F22"}, kSix)},
        {16, {"F35", "B52", "F16", "T50"}, Concat({"F35", "B52", "F16", "T50", "A10", "F22"}, kSix)},
        {27, {"F35", "B52", "F16", "T50"}, Concat({"F35", "B52", "F16", "T50", "F22"}, kSix)},
        {28,
         {"F35", "B52", "F16", "T50", "A10", "F22"},
         Concat({"F35", "B52", "F16", "T50", "A10", "F22"}, kSix)},
        {33, {"F35", "B2", "SU35"}, {"F35", "B2", "SU35", "Harrier", "F18", "F4", "EURO"}},
        {5, {}, Concat({"T50", "A10", "F22"}, kSix)},
    };
    for (const Case& c : cases) {
        // Just the aircraft list is replaced, so whatever follows it in the file still has to be
        // read correctly with a list of another length, down to an empty one.
        PersistantState source = DistinctState();
        source.Aircrafts.clear();
        for (const std::string& name : c.Stored)
            source.Aircrafts.push_back(MakeAircraft(name, true, 1, 2, 3, 4, 5));
        const PersistantState read = ReadOrFail(StateFileBuilder().Build(source, c.Version));
        EXPECT_EQ(Names(read), c.Read) << "version " << c.Version;
        // Indexing from the stored count reaches exactly the appended entries. Each is compared
        // with a default aircraft of the same name, so one that arrived owned or with an upgrade
        // level would fail.
        for (size_t i = c.Stored.size(); i < read.Aircrafts.size(); ++i) {
            AircraftState locked;
            locked.Name = read.Aircrafts[i].Name;
            EXPECT_EQ(read.Aircrafts[i], locked);
        }
    }
}

TEST(PersistantStateReader, NegativeCountsReadNothing) {
    PersistantState source = DistinctState();
    StateFileBuilder builder;
    std::vector<uint8_t> bytes = builder.Build(source, 33);
    // An empty desert section: count 0 reads as an empty map; -1 likewise, with no entries written.
    PersistantState noDesert = source;
    // The section must have no entries behind its count. With a count of 0 or less the reader
    // takes none, and any bytes left there would be read as the fields that come next.
    noDesert.DesertStrikeStates.Clear();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // braced list needs one element type.
    for (int32_t count : {0, -1, -2147483647 - 1}) {
        std::vector<uint8_t> edited = builder.Build(noDesert, 33);
        PatchInt32(edited, builder.DesertCountAt, count);
        const PersistantState read = ReadOrFail(edited);
        EXPECT_TRUE(read.DesertStrikeStates.Empty()) << count;
        EXPECT_EQ(read.GetMaxLevel(Campaign::DesertStrike), 0);
        EXPECT_EQ(read.NormalLevelStates, source.NormalLevelStates);
    }
}

TEST(PersistantStateReader, RejectsDuplicateLevels) {
    for (Campaign campaign : {Campaign::Normal, Campaign::Easy, Campaign::DesertStrike}) {
        PersistantState source = DistinctState();
        // A reference into source, so the level added through it below is part of the second
        // build.
        LevelStateMap& map = source.LevelStates(campaign);
        StateFileBuilder builder;
        std::vector<uint8_t> bytes = builder.Build(source, 33);
        // Rewrite the first entry's level number to that of the last one.
        const int countAt = campaign == Campaign::Normal ? builder.NormalCountAt
                            : campaign == Campaign::Easy ? builder.EasyCountAt
                                                         : builder.DesertCountAt;
        // Level 99 goes to the end of the map, behind the count, so the offset taken from the
        // first build still holds for the second.
        map.Add({99, 1});
        bytes = builder.Build(source, 33);
        // The first entry's level number follows the four-byte count directly. The normal map
        // holds levels 1, 2, 5 and 99 before the patch and 99, 2, 5 and 99 after it, while the
        // count still matches the entries. That leaves the repeated number as the one thing wrong,
        // which the wording of the error confirms.
        PatchInt32(bytes, countAt + 4, 99);
        const StateReadResult result = ReadStateFile(bytes);
        EXPECT_FALSE(result.Ok()) << ToString(campaign);
        EXPECT_NE(result.Error.find("twice"), std::string::npos) << result.Error;
    }
}

// Compares bytes instead of reading them back: if writer and reader swapped the same two fields, a
// round trip would still succeed, yet files already saved would be misread.
TEST(PersistantStateWriter, LaysOutEveryFieldInFileOrder) {
    for (const PersistantState& state : {DistinctState(), PersistantState{}}) {
        EXPECT_EQ(WriteStateFile(state), StateFileBuilder().Build(state, 33));
    }
}

// All twelve aircraft are stored because the reader would append any that were missing, and the
// record read could then not equal the source.
TEST(PersistantStateWriter, RoundTripsEveryField) {
    PersistantState source = DistinctState();
    source.Aircrafts.clear();
    for (const char* name :
         {"F35", "B52", "F16", "T50", "A10", "F22", "B2", "Harrier", "F18", "F4", "EURO", "SU35"}) {
        source.Aircrafts.push_back(MakeAircraft(name, true, 1, 2, 3, 4, 5, 6, 7));
    }
    // The text is 302 bytes long, and the length is stored in groups of seven bits, lowest first:
    // 302 = 46 + 2 * 128, giving 0xAE 0x02. A string of up to 127 bytes would need one group and
    // leave the continuation bit untested.
    source.PlayerId = std::string(300, 'x') + "\xC3\xA9";  // a two-byte length prefix and non-ASCII text
    EXPECT_EQ(ReadOrFail(WriteStateFile(source)), source);
}

// A file may be longer than its record, as the padded fixture further down is. The reader has to
// stop after the last field of the file's own version, so the result may not depend on the length
// or value of what follows.
TEST(PersistantStateReader, IgnoresTrailingBytes) {
    const PersistantState source = DistinctState();
    for (int32_t version : {1, 5, 20, 33}) {
        const std::vector<uint8_t> bytes = StateFileBuilder().Build(source, version);
        const PersistantState plain = ReadOrFail(bytes);
        for (uint8_t fill : {0x00, 0xFF, 0x07}) {
            EXPECT_EQ(ReadOrFail(test::WithTrailing(bytes, 1000, fill)), plain) << version;
        }
    }
}

// Each proper prefix is tried, from no bytes at all through cuts inside the version number up to
// one byte short of the end. So every version's record reaches to its last byte, and a cut is
// reported as an error with a message, not filled up with defaults.
TEST(PersistantStateReader, RejectsEveryTruncation) {
    const PersistantState source = DistinctState();
    for (int32_t version : {1, 2, 5, 6, 9, 13, 20, 26, 33}) {
        const std::vector<uint8_t> bytes = StateFileBuilder().Build(source, version);
        for (size_t length = 0; length < bytes.size(); ++length) {
            const StateReadResult result = ReadStateFile(std::span(bytes.data(), length));
            EXPECT_FALSE(result.Ok()) << "version " << version << " cut at " << length;
            // A failed read hands out no record, not even the fields read before the cut.
            EXPECT_FALSE(result.State.has_value());
            EXPECT_FALSE(result.Error.empty());
        }
    }
}

// The count is the one thing edited; the few entries behind it stay as they were. The counts run
// from the largest int down to 60, so both an absurd number and a believable one have to be
// refused. Each case starts from a fresh copy, so one patch does not hide the effect of another.
TEST(PersistantStateReader, RejectsCountsTheDataCannotHold) {
    const PersistantState source = DistinctState();
    StateFileBuilder builder;
    const std::vector<uint8_t> bytes = builder.Build(source, 33);
    for (int offset :
         {builder.AircraftCountAt, builder.NormalCountAt, builder.EasyCountAt, builder.DesertCountAt}) {
        for (int32_t count : {2147483647, 1 << 28, 1000, 60}) {
            std::vector<uint8_t> edited = bytes;
            PatchInt32(edited, offset, count);
            EXPECT_FALSE(ReadStateFile(edited).Ok()) << offset << " " << count;
        }
    }
}

TEST(PersistantStateReader, RejectsBadStringLengths) {
    PersistantState source = DistinctState();
    StateFileBuilder builder;
    const std::vector<uint8_t> bytes = builder.Build(source, 33);
    const size_t nameAt = builder.AircraftCountAt + 4;  // the first aircraft's name
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows.
    // Four groups give 28 bits, so the fifth has room for four more: 0x0F fills bits 28 to 31 and
    // makes 2^32 - 1, 0x07 stops at 2^31 - 1, and 0x10 would set bit 32.
    const std::vector<std::vector<uint8_t>> prefixes = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // 2^32 - 1: past the signed range
        {0xFF, 0xFF, 0xFF, 0xFF, 0x07},        // 2^31 - 1: longer than the file
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six groups
        {0x80, 0x80, 0x80, 0x80, 0x10},        // a fifth group past 32 bits
        {0x7F},                                // 127 bytes: longer than what remains
    };
    for (const auto& prefix : prefixes) {
        std::vector<uint8_t> edited(bytes.begin(), bytes.begin() + nameAt);
        edited.insert(edited.end(), prefix.begin(), prefix.end());
        // The other prefixes are refused with nothing behind them. This one is a well-formed
        // length, so it gets 100 bytes of text to show that 127 is refused for being 27 short, not
        // for an empty rest.
        if (prefix.size() == 1)
            edited.resize(edited.size() + 100, 'a');
        EXPECT_FALSE(ReadStateFile(edited).Ok());
    }
}

TEST(PersistantStateReader, ReplacesMalformedUtf8InNames) {
    PersistantState source = DistinctState();
    // The literal is split because b and c are hex digits: written in one piece, the escape after
    // the a would run on and swallow the b.
    source.PlayerId = std::string(
        "a\xFF"
        "b\xE2\x82"
        "c\xED\xA0\x80");
    const PersistantState read = ReadOrFail(WriteStateFile(source));
    // The number of replacement characters depends on how far a sequence was valid. 0xFF can start
    // nothing and gives one. 0xE2 0x82 is a correct start of a three-byte character that breaks
    // off, and gives one for both bytes. 0xED 0xA0 0x80 would encode a surrogate; 0xED may not be
    // followed by 0xA0, so each of the three bytes is replaced by itself.
    EXPECT_EQ(read.PlayerId,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// 33 is the version the writer produces, so 34 is the first newer one and
// kMaxPlausibleStateVersion the last that counts as such. The outcome is kept apart from damage
// and carries the version number, so a caller can tell a file from a later format from a broken
// one.
TEST(PersistantStateFile, RefusesNewerVersions) {
    std::vector<uint8_t> bytes = WriteStateFile(DistinctState());
    for (int32_t version : {34, 999, kMaxPlausibleStateVersion}) {
        PatchInt32(bytes, 0, version);
        const StateReadResult result = ReadStateFile(bytes);
        EXPECT_EQ(result.Status, StateReadResult::Outcome::NewerVersion) << version;
        EXPECT_EQ(result.Version, version);
        EXPECT_FALSE(result.State.has_value());
    }
}

// A version no game ever wrote is damage, not a newer format: zeros, all ones, random bytes.
TEST(PersistantStateFile, ImplausibleVersionsAreDamage) {
    // 0 and kMaxPlausibleStateVersion + 1 sit just outside the two ends of the accepted numbers: 1
    // to 33 are read, 34 up to the limit are reported as newer, and the rest is damage.
    for (int32_t version : {0, -1, -2147483647 - 1, kMaxPlausibleStateVersion + 1, 1642589927, 2147483647}) {
        std::vector<uint8_t> bytes = WriteStateFile(DistinctState());
        PatchInt32(bytes, 0, version);
        const StateReadResult result = ReadStateFile(bytes);
        EXPECT_EQ(result.Status, StateReadResult::Outcome::Unreadable) << version;
        EXPECT_FALSE(result.State.has_value());
        EXPECT_NE(result.Error.find("damaged"), std::string::npos) << result.Error;
        EXPECT_EQ(result.Error.find("newer"), std::string::npos) << result.Error;
    }
    // With every byte alike the version reads as 0 or -1, both outside the plausible numbers.
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        const StateReadResult result = ReadStateFile(std::vector<uint8_t>(617, fill));
        EXPECT_FALSE(result.Ok()) << "filled with " << int(fill);
    }
}

// Values no play produces come back in their range, so nothing the game adds to them later
// overflows; level entries no play reaches are dropped, the rest of the record is kept.
TEST(PersistantStateFile, ValuesAreBroughtIntoTheirRanges) {
    constexpr int32_t kMax = 2147483647;
    constexpr int32_t kMin = -2147483647 - 1;
    PersistantState hostile = DistinctState();
    hostile.NumStars = kMin;
    hostile.HighScoreMedium = -7;
    hostile.PlayerStats.SecondsPlayed = -1;
    hostile.PlayerStats.Deaths = kMin;
    // A level number out of range costs the whole entry, a star count out of range just the
    // excess. The entries for kMax, 0 and -3 are dropped; the one at kMaxLevelNumber is exactly on
    // the limit and stays, with its 9 stars brought down to 3. Level 2, already in the map, has
    // its -4 stars raised to 0.
    hostile.NormalLevelStates.Add({kMax, 2});
    hostile.NormalLevelStates.Add({0, 1});
    hostile.NormalLevelStates.Add({-3, 1});
    hostile.NormalLevelStates.Add({StateLimits::kMaxLevelNumber, 9});
    hostile.NormalLevelStates.Find(2)->Stars = -4;
    hostile.Aircrafts[0].ShieldLevel = kMax;
    hostile.Aircrafts[0].MgDamageLevel = kMin;
    hostile.PilotState.Level = kMax;
    hostile.PilotState.UpgradeLevel = kMax;
    hostile.PilotState.Xp = -5;
    hostile.PilotState.MgFireRateUpgrade = kMax;
    hostile.PilotState.RepairKitUpgrade = -1;
    // ReservedInt1 has no range, so unlike the counters above it must come back with the value it
    // was given.
    hostile.ReservedInt1 = kMin;

    const PersistantState read = ReadOrFail(WriteStateFile(hostile));
    EXPECT_EQ(read.NumStars, 0);
    EXPECT_EQ(read.HighScoreMedium, 0);
    EXPECT_EQ(read.PlayerStats.SecondsPlayed, 0);
    EXPECT_EQ(read.PlayerStats.Deaths, 0);
    std::vector<int32_t> levels;
    for (const LevelState& entry : read.NormalLevelStates) levels.push_back(entry.Level);
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 5, StateLimits::kMaxLevelNumber}));
    EXPECT_EQ(read.NormalLevelStates.Find(2)->Stars, 0);
    EXPECT_EQ(read.NormalLevelStates.Find(StateLimits::kMaxLevelNumber)->Stars, 3);
    EXPECT_EQ(read.Aircrafts[0].ShieldLevel, StateLimits::kMaxUpgradeLevel);
    EXPECT_EQ(read.Aircrafts[0].MgDamageLevel, 0);
    EXPECT_EQ(read.PilotState.Level, StateLimits::kMaxPilotLevel);
    EXPECT_EQ(read.PilotState.UpgradeLevel, StateLimits::kMaxPilotLevel);
    EXPECT_EQ(read.PilotState.Xp, 0);
    EXPECT_EQ(read.PilotState.MgFireRateUpgrade, StateLimits::kMaxUpgradeLevel);
    EXPECT_EQ(read.PilotState.RepairKitUpgrade, 0);
    EXPECT_EQ(read.ReservedInt1, kMin) << "carried values stay as they are";
    // Everything the hostile values did not touch reads as written.
    PersistantState untouched = DistinctState();
    // Bringing the plain record into range changes nothing, which shows that its values lie inside
    // the limits. The other tests rely on that when they expect DistinctState to come back
    // unchanged.
    untouched.KeepInRange();
    EXPECT_EQ(untouched, DistinctState());
    EXPECT_EQ(read.PlayerId, untouched.PlayerId);
    EXPECT_EQ(read.EasyLevelStates, untouched.EasyLevelStates);

    // A pilot with fewer levels than perk choices is held to one choice per level.
    PersistantState pilot = DistinctState();
    pilot.PilotState.Level = 3;
    pilot.PilotState.UpgradeLevel = 9;
    EXPECT_EQ(ReadOrFail(WriteStateFile(pilot)).PilotState.UpgradeLevel, 3);
}

// As in ReadOrFail, the failure is recorded with EXPECT because the function returns a value. A
// missing fixture gives no bytes, so the read that follows fails as well.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(SORTIE_TEST_DATA) / "state" / name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture is matched in both directions, and the padded copy must read as the same record.
// This works because a new game's state is the same on each call; a changed default, or a value
// taken from the clock, would no longer match the stored bytes.
TEST(PersistantStateFixtures, NewGameFileMatchesTheHandMadeBytes) {
    const PersistantState fresh = GamePersister::CreateNewGameState();
    EXPECT_EQ(WriteStateFile(fresh), Fixture("v33_new_game.vsk"));
    EXPECT_EQ(ReadOrFail(Fixture("v33_new_game.vsk")), fresh);
    EXPECT_EQ(ReadOrFail(Fixture("v33_new_game_cloud_padded.vsk")), fresh);
}

TEST(PersistantStateFixtures, HandMadeOldFiles) {
    const PersistantState v15 = ReadOrFail(Fixture("v15_three_aircraft.vsk"));
    EXPECT_EQ(Names(v15), (std::vector<std::string>{"F35", "B52", "F16", "T50", "A10", "F22", "B2", "Harrier",
                                                    "F18", "F4", "EURO", "SU35"}));
    EXPECT_EQ(v15.Aircrafts[0], MakeAircraft("F35", true, 6, 5, 3, 4, 7, 1, 2));
    EXPECT_EQ(v15.Aircrafts[2], MakeAircraft("F16", false, 0, 0, 0, 0, 0));
    EXPECT_EQ(v15.NumStars, 250);
    EXPECT_EQ(v15.HighScoreSlow, 4200);
    EXPECT_EQ(v15.GamesPlayed, 17);
    EXPECT_EQ(v15.AdCounter, 3);
    EXPECT_TRUE(v15.TutorialPlayed);
    EXPECT_TRUE(v15.SoundFxEnabled);
    EXPECT_FALSE(v15.MusicEnabled);
    EXPECT_EQ(v15.NumSilverStars, 8);
    ASSERT_NE(v15.GetLevel(2, Campaign::Normal), nullptr);
    EXPECT_EQ(v15.GetLevel(2, Campaign::Normal)->Stars, 1);
    // The easy map enters the file at version 18 and the desert map at 23, so a version 15 file
    // gets level 1 without stars in both.
    EXPECT_EQ(v15.EasyLevelStates, LevelOneOnly());
    EXPECT_EQ(v15.DesertStrikeStates, LevelOneOnly());
    EXPECT_EQ(v15.RewardedVideoGoldStarTicks, 636000000000000000);
    EXPECT_EQ(v15.HighScoreFast, 6000);
    EXPECT_EQ(v15.GameSpeed, Speed::Medium);
    EXPECT_EQ(v15.ControlMethod, ControlMethod::Joystick);
    EXPECT_TRUE(v15.BoostBomb && v15.BoostShield && v15.BoostBigShield);
    EXPECT_FALSE(v15.BoostMg || v15.BoostRocket);
    PilotState pilot;
    pilot.Level = 3;
    pilot.Xp = 150;
    pilot.UpgradeLevel = 2;
    pilot.UpgradeOption = {PilotUpgradeType::BombReload, PilotUpgradeType::TurnSpeed, PilotUpgradeType::None};
    pilot.BombReloadUpgrade = 1;
    pilot.TurnRateUpgrade = 2;
    // Compared as a whole, so the pilot fields not set above have to be at their defaults. That
    // includes the mini rocket, cluster bomb and repair kit fields, which a version 15 file cannot
    // contain.
    EXPECT_EQ(v15.PilotState, pilot);
    EXPECT_TRUE(v15.AppRated);
    // The selected aircraft is stored from version 17 and the player id from version 20, so this
    // value and the next are what the reader gives when they are absent.
    EXPECT_EQ(v15.SelectedAircraft, AircraftType::F35);
    EXPECT_EQ(v15.PlayerId, "");

    // The file stores two aircraft, F35 and B52. The nine others are appended, but F16 is not, so
    // the list ends with eleven names.
    const PersistantState v1 = ReadOrFail(Fixture("v1_minimal.vsk"));
    EXPECT_EQ(Names(v1), (std::vector<std::string>{"F35", "B52", "T50", "A10", "F22", "B2", "Harrier", "F18",
                                                   "F4", "EURO", "SU35"}));
    EXPECT_EQ(v1.Aircrafts[0], MakeAircraft("F35", true, 0, 0, 2, 3, 0, 1, 1));
    EXPECT_EQ(v1.NumStars, 42);
    EXPECT_EQ(v1.HighScoreSlow, 999);
    // These settings come with version 4; a file without them reads with all three switched on.
    EXPECT_TRUE(v1.SoundFxEnabled && v1.MusicEnabled && v1.VibrateEnabled);
    EXPECT_FALSE(v1.TutorialPlayed);
    EXPECT_EQ(v1.ControlMethod, ControlMethod::Joystick);
    EXPECT_EQ(v1.NormalLevelStates, LevelOneOnly());
    EXPECT_EQ(v1.PilotState, PilotState());
}

// Daily missions share the normal campaign's map, and so does a campaign value outside the enum
// such as 9. Level 5 is found under all three with 2 stars, but not under Easy, whose map holds
// just level 1.
TEST(PersistantStateOperations, CampaignChoosesTheMap) {
    PersistantState s;
    s.EasyLevelStates.Add({1, 1});
    s.NormalLevelStates.Add({5, 2});
    s.DesertStrikeStates.Add({3, 3});
    struct Case {
        int32_t Level;
        // Qualified because the member has the same name as its type.
        sortie::Campaign Campaign;
        int32_t Stars;  // -1: not unlocked
    };
    for (const Case& c :
         {Case{1, Campaign::Easy, 1}, Case{5, Campaign::Easy, -1}, Case{5, Campaign::Normal, 2},
          Case{5, Campaign::DailyMission, 2}, Case{3, Campaign::DesertStrike, 3},
          Case{3, Campaign::Normal, -1}, Case{5, static_cast<Campaign>(9), 2}}) {
        const LevelState* level = s.GetLevel(c.Level, c.Campaign);
        EXPECT_EQ(level ? level->Stars : -1, c.Stars) << c.Level << " " << static_cast<int>(c.Campaign);
    }
    EXPECT_EQ(s.GetMaxLevel(Campaign::DailyMission), 5);
    // Without an argument the normal campaign is meant.
    EXPECT_EQ(s.GetMaxLevel(), 5);
    // With one entry in each map, the normal level number counts twice: 1 + 10 + 3 = 14.
    EXPECT_EQ(s.LevelProgress(), 1 + 2 * 5 + 3);
}

// Unlocking a level that is already open must not touch its stars, so level 1 keeps its 3, while a
// newly opened level starts at 0. Level 7 opens although 2 to 6 are missing, so the numbers need
// not be contiguous. The daily mission unlock lands in the normal map, as lookups do.
TEST(PersistantStateOperations, UnlockLevelKeepsStars) {
    PersistantState s;
    s.NormalLevelStates.Add({1, 3});
    s.UnlockLevel(1, Campaign::Normal);
    s.UnlockLevel(7, Campaign::DailyMission);
    s.UnlockLevel(2, Campaign::Easy);
    ASSERT_NE(s.GetLevel(1, Campaign::Normal), nullptr);
    EXPECT_EQ(s.GetLevel(1, Campaign::Normal)->Stars, 3);
    ASSERT_NE(s.GetLevel(7, Campaign::Normal), nullptr);
    EXPECT_EQ(s.GetLevel(7, Campaign::Normal)->Stars, 0);
    EXPECT_EQ(s.GetMaxLevel(Campaign::Easy), 2);
    EXPECT_EQ(s.GetMaxLevel(Campaign::DesertStrike), 0);
    // Entries keep the order they were added in, which is the order they are written in.
    std::vector<int32_t> order;
    for (const LevelState& e : s.NormalLevelStates) order.push_back(e.Level);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 7}));
}

// UpgradeCost gives the total paid to reach a level, not the price of the last step: 10, 40, 100,
// 200 and 400 for levels 1 to 5, so the single steps cost 10, 30, 60, 100 and 200. The total stops
// growing at level 10, and a negative level costs nothing.
TEST(PersistantStateOperations, UpgradeProgressSumsPricesOfEveryLevel) {
    struct Case {
        int32_t Level;
        int32_t Cost;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{3, 100}, Case{5, 400}, Case{10, 9200}, Case{11, 9200},
                          Case{2147483647, 9200}, Case{-4, 0}}) {
        EXPECT_EQ(UpgradeCost(c.Level), c.Cost) << c.Level;
    }
    PersistantState s;
    s.NumStars = 7;
    s.Aircrafts = {MakeAircraft("F35", true, 1, 2, 3, 4, 5, 99, 99),
                   MakeAircraft("B2", false, 0, 0, 0, 0, 10)};
    // The 7 stars in hand are added to the totals of both aircraft. F35 brings 10 + 40 + 100 + 200
    // + 400 = 750 and B2 brings 9200 for its one level 10, which makes 9957. The two 99s on F35
    // add nothing, and B2 counts although it was made with false.
    EXPECT_EQ(s.UpgradeProgress(), 7 + 10 + 40 + 100 + 200 + 400 + 9200);
}

TEST(PersistantStateOperations, CopyUpgradeFromTakesStarsAndAircraftOnly) {
    PersistantState mine = DistinctState();
    PersistantState other;
    other.NumStars = 999;
    other.Aircrafts = {MakeAircraft("EURO", true, 1, 1, 1, 1, 1)};
    // Differs from the source on purpose: if CopyUpgradeFrom took over the score as well, the
    // whole-record comparison would catch it.
    other.HighScoreMedium = 1;
    PersistantState expected = mine;
    expected.NumStars = 999;
    expected.Aircrafts = other.Aircrafts;
    mine.CopyUpgradeFrom(other);
    EXPECT_EQ(mine, expected);
}

}  // namespace
}  // namespace sortie
