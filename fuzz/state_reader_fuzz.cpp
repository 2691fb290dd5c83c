// Feeds arbitrary bytes to the state-file, checksum-file and settings-file readers. A record the
// reader accepts must be sane, in range, and must survive a write and a second read unchanged.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/Resolution.h"
#include "game/persistence/StateFile.h"
#include "game/persistence/StateFileStore.h"

namespace {

// abort() ends the process, which the fuzzer reports as a crash on the current input. Unlike
// assert, the check also runs in builds that define NDEBUG.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Takes a record the reader has already accepted, so a failed check here means the reader let
// through something it has to refuse or repair. inputSize is the length of the raw file and caps
// how many entries the record may hold.
void CheckAccepted(const sortie::PersistantState& state, size_t inputSize) {
    using namespace sortie;
    Require(state.GameSpeed == Speed::Medium);
    Require(state.ControlMethod != ControlMethod::InvisibleJoystick &&
            state.ControlMethod != ControlMethod::TapAvoidCollision);
    // These six must be found in every accepted record, whatever aircraft the input itself listed.
    for (AircraftType type : {AircraftType::B2, AircraftType::Harrier, AircraftType::F18, AircraftType::F4,
                              AircraftType::EURO, AircraftType::SU35}) {
        Require(state.FindAircraft(type) != nullptr);
    }
    // Nothing larger than the input could describe.
    Require(state.Aircrafts.size() <= inputSize / 18 + 12);
    for (const LevelStateMap* map :
         {&state.EasyLevelStates, &state.NormalLevelStates, &state.DesertStrikeStates}) {
        // The cap grows with the input: 80 bytes allow at most 80 / 8 + 1 = 11 levels per map, so
        // a short file that claims a huge count cannot pass.
        Require(map->Size() <= inputSize / 8 + 1);
        for (const LevelState& entry : *map) {
            // Compares addresses, not values. If a map held two entries for one level, Find could
            // return only one of them and the check would fail on the other.
            Require(map->Find(entry.Level) == &entry);
        }
    }
    // Every value the game sums or counts up from is in its range.
    Require(state.NumStars >= 0 && state.HighScoreMedium >= 0 && state.PlayerStats.SecondsPlayed >= 0);
    for (const LevelStateMap* map :
         {&state.EasyLevelStates, &state.NormalLevelStates, &state.DesertStrikeStates}) {
        for (const LevelState& entry : *map) {
            // Level 0, the demo level, is out of range in a saved map; records start at 1.
            Require(entry.Level >= 1 && entry.Level <= StateLimits::kMaxLevelNumber);
            Require(entry.Stars >= 0 && entry.Stars <= StateLimits::kMaxLevelStars);
        }
    }
    Require(state.PilotState.Level >= 1 && state.PilotState.Level <= StateLimits::kMaxPilotLevel);
    // The upper bound is the pilot's own level, checked just above: at level 3 an upgrade level of
    // 1 to 3 passes and 4 fails.
    Require(state.PilotState.UpgradeLevel >= 1 && state.PilotState.UpgradeLevel <= state.PilotState.Level);
    Require(state.PilotState.MgFireRateUpgrade >= 0 &&
            state.PilotState.MgFireRateUpgrade <= StateLimits::kMaxUpgradeLevel);
    for (const AircraftState& aircraft : state.Aircrafts) {
        Require(aircraft.ShieldLevel >= 0 && aircraft.ShieldLevel <= StateLimits::kMaxUpgradeLevel);
        // Cleaning the name a second time must change nothing, so an accepted name is already in
        // the form SanitizeUtf8 produces.
        Require(SanitizeUtf8(std::span(reinterpret_cast<const uint8_t*>(aircraft.Name.data()),
                                       aircraft.Name.size())) == aircraft.Name);
    }
    (void)state.LevelProgress();
    (void)state.UpgradeProgress();
    (void)state.GetMaxLevel();

    // The round trip compares whole records, so a field that the writer drops or the reader alters
    // on the way back shows up here. Ok() is required before the state is dereferenced.
    const StateReadResult again = ReadStateFile(WriteStateFile(state));
    Require(again.Ok());
    Require(*again.State == state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const sortie::StateReadResult result = sortie::ReadStateFile(bytes);
    if (result.Ok()) {
        CheckAccepted(*result.State, size);
    } else {
        // A refusal must carry a message and no half-filled record.
        Require(!result.State.has_value() && !result.Error.empty());
    }

    // The version can be known even when the file is refused. One outside 1 to
    // kMaxPlausibleStateVersion may be reported only together with the Unreadable status.
    if (result.Version) {
        Require((*result.Version >= 1 && *result.Version <= sortie::kMaxPlausibleStateVersion) ||
                result.Status == sortie::StateReadResult::Outcome::Unreadable);
    }

    // A checksum file that parses formats back to the same bytes.
    if (const std::optional<sortie::StateSums> sums = sortie::StateSums::Parse(bytes)) {
        // A parsed checksum file holds one or two digests, never none.
        Require(!sums->Digests.empty() && sums->Digests.size() <= 2);
        const std::string text = sums->Format();
        // The size is compared first, because std::equal takes its length from text alone and
        // would read past the end of data if text were longer.
        Require(text.size() == size && std::equal(text.begin(), text.end(), data));
    }

    // The same input is read once more from its first byte, now as a settings file; neither result
    // above affects it.
    sortie::ByteReader settings(bytes);
    if (const std::optional<sortie::Resolution> resolution = sortie::Resolution::Read(settings)) {
        sortie::ByteWriter writer;
        resolution->Serialize(writer);
        sortie::ByteReader back(writer.Bytes());
        // Both sides are optionals, so a second read that fails gives nullopt and counts as a
        // difference.
        Require(sortie::Resolution::Read(back) == resolution);
    }
    return 0;
}
