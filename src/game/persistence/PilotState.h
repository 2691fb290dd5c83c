#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/core/Enums.h"

namespace sortie {

class ByteReader;
class ByteWriter;

// The pilot's level, experience and perks, and the levels of the star-bought extras.
struct PilotState {
    int32_t Level = 1;
    int32_t Xp = 0;
    // Perk choices made, plus one; a choice is pending while it is below Level.
    int32_t UpgradeLevel = 1;
    // The perks on offer, kept so the offer survives a restart; None means no stored offer.
    std::array<PilotUpgradeType, 3> UpgradeOption{PilotUpgradeType::None, PilotUpgradeType::None,
                                                  PilotUpgradeType::None};
    int32_t BombReloadUpgrade = 0;
    int32_t MgReloadUpgrade = 0;
    int32_t RepairUpgrade = 0;
    int32_t MgFireRateUpgrade = 0;
    int32_t TurnRateUpgrade = 0;
    int32_t SpeedUpgrade = 0;
    int32_t MiniRocketsUpgrade = 0;
    int32_t ClusterBombUpgrade = 0;
    int32_t RepairKitUpgrade = 0;
    bool HasClusterBombs = false;
    bool HasMiniRockets = false;

    PilotState() = default;
    // Reads the twelve 32-bit values of the pilot block; the later fields stay 0 and false.
    explicit PilotState(ByteReader& reader);

    // Writes the twelve 32-bit values of the pilot block; the record writes the later fields itself.
    void Serialize(ByteWriter& writer) const;

    static constexpr size_t kEncodedSize = 48;

    bool operator==(const PilotState&) const = default;
};

}  // namespace sortie
