/*
 * Turns the player's record into bytes and back, for every file version from 1 on, and answers
 * questions about levels, aircraft and overall progress. The constructor reads fields in the order
 * they joined the format, stops where the given version ends and fills in the rest; Read then
 * rejects a failed record and pulls the counters and levels it checks into range. Serialize writes
 * only the newest layout, so its order must match the constructor's longest path field by field.
 * LevelProgress and UpgradeProgress reduce a record to two numbers by which two copies can be
 * compared.
 */
#include "game/persistence/PersistantState.h"

#include <algorithm>
#include <array>

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

namespace {

// Wraps like the 32-bit sums the file's readers have always used, without undefined behaviour.
int32_t Wrap32(int64_t value) {
    // Going through the unsigned type keeps the low 32 bits: 2147483648 comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Reads a count and then that many entries. A count of 0 or less passes the check and leaves the
// map empty.
void ReadLevelSection(ByteReader& reader, LevelStateMap& map, const char* campaignName) {
    const int32_t count = reader.ReadInt32();
    if (!reader.CheckCount(count, LevelState::kEncodedSize)) {
        return;
    }
    for (int32_t i = 0; i < count && reader.Ok(); ++i) {
        // The whole entry is read before its level is judged, so a skipped one still uses up its
        // bytes and the next starts in the right place.
        const LevelState entry(reader);
        // A level no play reaches is damage of that entry alone.
        if (entry.Level < 1 || entry.Level > StateLimits::kMaxLevelNumber)
            continue;
        if (reader.Ok() && !map.Add(entry)) {
            // Unlike a level out of range, a repeated one spoils the whole record: the failure
            // sticks in the reader and Read returns nothing.
            reader.Fail("level " + std::to_string(entry.Level) + " appears twice in the " + campaignName +
                        " levels");
        }
    }
}

void WriteLevelSection(ByteWriter& writer, const LevelStateMap& map) {
    writer.WriteInt32(static_cast<int32_t>(map.Size()));
    for (const LevelState& entry : map) {
        entry.Serialize(writer);
    }
}

// Where the reader goes on once a version runs out of fields.
enum class Continue { OldDefaults, NewPilot, Normalise };

}  // namespace

// Total price of going from level 0 to the given level: level 3 costs 10 + 30 + 60 = 100. Zero or
// negative levels cost 0, and anything above 10 costs the same 9200 as level 10.
int32_t UpgradeCost(int32_t level) {
    static constexpr std::array<int32_t, 10> kPrices{10, 30, 60, 100, 200, 300, 500, 1000, 2000, 5000};
    int32_t sum = 0;
    for (int32_t i = 0; i < level && i < static_cast<int32_t>(kPrices.size()); ++i) {
        sum += kPrices[i];
    }
    return sum;
}

// May stop half way when the reader fails, leaving a partly filled record; Read is what discards
// it.
PersistantState::PersistantState(ByteReader& reader, int32_t version) {
    // Version numbers below 1 are read as version 1.
    const int32_t v = std::max<int32_t>(version, 1);

    NumStars = reader.ReadInt32();
    const int32_t n = reader.ReadInt32();
    // The count comes from the file, so it is checked against the remaining bytes before memory is
    // reserved for it.
    if (!reader.CheckCount(n, AircraftState::MinEncodedSize(v))) {
        return;
    }
    // A negative count passes the check and must not become a huge size_t. At most nine aircraft
    // are appended below, so the extra 12 places cover them without another allocation.
    Aircrafts.reserve(static_cast<size_t>(std::max(n, 0)) + 12);
    for (int32_t i = 0; i < n && reader.Ok(); ++i) {
        Aircrafts.emplace_back(reader, v);
    }
    if (reader.Failed()) {
        return;
    }
    // Aircraft added to the game after a file was written join it locked.
    if (v <= 15 && n <= 3) {
        Aircrafts.emplace_back(AircraftType::T50);
    }
    // n is the count in the file, not the current size, so one addition does not block the next: a
    // version 10 file with 3 aircraft gets T50, A10 and F22, while a version 20 file with 4 gets
    // A10 and F22.
    if (v <= 26 && n <= 4) {
        Aircrafts.emplace_back(AircraftType::A10);
    }
    if (v <= 28 && n <= 5) {
        Aircrafts.emplace_back(AircraftType::F22);
    }
    for (AircraftType type : {AircraftType::B2, AircraftType::Harrier, AircraftType::F18, AircraftType::F4,
                              AircraftType::EURO, AircraftType::SU35}) {
        // Looked up one by one instead of by version, so a file that already holds them all gains
        // nothing and no aircraft is doubled.
        if (FindAircraft(type) == nullptr) {
            Aircrafts.emplace_back(type);
        }
    }

    HighScoreSlow = reader.ReadInt32();
    bool soundsRead = false;
    if (v >= 2) {
        GamesPlayed = reader.ReadInt32();
        AdCounter = reader.ReadInt32();
        ReservedFlag1 = reader.ReadBoolean();
        if (v >= 3) {
            TutorialPlayed = reader.ReadBoolean();
            if (v >= 4) {
                SoundFxEnabled = reader.ReadBoolean();
                MusicEnabled = reader.ReadBoolean();
                VibrateEnabled = reader.ReadBoolean();
                soundsRead = true;
            }
        }
    }
    // Files of versions 1 to 3 carry no sound settings; everything is switched on for them.
    if (!soundsRead) {
        SoundFxEnabled = MusicEnabled = VibrateEnabled = true;
    }

    // Reads on until the file's version has no more fields, and returns which defaults are still
    // needed. Versions 1 to 11 end in OldDefaults, 12 in NewPilot and 13 onwards in Normalise.
    // Each return must stand exactly where that version's data ends, or the reads after the lambda
    // start at the wrong byte.
    const Continue next = [&] {
        // With no level data in the file, level 1 is opened in each campaign so that there is
        // something to play.
        if (v < 5) {
            NumSilverStars = 0;
            EasyLevelStates.Add({1, 0});
            NormalLevelStates.Add({1, 0});
            DesertStrikeStates.Add({1, 0});
            return Continue::OldDefaults;
        }
        NumSilverStars = reader.ReadInt32();
        ReadLevelSection(reader, NormalLevelStates, "normal");
        // The easy section joined in version 18 and desert strike in 23. A version 20 file
        // therefore brings its own normal and easy levels and gets just level 1 of desert strike.
        if (v >= 18) {
            ReadLevelSection(reader, EasyLevelStates, "easy");
        } else {
            EasyLevelStates.Add({1, 0});
        }
        if (v >= 23) {
            ReadLevelSection(reader, DesertStrikeStates, "desert strike");
        } else {
            DesertStrikeStates.Add({1, 0});
        }
        if (v == 5) {
            return Continue::OldDefaults;
        }
        RewardedVideoGoldStarTicks = reader.ReadInt64();
        RewardedVideoSilverStarTicks = reader.ReadInt64();
        if (v < 8) {
            return Continue::OldDefaults;
        }
        HighScoreMedium = reader.ReadInt32();
        HighScoreFast = reader.ReadInt32();
        GameSpeed = static_cast<Speed>(reader.ReadInt32());
        if (v == 8) {
            return Continue::OldDefaults;
        }
        // From version 19 the number read further down replaces this choice, but the byte is still
        // in the file and has to be consumed.
        if (reader.ReadBoolean()) {
            ControlMethod = sortie::ControlMethod::Joystick;
        }
        if (v < 10) {
            return Continue::OldDefaults;
        }
        BoostBomb = reader.ReadBoolean();
        BoostMg = reader.ReadBoolean();
        BoostRocket = reader.ReadBoolean();
        BoostShield = reader.ReadBoolean();
        // Versions 13 and 14 match none of these branches: they have no big shield flag but do
        // have pilot data, so they go on to the next read.
        if (v >= 15) {
            BoostBigShield = reader.ReadBoolean();
        } else if (v <= 11) {
            return Continue::OldDefaults;
        } else if (v == 12) {
            return Continue::NewPilot;
        }

        PilotState = sortie::PilotState(reader);
        if (v < 14) {
            PlayerId.clear();
            return Continue::Normalise;
        }
        AppRated = reader.ReadBoolean();
        if (v < 17) {
            PlayerId.clear();
            return Continue::Normalise;
        }
        SelectedAircraft = static_cast<AircraftType>(reader.ReadInt32());
        if (v < 19) {
            PlayerId.clear();
            return Continue::Normalise;
        }
        ControlMethod = static_cast<sortie::ControlMethod>(reader.ReadInt32());
        if (v == 19) {
            PlayerId.clear();
            return Continue::Normalise;
        }
        PlayerId = reader.ReadString();
        Progress = reader.ReadInt64();
        if (v < 21) {
            return Continue::Normalise;
        }
        SignedIn = reader.ReadBoolean();
        if (v < 22) {
            return Continue::Normalise;
        }
        ShownSigninPopup = reader.ReadBoolean();
        if (v < 25) {
            return Continue::Normalise;
        }
        ReservedFlag2 = reader.ReadBoolean();
        if (v < 26) {
            return Continue::Normalise;
        }
        // These five pilot fields are stored apart from the rest of the pilot's data. They must be
        // set after PilotState is assigned above, since that assignment replaces the whole object.
        PilotState.MiniRocketsUpgrade = reader.ReadInt32();
        PilotState.ClusterBombUpgrade = reader.ReadInt32();
        PilotState.RepairKitUpgrade = reader.ReadInt32();
        PilotState.HasMiniRockets = reader.ReadBoolean();
        PilotState.HasClusterBombs = reader.ReadBoolean();
        ReleaseJoystickStopsTurn = reader.ReadBoolean();
        if (v < 28) {
            return Continue::Normalise;
        }
        DailyLevelComplete = reader.ReadInt32();
        return Continue::Normalise;
    }();

    // Overrides even what the file did carry: TutorialPlayed, read from version 3 on, and the
    // joystick flag of versions 9 to 11 are both reset.
    if (next == Continue::OldDefaults) {
        TutorialPlayed = false;
        ControlMethod = sortie::ControlMethod::Joystick;
        GameSpeed = Speed::Medium;
    }
    // Versions up to 12 hold no pilot data, so the pilot starts afresh.
    if (next != Continue::Normalise) {
        PilotState = sortie::PilotState();
        PlayerId.clear();
    }

    // The speed setting is no longer offered, and two control schemes were folded into tap-to-fly.
    GameSpeed = Speed::Medium;
    // Runs after all paths that set ControlMethod, so a folded scheme cannot slip through from any
    // version.
    if (ControlMethod == sortie::ControlMethod::InvisibleJoystick ||
        ControlMethod == sortie::ControlMethod::TapAvoidCollision) {
        ControlMethod = sortie::ControlMethod::TapToFly;
    }

    // The file goes on here only from version 30, and such a file has passed through every read in
    // the lambda. A version 31 file gives this flag and ends; 32 adds the player statistics and 33
    // the two reserved values.
    AircraftSoundEnabled = v >= 30 ? reader.ReadBoolean() : false;
    if (v >= 32) {
        PlayerStats = sortie::PlayerStats(reader);
        if (v >= 33) {
            ReservedFlag3 = reader.ReadBoolean();
            ReservedInt1 = reader.ReadInt32();
        } else {
            ReservedFlag3 = false;
            ReservedInt1 = 0;
        }
    } else {
        PlayerStats = sortie::PlayerStats();
        ReservedFlag3 = false;
        ReservedInt1 = 0;
    }
}

// Range checks run only on a record that was read to its end; after a failure the fields are zeros
// or leftovers and the record is dropped.
std::optional<PersistantState> PersistantState::Read(ByteReader& reader, int32_t version) {
    PersistantState state(reader, version);
    if (reader.Failed()) {
        return std::nullopt;
    }
    state.KeepInRange();
    return state;
}

// Corrects a damaged number on its own instead of rejecting the record: a star count of -5 becomes
// 0 and the rest of the progress survives.
void PersistantState::KeepInRange() {
    const auto atLeastZero = [](int32_t& value) { value = std::max(value, 0); };
    const auto upgrade = [](int32_t& level) { level = std::clamp(level, 0, StateLimits::kMaxUpgradeLevel); };
    for (int32_t* counter :
         {&NumStars, &HighScoreSlow, &HighScoreMedium, &HighScoreFast, &GamesPlayed, &PlayerStats.Deaths,
          &PlayerStats.SecondsPlayed, &PlayerStats.AdsWatched, &PilotState.Xp}) {
        atLeastZero(*counter);
    }
    for (LevelStateMap* map : {&EasyLevelStates, &NormalLevelStates, &DesertStrikeStates}) {
        for (const LevelState& entry : *map) {
            // Iteration gives constant entries, so the change goes through Find. Only Stars is
            // written; the level is the map's key and nothing is added, so the loop stays valid.
            map->Find(entry.Level)->Stars = std::clamp(entry.Stars, 0, StateLimits::kMaxLevelStars);
        }
    }
    for (AircraftState& aircraft : Aircrafts) {
        for (int32_t* level : {&aircraft.RocketDamageLevel, &aircraft.MgDamageLevel, &aircraft.ShieldLevel,
                               &aircraft.BombDamageLevel, &aircraft.MagnetLevel}) {
            upgrade(*level);
        }
    }
    sortie::PilotState& pilot = PilotState;
    // Level comes first because it is the upper bound for UpgradeLevel, and std::clamp needs a
    // bound no lower than 1. Level 0 with UpgradeLevel 5 ends as 1 and 1.
    pilot.Level = std::clamp(pilot.Level, 1, StateLimits::kMaxPilotLevel);
    pilot.UpgradeLevel = std::clamp(pilot.UpgradeLevel, 1, pilot.Level);
    for (int32_t* level : {&pilot.BombReloadUpgrade, &pilot.MgReloadUpgrade, &pilot.RepairUpgrade,
                           &pilot.MgFireRateUpgrade, &pilot.TurnRateUpgrade, &pilot.SpeedUpgrade,
                           &pilot.MiniRocketsUpgrade, &pilot.ClusterBombUpgrade, &pilot.RepairKitUpgrade}) {
        upgrade(*level);
    }
}

// A new field belongs at the end, with a higher version number and a matching read in the
// constructor; one put in the middle would shift everything after it for existing files.
void PersistantState::Serialize(ByteWriter& writer) const {
    writer.WriteInt32(NumStars);
    writer.WriteInt32(static_cast<int32_t>(Aircrafts.size()));
    for (const AircraftState& aircraft : Aircrafts) {
        aircraft.Serialize(writer);
    }
    writer.WriteInt32(HighScoreSlow);
    writer.WriteInt32(GamesPlayed);
    writer.WriteInt32(AdCounter);
    writer.WriteBoolean(ReservedFlag1);
    writer.WriteBoolean(TutorialPlayed);
    writer.WriteBoolean(SoundFxEnabled);
    writer.WriteBoolean(MusicEnabled);
    writer.WriteBoolean(VibrateEnabled);
    writer.WriteInt32(NumSilverStars);
    WriteLevelSection(writer, NormalLevelStates);
    WriteLevelSection(writer, EasyLevelStates);
    WriteLevelSection(writer, DesertStrikeStates);
    writer.WriteInt64(RewardedVideoGoldStarTicks);
    writer.WriteInt64(RewardedVideoSilverStarTicks);
    writer.WriteInt32(HighScoreMedium);
    writer.WriteInt32(HighScoreFast);
    // Written to keep the layout, though reading sets the speed to Medium whatever is stored.
    writer.WriteInt32(static_cast<int32_t>(GameSpeed));
    writer.WriteBoolean(false);  // the retired joystick flag
    writer.WriteBoolean(BoostBomb);
    writer.WriteBoolean(BoostMg);
    writer.WriteBoolean(BoostRocket);
    writer.WriteBoolean(BoostShield);
    writer.WriteBoolean(BoostBigShield);
    PilotState.Serialize(writer);
    writer.WriteBoolean(AppRated);
    writer.WriteInt32(static_cast<int32_t>(SelectedAircraft));
    writer.WriteInt32(static_cast<int32_t>(ControlMethod));
    writer.WriteString(PlayerId);
    writer.WriteInt64(Progress);
    writer.WriteBoolean(SignedIn);
    writer.WriteBoolean(ShownSigninPopup);
    writer.WriteBoolean(ReservedFlag2);
    // Kept apart from PilotState.Serialize above because the constructor reads these five at this
    // position.
    writer.WriteInt32(PilotState.MiniRocketsUpgrade);
    writer.WriteInt32(PilotState.ClusterBombUpgrade);
    writer.WriteInt32(PilotState.RepairKitUpgrade);
    writer.WriteBoolean(PilotState.HasMiniRockets);
    writer.WriteBoolean(PilotState.HasClusterBombs);
    writer.WriteBoolean(ReleaseJoystickStopsTurn);
    writer.WriteInt32(DailyLevelComplete);
    writer.WriteBoolean(AircraftSoundEnabled);
    PlayerStats.Serialize(writer);
    writer.WriteBoolean(ReservedFlag3);
    writer.WriteInt32(ReservedInt1);
}

LevelStateMap& PersistantState::LevelStates(Campaign campaign) {
    switch (campaign) {
        case Campaign::DesertStrike:
            return DesertStrikeStates;
        case Campaign::Easy:
            return EasyLevelStates;
        // Any value other than the two above gets the normal campaign's map.
        default:
            return NormalLevelStates;
    }
}

const LevelStateMap& PersistantState::LevelStates(Campaign campaign) const {
    // The other overload only picks a member and changes nothing, so casting away const here is
    // harmless and avoids a second switch.
    return const_cast<PersistantState*>(this)->LevelStates(campaign);
}

// Gives nullptr for a level that is not unlocked. The entries sit in a vector, so do not keep the
// pointer across UnlockLevel.
LevelState* PersistantState::GetLevel(int32_t level, Campaign campaign) {
    return LevelStates(campaign).Find(level);
}

const LevelState* PersistantState::GetLevel(int32_t level, Campaign campaign) const {
    return LevelStates(campaign).Find(level);
}

void PersistantState::UnlockLevel(int32_t levelIndex, Campaign campaign) {
    // Add refuses a level that is already there, so unlocking it again keeps the stars earned on
    // it.
    LevelStates(campaign).Add({levelIndex, 0});
}

int32_t PersistantState::GetMaxLevel(Campaign campaign) const {
    return LevelStates(campaign).MaxLevel();
}

int32_t PersistantState::GetMaxLevel() const {
    return std::max(
        {GetMaxLevel(Campaign::DesertStrike), GetMaxLevel(Campaign::Easy), GetMaxLevel(Campaign::Normal)});
}

int32_t PersistantState::LevelProgress() const {
    // Normal levels count double: easy 5, normal 7 and desert strike 3 give 5 + 14 + 3 = 22, and a
    // new game gives 1 + 2 + 1 = 4. The sum is made in 64 bits so that it cannot overflow before
    // Wrap32.
    return Wrap32(int64_t{GetMaxLevel(Campaign::Easy)} + 2 * int64_t{GetMaxLevel(Campaign::Normal)} +
                  int64_t{GetMaxLevel(Campaign::DesertStrike)});
}

// Adds the stars in hand to the price of the levels owned, so turning stars into a level at the
// table's price changes nothing: 40 stars with one level 1 give 40 + 10 = 50, and 10 stars with
// that level at 2 give 10 + 40 = 50.
int32_t PersistantState::UpgradeProgress() const {
    int64_t sum = NumStars;
    for (const AircraftState& aircraft : Aircrafts) {
        sum += UpgradeCost(aircraft.BombDamageLevel);
        sum += UpgradeCost(aircraft.MgDamageLevel);
        sum += UpgradeCost(aircraft.RocketDamageLevel);
        sum += UpgradeCost(aircraft.ShieldLevel);
        sum += UpgradeCost(aircraft.MagnetLevel);
    }
    return Wrap32(sum);
}

// Stars and aircraft go together because UpgradeProgress weighs them as one sum; taking just one
// could count spent stars twice or lose them. Silver stars and pilot upgrades stay. Pointers from
// FindAircraft are no longer valid afterwards.
void PersistantState::CopyUpgradeFrom(const PersistantState& other) {
    NumStars = other.NumStars;
    Aircrafts = other.Aircrafts;
}

// Returns the first match, or nullptr when no aircraft has that name. The pointer leads into the
// vector and lasts only until aircraft are added or replaced.
AircraftState* PersistantState::FindAircraft(std::string_view name) {
    const auto it = std::find_if(Aircrafts.begin(), Aircrafts.end(),
                                 [name](const AircraftState& aircraft) { return aircraft.Name == name; });
    return it == Aircrafts.end() ? nullptr : &*it;
}

const AircraftState* PersistantState::FindAircraft(std::string_view name) const {
    return const_cast<PersistantState*>(this)->FindAircraft(name);
}

}  // namespace sortie
