#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/AircraftState.h"
#include "game/persistence/LevelStateMap.h"
#include "game/persistence/PilotState.h"
#include "game/persistence/PlayerStats.h"

namespace sortie {

class ByteReader;
class ByteWriter;

// The ranges the reader keeps a record's values in, so no later sum or loop over them overflows.
struct StateLimits {
    // Level numbers of a campaign, from 1; far past anything played, far below overflow.
    static constexpr int32_t kMaxLevelNumber = 1'000'000;
    static constexpr int32_t kMaxLevelStars = 3;
    // Aircraft upgrades, the pilot's extras and perks.
    static constexpr int32_t kMaxUpgradeLevel = 10;
    static constexpr int32_t kMaxPilotLevel = 1000;
};

// Everything the game remembers between runs. A default-constructed record is all zero, false and
// empty (what a reader starts from); GamePersister::CreateNewGameState gives a new player's record.
struct PersistantState {
    int32_t NumStars = 0;
    int32_t NumSilverStars = 0;
    // One entry per aircraft, in file order, matched by name.
    std::vector<AircraftState> Aircrafts;
    int32_t HighScoreSlow = 0;
    int32_t GamesPlayed = 0;
    int32_t AdCounter = 0;
    bool ReservedFlag1 = false;
    bool TutorialPlayed = false;
    bool SoundFxEnabled = false;
    bool MusicEnabled = false;
    bool VibrateEnabled = false;
    bool AircraftSoundEnabled = false;
    LevelStateMap EasyLevelStates;
    // Also holds the daily missions.
    LevelStateMap NormalLevelStates;
    LevelStateMap DesertStrikeStates;
    // UTC ticks of the last rewarded video that paid stars.
    int64_t RewardedVideoGoldStarTicks = 0;
    int64_t RewardedVideoSilverStarTicks = 0;
    Speed GameSpeed = Speed::Slow;
    int32_t HighScoreMedium = 0;
    int32_t HighScoreFast = 0;
    sortie::ControlMethod ControlMethod = sortie::ControlMethod::TapToFly;
    bool ReleaseJoystickStopsTurn = false;
    bool BoostShield = false;
    bool BoostBigShield = false;
    bool BoostRocket = false;
    bool BoostMg = false;
    bool BoostBomb = false;
    sortie::PilotState PilotState;
    sortie::PlayerStats PlayerStats;
    bool AppRated = false;
    AircraftType SelectedAircraft = AircraftType::F35;
    std::string PlayerId;
    // Level progress as of the last local save; the cloud merge compares it.
    int64_t Progress = 0;
    bool SignedIn = false;
    bool ShownSigninPopup = false;
    bool ReservedFlag2 = false;
    // Day number of the last completed daily mission.
    int32_t DailyLevelComplete = 0;
    bool ReservedFlag3 = false;
    int32_t ReservedInt1 = 0;

    PersistantState() = default;
    // Reads the record of a file of the given version (below 2 reads as 1), filling what that version
    // lacks with its defaults. On damaged data the reader is marked failed and this record must be
    // discarded; Read does that check.
    PersistantState(ByteReader& reader, int32_t version);
    // The constructor, then KeepInRange.
    static std::optional<PersistantState> Read(ByteReader& reader, int32_t version);
    // Brings every value the game counts or sums into its range: stars, scores and counters at 0
    // or more, level stars 0 to 3, upgrade and perk levels 0 to 10, the pilot's level 1 to 1000
    // (with no more perk choices than levels). Level entries outside 1 to kMaxLevelNumber are
    // dropped while reading. Values the game only carries are left as they are.
    void KeepInRange();

    // Writes the newest layout, without the leading version.
    void Serialize(ByteWriter& writer) const;

    // The level's entry in the campaign's map (DailyMission shares Normal's), or nullptr when the level
    // is not unlocked.
    LevelState* GetLevel(int32_t level, Campaign campaign);
    const LevelState* GetLevel(int32_t level, Campaign campaign) const;
    // Adds the level with 0 stars unless it is already unlocked.
    void UnlockLevel(int32_t levelIndex, Campaign campaign);
    // Highest unlocked level of the campaign; 0 for a campaign with no entries.
    int32_t GetMaxLevel(Campaign campaign) const;
    // Highest unlocked level over the three campaigns.
    int32_t GetMaxLevel() const;
    // Easy + 2 × Normal + DesertStrike maximum levels; 4 for a new game.
    int32_t LevelProgress() const;
    // Stars held plus the stars spent on every aircraft's five permanent upgrades.
    int32_t UpgradeProgress() const;
    // Takes the other record's stars and aircraft entries; nothing else changes. The entries are
    // copied, so a held pointer to an AircraftState must be looked up again afterwards.
    void CopyUpgradeFrom(const PersistantState& other);

    // The first aircraft entry with this name, or nullptr.
    AircraftState* FindAircraft(std::string_view name);
    const AircraftState* FindAircraft(std::string_view name) const;
    AircraftState* FindAircraft(AircraftType type) { return FindAircraft(ToString(type)); }
    const AircraftState* FindAircraft(AircraftType type) const { return FindAircraft(ToString(type)); }

    LevelStateMap& LevelStates(Campaign campaign);
    const LevelStateMap& LevelStates(Campaign campaign) const;

    bool operator==(const PersistantState&) const = default;
};

// Stars that the first `level` steps of a permanent upgrade cost; levels past the price table cost
// the whole table, levels below 1 nothing.
int32_t UpgradeCost(int32_t level);

}  // namespace sortie
