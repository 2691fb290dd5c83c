#pragma once
// Test-side writer of state files of any version, laid out field by field from the version each
// field first appeared in, independent of the product's reader and writer.

#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/PersistantState.h"

namespace sortie::test {

struct StateFileBuilder {
    // Written into files of versions 9 and later in place of the retired joystick flag.
    bool LegacyJoystickFlag = false;
    // Byte offsets of the count fields of the last file built (aircraft, normal, easy, desert), or
    // -1 when the version has no such field.
    int AircraftCountAt = -1;
    int NormalCountAt = -1;
    int EasyCountAt = -1;
    int DesertCountAt = -1;

    // The version number, then every field of `state` that a file of `version` holds.
    std::vector<uint8_t> Build(const PersistantState& state, int32_t version);
};

AircraftState MakeAircraft(std::string name, bool unlocked, int32_t rocket, int32_t mg, int32_t shield,
                           int32_t bomb, int32_t magnet, int32_t bombSlots = 0, int32_t mgSlots = 0);

// A record with a distinct, non-default value in every field, three aircraft (F35, B52, F16) and a
// few levels in each campaign.
PersistantState DistinctState();

std::vector<uint8_t> WithTrailing(std::vector<uint8_t> bytes, size_t count, uint8_t value = 0);

}  // namespace sortie::test
