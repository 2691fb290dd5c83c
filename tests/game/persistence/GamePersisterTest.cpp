/*
 * Tests saving and loading the game state in a folder of its own, and merging it with a copy held
 * by a cloud service. On disk a save turns the previous good file into a backup, and a load falls
 * back to that backup when the main file cannot be used, moving the bad one aside under a new
 * name. The cloud side runs against a fake service that queues its answers, so nothing arrives
 * until a test pumps the queue. The cloud tests bind a live record to the persister, which merges,
 * replaces or uploads it in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StateFileBuilder.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/persistence/ByteWriter.h"
#include "game/persistence/GamePersister.h"
#include "services/WriteFaults.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// A game service that queues completions until Pump, with every outcome set by the test.
class FakeGameService : public IGameService {
public:
    // Governs what IsSignedIn and PlayerId answer and nothing else here: the slot calls of this
    // fake work even when it is false, so a caller has to check for itself. SignIn and SignOut
    // leave it as it is.
    bool SignedIn = true;
    std::string Id = "player-1";
    ServiceStatus OpenStatus = ServiceStatus::Success;
    // The first this many opens fail with StorageError whatever OpenStatus says.
    int FailingOpens = 0;
    // This and the other statuses are read when a request is made, not when its answer is
    // delivered. A change made after the call does not reach an answer that is already queued.
    ServiceStatus ReadStatus = ServiceStatus::Success;
    ServiceStatus CommitStatus = ServiceStatus::Success;
    // What the slot holds. A successful commit replaces it, so a later read returns what was last
    // written.
    std::vector<uint8_t> SlotBytes;
    // Counts failed opens too. Tests compare it before and after a call to show that the service
    // was not asked at all.
    int Opens = 0;
    struct Commit {
        std::vector<uint8_t> Bytes;
        std::string Description;
        PlayedTime Played;
    };
    // Records each attempt, whether or not CommitStatus lets it succeed.
    std::vector<Commit> Commits;

    void SignIn(StatusCallback onDone) override {
        Post([onDone] {
            if (onDone)
                onDone(ServiceStatus::Success);
        });
    }
    void SignOut(StatusCallback onDone) override {
        Post([onDone] {
            if (onDone)
                onDone(ServiceStatus::Success);
        });
    }
    bool IsSignedIn() const override { return SignedIn; }
    std::string PlayerId() const override { return SignedIn ? Id : std::string(); }
    void ReportScore(const std::string&, int64_t, StatusCallback onDone) override {
        Post([onDone] {
            if (onDone)
                onDone(ServiceStatus::Success);
        });
    }
    void LoadLeaderboard(const std::string& id, int, LeaderboardCallback onDone) override {
        Post([onDone, id] { onDone(ServiceStatus::Success, LeaderboardTable{id, {}}); });
    }
    void ShowLeaderboards(StatusCallback onDone) override {
        Post([onDone] {
            if (onDone)
                onDone(ServiceStatus::Success);
        });
    }
    void SetLeaderboardPresenter(LeaderboardPresenter) override {}

    // Opens goes up before the comparison, so with FailingOpens at 1 the first open fails (1 <= 1)
    // and the second takes OpenStatus (2 > 1).
    void OpenSlot(const std::string& name, ConflictPolicy policy, SlotCallback onDone) override {
        ++Opens;
        EXPECT_EQ(name, "state.vsk");
        EXPECT_EQ(policy, ConflictPolicy::LongestPlayedTime);
        SavedGame game;
        game.Name = name;
        // ReadSlot and CommitSlot both expect the handle given out here to count as open.
        game.OpenId = 7;
        const ServiceStatus status = Opens <= FailingOpens ? ServiceStatus::StorageError : OpenStatus;
        Post([onDone, status, game] { onDone(status, game); });
    }
    void ReadSlot(const SavedGame& game, ReadCallback onDone) override {
        EXPECT_TRUE(game.IsOpen());
        const ServiceStatus status = ReadStatus;
        const std::vector<uint8_t> bytes =
            status == ServiceStatus::Success ? SlotBytes : std::vector<uint8_t>{};
        Post([onDone, status, bytes] { onDone(status, bytes); });
    }
    void CommitSlot(const SavedGame& game, std::vector<uint8_t> bytes, std::string description,
                    PlayedTime played, SlotCallback onDone) override {
        EXPECT_TRUE(game.IsOpen());
        // The attempt is recorded and the slot updated at once, while the caller hears of it when
        // the queue is next pumped.
        Commits.push_back({bytes, description, played});
        SavedGame written = game;
        written.Description = description;
        written.Played = played;
        if (CommitStatus == ServiceStatus::Success)
            SlotBytes = bytes;
        const ServiceStatus status = CommitStatus;
        Post([onDone, status, written] { onDone(status, written); });
    }
    void Pump() override {
        std::deque<std::function<void()>> now;
        // The queue is emptied into a local one before anything runs. A callback that makes a new
        // request therefore adds to the fresh queue, which waits for the next Pump, and the loop
        // does not run over a container that grows under it.
        now.swap(queue);
        for (auto& work : now) work();
    }
    // Delivers until nothing more is queued.
    void Settle() {
        // An open, a read and a commit follow one another over several rounds, as each is asked
        // for in the answer to the one before. The limit of 20 ends the loop if callbacks go on
        // queueing work for ever.
        for (int i = 0; i < 20 && !queue.empty(); ++i) Pump();
    }
    bool Idle() const { return queue.empty(); }

private:
    void Post(std::function<void()> work) { queue.push_back(std::move(work)); }
    std::deque<std::function<void()>> queue;
};

// A missing file and an empty one both give an empty vector, so tests that care about the
// difference use fs::exists or the folder listing.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order. Sorting lets the listing be compared with a literal
    // list, which must be sorted as well.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of this process and test, so parallel runs never share files.
fs::path UniqueFolder() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterised test has a slash before its case name, which would otherwise be
    // taken as a subfolder.
    std::replace(name.begin(), name.end(), '/', '_');
    return fs::temp_directory_path() / ("sortie-persister-" + std::to_string(::getpid()) + "-" + name);
}

class GamePersisterTest : public testing::Test {
protected:
    // The clock starts at 6:30, the time seen in the names of files moved aside. The hour passed
    // with it shows in the cloud description, which reads 07:30:00.
    GamePersisterTest()
        : folder(UniqueFolder()),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 6, 30, 0),
                                              engine::kTicksPerHour)) {
        // Removes what an earlier run that did not finish may have left under the same process
        // number.
        fs::remove_all(folder);
        fs::create_directories(folder);
        persister.emplace(folder, service, clock);
        persister->SetLog(
            [this](PersisterLogKind kind, const std::string& line) { log.emplace_back(kind, line); });
    }
    ~GamePersisterTest() override {
        // Members are destroyed in reverse order, so the log would go before the persister that
        // writes to it. Ending the persister here keeps its log target alive for as long as it
        // exists, and comes before its folder is deleted.
        persister.reset();
        fs::remove_all(folder);
    }

    // The whole line has to match, not a part of it.
    bool Logged(PersisterLogKind kind, const std::string& line) const {
        return std::find(log.begin(), log.end(), std::make_pair(kind, line)) != log.end();
    }
    fs::path File(const std::string& name) const { return folder / name; }

    // A record whose level progress, stars and a marker field are chosen by the test.
    static PersistantState Progressed(int32_t normalLevel, int32_t stars, int32_t marker) {
        PersistantState s = GamePersister::CreateNewGameState();
        s.UnlockLevel(normalLevel, Campaign::Normal);
        s.NumStars = stars;
        // The marker plays no part in level progress, so after a merge it tells which copy the
        // record came from.
        s.HighScoreMedium = marker;
        // Comes after UnlockLevel because LevelProgress is worked out from the unlocked levels:
        // level 1 gives 4, level 10 gives 22.
        s.Progress = s.LevelProgress();
        return s;
    }

    fs::path folder;
    FakeGameService service;
    engine::ClockService clock;
    // Held in an optional so that a test can end the persister while the service still has answers
    // queued.
    std::optional<GamePersister> persister;
    std::vector<std::pair<PersisterLogKind, std::string>> log;
};

TEST_F(GamePersisterTest, NewGameState) {
    const PersistantState s = GamePersister::CreateNewGameState();
    std::vector<std::string> names;
    for (const AircraftState& a : s.Aircrafts) {
        names.push_back(a.Name);
        // Comparing with a default aircraft that differs in name and unlock alone checks all the
        // remaining fields at once, including ones added later if they take part in the
        // comparison.
        AircraftState plain;
        plain.Name = a.Name;
        plain.Unlocked = a.Name == "F35";
        EXPECT_EQ(a, plain);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"F35", "B52", "F16", "T50", "A10", "F22", "B2", "Harrier",
                                               "F18", "F4", "EURO", "SU35"}));
    for (Campaign c : {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike}) {
        ASSERT_EQ(s.LevelStates(c).Size(), 1u);
        ASSERT_NE(s.GetLevel(1, c), nullptr);
        EXPECT_EQ(s.GetLevel(1, c)->Stars, 0);
    }
    EXPECT_EQ(s.NumStars, 0);
    EXPECT_EQ(s.AdCounter, 10);
    EXPECT_TRUE(s.ReservedFlag1);
    EXPECT_FALSE(s.TutorialPlayed);
    EXPECT_TRUE(s.SoundFxEnabled && s.MusicEnabled && s.VibrateEnabled);
    EXPECT_FALSE(s.AircraftSoundEnabled);
    EXPECT_EQ(s.GameSpeed, Speed::Medium);
    EXPECT_EQ(s.ControlMethod, ControlMethod::LeftJoystick);
    EXPECT_EQ(s.PilotState, PilotState());
    EXPECT_EQ(s.PilotState.Level, 1);
    EXPECT_EQ(s.PilotState.UpgradeLevel, 1);
    EXPECT_EQ(s.PlayerStats, PlayerStats());
    EXPECT_EQ(s.SelectedAircraft, AircraftType::F35);
    EXPECT_EQ(s.PlayerId, "");
    // The stored figure stays at 0 although LevelProgress already works out 4. SaveState is what
    // copies the computed value into the record.
    EXPECT_EQ(s.Progress, 0);
    EXPECT_EQ(s.LevelProgress(), 4);
    EXPECT_EQ(s.UpgradeProgress(), 0);
}

TEST_F(GamePersisterTest, FirstStartUsesNewGameAndFirstSaveCreatesTheFile) {
    EXPECT_EQ(persister->LoadState(), GamePersister::CreateNewGameState());
    // Loading from an empty folder must not write anything.
    EXPECT_TRUE(FolderListing(folder).empty());

    PersistantState s = GamePersister::CreateNewGameState();
    ASSERT_TRUE(persister->SaveState(s));
    // SaveState changes the record it is given, so the file is compared below with the record as
    // it stands after the call.
    EXPECT_EQ(s.Progress, 4);
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"state.vsk", "state.vsk.sum"}));
    const std::vector<uint8_t> bytes = ReadBytes(File("state.vsk"));
    ASSERT_GE(bytes.size(), 4u);
    // The file opens with its version, 33, as four bytes with the lowest first.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{33, 0, 0, 0}));
    EXPECT_EQ(bytes, WriteStateFile(s));
    EXPECT_EQ(persister->LoadState(), s);
}

TEST_F(GamePersisterTest, SaveKeepsThePreviousGoodFileAsBackup) {
    // A longer earlier file: the replacement must not keep its tail.
    PersistantState first = test::DistinctState();
    // The long id makes this file clearly larger than the one written after it.
    first.PlayerId = std::string(500, 'p');
    ASSERT_TRUE(persister->SaveState(first));
    PersistantState second = GamePersister::CreateNewGameState();
    ASSERT_TRUE(persister->SaveState(second));
    EXPECT_EQ(ReadBytes(File("state.vsk")), WriteStateFile(second));
    EXPECT_EQ(ReadBytes(File("state.vsk.bak")), WriteStateFile(first));
    PersistantState third = second;
    third.NumStars = 5;
    ASSERT_TRUE(persister->SaveState(third));
    EXPECT_EQ(ReadBytes(File("state.vsk.bak")), WriteStateFile(second));
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(FolderListing(folder),
              (std::vector<std::string>{"state.vsk", "state.vsk.bak", "state.vsk.sum"}));
}

TEST_F(GamePersisterTest, FailedSaveLeavesTheOldFileAndReportsIt) {
    PersistantState good = test::DistinctState();
    ASSERT_TRUE(persister->SaveState(good));
    const std::vector<uint8_t> before = ReadBytes(File("state.vsk"));
    PersistantState next = GamePersister::CreateNewGameState();
    {
        ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 0);  // the temporary file cannot be written
        EXPECT_FALSE(persister->SaveState(next));
    }
    EXPECT_EQ(ReadBytes(File("state.vsk")), before);
    // The temporary file comes before any change to the existing ones, so a failure there leaves
    // no backup either.
    EXPECT_FALSE(fs::exists(File("state.vsk.bak")));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const auto& l) { return l.first == PersisterLogKind::Warning; }));

    // Saving to a folder that does not exist gives false and not an exception.
    GamePersister nowhere(folder / "missing" / "deeper", service, clock);
    EXPECT_FALSE(nowhere.SaveState(next));
}

// What each of the state file and the backup holds before LoadState.
enum class Content { None, Good, Older, Truncated, Empty, Newer };

struct FallbackCase {
    const char* Name;
    Content State;
    Content Backup;
    Content Loaded;  // Good, Older (the backup's record) or None (a new game)
    // The sorted listing right after the load, before the test saves anything.
    std::vector<std::string> FilesAfter;
};

// Makes a failing case print its name; without it the test library would dump the raw bytes of the
// struct.
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.Name;
}

class PersisterFallbackTest : public GamePersisterTest, public testing::WithParamInterface<FallbackCase> {};

// Builds the content anew on each call and gives equal bytes for equal input, so the test can call
// it again to get the expected bytes.
std::vector<uint8_t> Bytes(Content content) {
    PersistantState good = test::DistinctState();
    PersistantState older = GamePersister::CreateNewGameState();
    // Three stars set this record apart from a new game, so loading the backup cannot be mistaken
    // for starting over.
    older.NumStars = 3;
    switch (content) {
        case Content::Good:
            return WriteStateFile(good);
        case Content::Older:
            return test::StateFileBuilder().Build(older, 20);
        case Content::Truncated: {
            std::vector<uint8_t> bytes = WriteStateFile(good);
            bytes.resize(bytes.size() / 2);
            return bytes;
        }
        case Content::Empty:
            // Gives the same vector as None. The difference lies in the caller, which writes a
            // file of no bytes for Empty and no file for None.
            return {};
        case Content::Newer: {
            std::vector<uint8_t> bytes = WriteStateFile(good);
            // Raises the lowest byte of the version from 33 to 34 and leaves the rest as it was,
            // so the version alone makes the file unusable.
            bytes[0] = 34;
            return bytes;
        }
        case Content::None:
            break;
    }
    return {};
}

TEST_P(PersisterFallbackTest, LoadsTheBestFileAndMovesBadOnesAside) {
    const FallbackCase& c = GetParam();
    if (c.State != Content::None)
        WriteBytes(File("state.vsk"), Bytes(c.State));
    if (c.Backup != Content::None)
        WriteBytes(File("state.vsk.bak"), Bytes(c.Backup));

    // Loading does the moving aside as well, so the folder is listed after this call and before
    // any save.
    const PersistantState loaded = persister->LoadState();
    PersistantState expected = GamePersister::CreateNewGameState();
    // The expected record is read back from the same bytes, so a field that the older format does
    // not carry takes the value the reader gives it.
    if (c.Loaded != Content::None)
        expected = *ReadStateFile(Bytes(c.Loaded)).State;
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(FolderListing(folder), c.FilesAfter);

    // Files moved aside keep their bytes and survive later saves.
    const std::string stamp = "20261223-063000";
    if (c.State == Content::Newer) {
        EXPECT_EQ(ReadBytes(File("state.vsk.v34")), Bytes(Content::Newer));
    }
    if (c.State == Content::Truncated) {
        EXPECT_EQ(ReadBytes(File("state.vsk.unreadable-" + stamp)), Bytes(c.State));
    }
    PersistantState live = loaded;
    // Two saves are needed: the second one turns the file written by the first into the backup,
    // and the files moved aside have to outlast that too.
    ASSERT_TRUE(persister->SaveState(live));
    ASSERT_TRUE(persister->SaveState(live));
    for (const std::string& name : c.FilesAfter) {
        EXPECT_TRUE(fs::exists(File(name))) << name;
    }
    EXPECT_EQ(persister->LoadState(), live);
}

// In TruncatedWithBackup the damaged state.vsk moves to a name with the time in it, the backup is
// loaded and keeps its own name, and no new state.vsk appears until the next save. A newer file
// gets its version as the ending, .v34, in place of the time. The backup is treated the same way
// when it is bad, as the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    Files, PersisterFallbackTest,
    testing::Values(
        FallbackCase{"Good", Content::Good, Content::Older, Content::Good, {"state.vsk", "state.vsk.bak"}},
        FallbackCase{"OnlyBackup", Content::None, Content::Older, Content::Older, {"state.vsk.bak"}},
        FallbackCase{"TruncatedWithBackup",
                     Content::Truncated,
                     Content::Older,
                     Content::Older,
                     {"state.vsk.bak", "state.vsk.unreadable-20261223-063000"}},
        FallbackCase{"EmptyWithBackup",
                     Content::Empty,
                     Content::Older,
                     Content::Older,
                     {"state.vsk.bak", "state.vsk.unreadable-20261223-063000"}},
        FallbackCase{"NewerWithBackup",
                     Content::Newer,
                     Content::Older,
                     Content::Older,
                     {"state.vsk.bak", "state.vsk.v34"}},
        FallbackCase{"NewerAlone", Content::Newer, Content::None, Content::None, {"state.vsk.v34"}},
        FallbackCase{"BothBad",
                     Content::Truncated,
                     Content::Newer,
                     Content::None,
                     {"state.vsk.bak.v34", "state.vsk.unreadable-20261223-063000"}},
        FallbackCase{"BothUnreadable",
                     Content::Truncated,
                     Content::Empty,
                     Content::None,
                     {"state.vsk.bak.unreadable-20261223-063000", "state.vsk.unreadable-20261223-063000"}}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.Name); });

TEST_F(GamePersisterTest, LogsVersionsOfANewerFile) {
    WriteBytes(File("state.vsk"), Bytes(Content::Newer));
    EXPECT_EQ(persister->LoadState(), GamePersister::CreateNewGameState());
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "File version 34"));
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Our version 33"));
    EXPECT_FALSE(Logged(PersisterLogKind::Service, "version: 34"));
}

TEST_F(GamePersisterTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Takes the name that the newer file would be moved to, so the move has to find another one
    // and ends in -2.
    WriteBytes(File("state.vsk.v34"), {1, 2, 3});
    WriteBytes(File("state.vsk"), Bytes(Content::Newer));
    persister->LoadState();
    EXPECT_EQ(ReadBytes(File("state.vsk.v34")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadBytes(File("state.vsk.v34-2")), Bytes(Content::Newer));
}

TEST_F(GamePersisterTest, SaveMovesADamagedCurrentFileAsideInsteadOfBackingItUp) {
    PersistantState live = GamePersister::CreateNewGameState();
    // The second save is there to create a backup, which the damaged file below must not replace.
    ASSERT_TRUE(persister->SaveState(live));
    ASSERT_TRUE(persister->SaveState(live));
    const std::vector<uint8_t> goodBackup = ReadBytes(File("state.vsk.bak"));
    // Three bytes are too few even for the version number. A save has to read the current file
    // before making it the backup, or this stump would push out the good copy.
    WriteBytes(File("state.vsk"), {33, 0, 0});
    ASSERT_TRUE(persister->SaveState(live));
    EXPECT_EQ(ReadBytes(File("state.vsk.bak")), goodBackup);
    EXPECT_EQ(ReadBytes(File("state.vsk.unreadable-20261223-063000")), (std::vector<uint8_t>{33, 0, 0}));
    EXPECT_EQ(ReadBytes(File("state.vsk")), WriteStateFile(live));
}

TEST_F(GamePersisterTest, SettingsFile) {
    EXPECT_EQ(persister->Resolution, Resolution());
    EXPECT_FALSE(persister->LoadResolution().has_value());
    persister->Resolution = {true, 1280, 720, 60};
    ASSERT_TRUE(persister->SaveResolution());
    // After a leading 1 in four bytes come 1280 (0x0500, so 00 05) and 720 (0x02D0, so D0 02),
    // lowest byte first, then one byte for the flag and 60 in four bytes: 17 in all.
    EXPECT_EQ(ReadBytes(File("settings.vsk")),
              (std::vector<uint8_t>{1, 0, 0, 0, 0x00, 0x05, 0, 0, 0xD0, 0x02, 0, 0, 1, 60, 0, 0, 0}));
    EXPECT_EQ(persister->LoadResolution(), (Resolution{true, 1280, 720, 60}));
    // The first sample stops inside the width. The second has the right length of 17 but wrong
    // contents, so a length check alone would let it through.
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{1, 0, 0, 0, 0, 5}, std::vector<uint8_t>(17, 2)}) {
        WriteBytes(File("settings.vsk"), bad);
        EXPECT_FALSE(persister->LoadResolution().has_value());
    }
}

// Cloud

class CloudTest : public GamePersisterTest {
protected:
    CloudTest() {
        live = GamePersister::CreateNewGameState();
        // The persister keeps the address, so the tests assign to live and do not have to bind
        // again.
        persister->BindLiveState(&live);
    }
    void LoadFromCloud() {
        persister->LoadFromCloud([this] { ++loadedCalls; });
        // The load has merely been queued when the call returns; settling the queue carries it
        // through the open and the read.
        service.Settle();
    }
    PersistantState live;
    int loadedCalls = 0;
};

TEST_F(CloudTest, MergeRules) {
    struct Case {
        int32_t LocalLevel, CloudLevel;  // normal-campaign levels: progress 1 + 2 * level + 1
        int32_t LocalStars, CloudStars;  // upgrade progress, as the aircraft carry no upgrades
        bool CloudRest;                  // the cloud copy supplies everything but stars and aircraft
        bool CloudStarsWin;              // the cloud copy supplies the stars and aircraft
    };
    // In the first row the cloud has progress 26 against 22 and supplies the record, while the
    // local 500 stars beat 300 and keep stars and aircraft. Rows three and eight have equal stars:
    // the side that supplies the rest then supplies them too, and equal progress leaves that with
    // the local copy.
    const Case cases[] = {
        {10, 12, 500, 300, true, false},  {12, 10, 300, 500, false, true},  {10, 10, 300, 300, false, false},
        {10, 12, 300, 500, true, true},   {12, 10, 500, 300, false, false}, {10, 10, 300, 500, false, true},
        {10, 10, 500, 300, false, false}, {10, 12, 300, 300, true, true},
    };
    for (const Case& c : cases) {
        PersistantState local = Progressed(c.LocalLevel, c.LocalStars, 1);
        // The name marks the aircraft list, which has to travel together with the stars.
        local.Aircrafts[0].Name = "local";
        PersistantState cloud = Progressed(c.CloudLevel, c.CloudStars, 2);
        cloud.Aircrafts[0].Name = "cloud";
        live = local;
        persister->MergeProgress(cloud);

        const PersistantState& rest = c.CloudRest ? cloud : local;
        const PersistantState& upgrades = c.CloudStarsWin ? cloud : local;
        // Starts from the copy that supplies the rest and overwrites two fields, so the comparison
        // fails if a merge takes over anything else.
        PersistantState expected = rest;
        expected.NumStars = upgrades.NumStars;
        expected.Aircrafts = upgrades.Aircrafts;
        EXPECT_EQ(live, expected) << c.LocalLevel << "/" << c.CloudLevel << " " << c.LocalStars << "/"
                                  << c.CloudStars;
    }
}

TEST_F(CloudTest, LoadMergesAndReportsCompletion) {
    live = Progressed(10, 500, 1);
    live.PlayerId = "player-1";
    // The cloud copy is ahead in levels and behind in stars, so the result has to mix both: marker
    // 2 from the cloud, 500 stars from the local record.
    PersistantState cloud = Progressed(12, 300, 2);
    cloud.PlayerId = "player-1";
    service.SlotBytes = persister->CloudBlob(cloud);
    LoadFromCloud();

    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(persister->CloudSaveEnabled);
    EXPECT_EQ(live.HighScoreMedium, 2);
    EXPECT_EQ(live.NumStars, 500);
    EXPECT_EQ(live.Progress, cloud.Progress);
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Merge progress"));
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Savegame player id is player-1"));
    EXPECT_TRUE(Logged(PersisterLogKind::Service, "data size:" + std::to_string(service.SlotBytes.size())));
    // A load that merges does not upload the result by itself.
    EXPECT_TRUE(service.Commits.empty());
}

TEST_F(CloudTest, ADifferentPlayersCopyReplacesTheLocalOneWhole) {
    struct Case {
        std::string LocalId;
        bool Replaced;
    };
    for (const Case& c : {Case{"someone-else", true}, Case{"", false}}) {
        // The local copy is far ahead in both levels and stars, so a merge would keep it. It can
        // become equal to the cloud copy only by being replaced.
        live = Progressed(20, 5000, 1);
        live.PlayerId = c.LocalId;
        PersistantState cloud = Progressed(3, 10, 2);
        cloud.PlayerId = "player-1";
        service.SlotBytes = persister->CloudBlob(cloud);
        LoadFromCloud();
        if (c.Replaced) {
            EXPECT_EQ(live, cloud);
            EXPECT_TRUE(Logged(PersisterLogKind::Info, "Take cloud state"));
        } else {
            EXPECT_EQ(live.HighScoreMedium, 1);
            EXPECT_EQ(live.NumStars, 5000);
        }
    }
}

TEST_F(CloudTest, FailedOpenForANewPlayerEnablesCloudButUploadsNothing) {
    // The open fails while the live record is still a new game, so there is nothing worth a first
    // upload.
    service.OpenStatus = ServiceStatus::StorageError;
    LoadFromCloud();
    EXPECT_TRUE(persister->CloudSaveEnabled);
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Will not save to cloud, local state empty"));
    EXPECT_TRUE(service.Commits.empty());
    EXPECT_EQ(loadedCalls, 0);
}

TEST_F(CloudTest, FailedOpenWithProgressMakesTheFirstCloudSave) {
    // The open made by the load fails and the one made for the save that follows succeeds.
    service.FailingOpens = 1;
    live = Progressed(7, 40, 9);
    LoadFromCloud();

    ASSERT_EQ(service.Commits.size(), 1u);
    const FakeGameService::Commit& commit = service.Commits[0];
    // The upload writes the signed-in player's id into the live record itself, so the bytes
    // compared below contain it.
    EXPECT_EQ(live.PlayerId, "player-1");
    // Level progress is passed as the played time. The slot is opened with the LongestPlayedTime
    // policy, so a conflict goes to the copy with more progress.
    EXPECT_EQ(commit.Played, PlayedTime(live.Progress));
    EXPECT_EQ(commit.Description, "Saved Game at 2026-12-23 07:30:00");
    const std::vector<uint8_t> file = WriteStateFile(live);
    // The record, zero-padded to the buffer grown from 256 bytes by doubling.
    ASSERT_GT(file.size(), 512u);
    // A file of 513 to 1024 bytes makes the buffer double twice, 256 to 512 to 1024, which gives
    // the size checked next.
    ASSERT_LE(file.size(), 1024u);
    EXPECT_EQ(commit.Bytes.size(), 1024u);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), commit.Bytes.begin()));
    EXPECT_TRUE(std::all_of(commit.Bytes.begin() + file.size(), commit.Bytes.end(),
                            [](uint8_t b) { return b == 0; }));
    // The reader has to accept the zeros after the record, since a cloud copy comes back with
    // them.
    EXPECT_EQ(ReadStateFile(commit.Bytes).State, live);
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Game Saved Game at 2026-12-23 07:30:00 written"));
    EXPECT_EQ(loadedCalls, 0);
}

TEST_F(CloudTest, EmptySlotEnablesCloudSaving) {
    struct Case {
        PersistantState Local;
        size_t Commits;
    };
    for (const Case& c : {Case{GamePersister::CreateNewGameState(), 0}, Case{Progressed(5, 0, 1), 1}}) {
        // Each case gets its own service, so its slot is empty and its commits are counted from
        // zero. It is declared before the persister and therefore outlives it.
        FakeGameService fresh;
        GamePersister p(folder, fresh, clock);
        live = c.Local;
        p.BindLiveState(&live);
        int calls = 0;
        p.LoadFromCloud([&calls] { ++calls; });
        fresh.Settle();
        EXPECT_TRUE(p.CloudSaveEnabled);
        EXPECT_EQ(fresh.Commits.size(), c.Commits);
        // There was no record to load, so the caller is not told of one, even when the local
        // record has been uploaded.
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(CloudTest, NewerCloudDataDisablesCloudSaving) {
    live = Progressed(5, 10, 1);
    const PersistantState before = live;
    std::vector<uint8_t> blob = persister->CloudBlob(Progressed(30, 900, 2));
    blob[0] = 40;
    service.SlotBytes = blob;
    // Switched on beforehand, so the check below shows that the load turns it off.
    persister->CloudSaveEnabled = true;
    LoadFromCloud();
    EXPECT_FALSE(persister->CloudSaveEnabled);
    // The load counts as completed here although nothing was taken over, unlike the damaged copy
    // in the next test.
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(live, before);
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "Cloud state is null"));

    const int opens = service.Opens;
    persister->SaveToCloud();
    service.Settle();
    // The save stops before it opens the slot, so the newer copy cannot be overwritten.
    EXPECT_EQ(service.Opens, opens);
    EXPECT_TRUE(service.Commits.empty());
}

TEST_F(CloudTest, DamagedCloudDataLeavesTheLiveStateAlone) {
    live = Progressed(5, 10, 1);
    const PersistantState before = live;
    std::vector<uint8_t> blob = WriteStateFile(Progressed(30, 900, 2));
    // Takes the bare file and not CloudBlob: that one ends in padding, and cutting three bytes
    // there would remove zeros and leave the record whole.
    blob.resize(blob.size() - 3);
    service.SlotBytes = blob;
    LoadFromCloud();
    EXPECT_EQ(live, before);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_FALSE(persister->CloudSaveEnabled);
    EXPECT_TRUE(Logged(PersisterLogKind::Info, "could not deserialize from cloud"));
}

TEST_F(CloudTest, ServiceFailuresAreLogged) {
    service.ReadStatus = ServiceStatus::StorageError;
    LoadFromCloud();
    EXPECT_TRUE(Logged(PersisterLogKind::Warning, "Error reading game: StorageError"));
    EXPECT_EQ(loadedCalls, 0);

    live = Progressed(5, 10, 1);
    persister->CloudSaveEnabled = true;
    // The open still succeeds and the commit alone fails, so the error comes from the last step of
    // the save.
    service.CommitStatus = ServiceStatus::NotSignedIn;
    persister->SaveToCloud();
    service.Settle();
    EXPECT_TRUE(Logged(PersisterLogKind::Service, "Save failed"));
    EXPECT_TRUE(Logged(PersisterLogKind::Warning, "Error saving game: NotSignedIn"));
}

TEST_F(CloudTest, SaveToCloudPreconditions) {
    live = Progressed(5, 10, 1);
    persister->SaveToCloud();  // cloud saving not yet enabled: silent
    EXPECT_EQ(service.Opens, 0);
    EXPECT_TRUE(log.empty());

    persister->CloudSaveEnabled = true;
    service.SignedIn = false;
    persister->SaveToCloud();
    EXPECT_EQ(service.Opens, 0);
    // Signed out, the attempt is logged but does not reach the service.
    EXPECT_TRUE(Logged(PersisterLogKind::Service, "Save to cloud"));

    live = GamePersister::CreateNewGameState();
    // 4 is the level progress of a new game, so the single star set below is all that sets this
    // record apart from one.
    live.Progress = 4;
    live.NumStars = 1;  // stars alone are worth saving
    service.SignedIn = true;
    persister->SaveToCloud();
    service.Settle();
    EXPECT_EQ(service.Commits.size(), 1u);
}

TEST_F(CloudTest, CompletionsAfterThePersisterIsGoneAreDropped) {
    service.SlotBytes = persister->CloudBlob(Progressed(30, 900, 2));
    persister->LoadFromCloud([this] { ++loadedCalls; });
    // The open is still queued at this point, so its answer arrives when the persister no longer
    // exists. The callback has to notice that without touching the persister.
    persister.reset();
    service.Settle();
    EXPECT_EQ(loadedCalls, 0);
    // An empty queue shows that the dropped answer did not go on to ask for a read.
    EXPECT_TRUE(service.Idle());
}

}  // namespace
}  // namespace sortie
