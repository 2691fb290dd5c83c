#pragma once
// The seed a run start gives the shared generator, so that a level looks the same on every play.

#include <cstdint>
#include <optional>

#include "game/core/Enums.h"

namespace sortie {

// What seeding a run start yields.
struct LevelSeed {
    // The generator's seed; none for an Endless run when no clock seed was given.
    std::optional<int32_t> Seed;
    // The daily mission's day number (its seed); set for daily missions only.
    std::optional<int32_t> DailyLevel;

    bool operator==(const LevelSeed&) const = default;
};

// `localTicks`: any moment of the local day, in 100 ns ticks since 0001-01-01; only its date
// counts. `clockSeed`: what an Endless run seeds from. Levels mode: Normal uses the level number,
// DailyMission the date, and the other campaigns level + 1 000 000.
LevelSeed ComputeLevelSeed(Campaign campaign, GameMode mode, int32_t levelNumber, int64_t localTicks,
                           std::optional<int32_t> clockSeed);

}  // namespace sortie
