#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/Enums.h"

namespace sortie {

class ByteReader;
class ByteWriter;

// One aircraft's ownership and permanent upgrades, found by the member name of its AircraftType.
struct AircraftState {
    std::string Name;
    bool Unlocked = false;
    int32_t RocketDamageLevel = 0;
    int32_t MgDamageLevel = 0;
    int32_t ShieldLevel = 0;
    int32_t BombDamageLevel = 0;
    int32_t MagnetLevel = 0;
    int32_t DeprecatedBombSlots = 0;
    int32_t DeprecatedMgSlots = 0;

    AircraftState() = default;
    // A locked entry for the aircraft with every level 0.
    explicit AircraftState(AircraftType type, bool unlocked = false);
    // Reads one entry of a file of the given version: the last three levels exist from version 7.
    AircraftState(ByteReader& reader, int32_t version);

    void Serialize(ByteWriter& writer) const;

    // Fewest bytes one entry takes in a file of the given version (an empty name).
    static size_t MinEncodedSize(int32_t version);

    bool operator==(const AircraftState&) const = default;
};

}  // namespace sortie
