#pragma once
// A level's population as its preparation in a run plans it, computed on its own for tools.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/Enums.h"
#include "game/levels/Level.h"
#include "game/levels/SpawnResult.h"

namespace sortie {

// The spawn plan right after planning, and the accepted base positions in order.
struct LevelPlan {
    // None on the desert levels, whose spawner is not part of the game yet.
    std::optional<std::vector<SpawnResult>> Spawns;
    std::vector<int> Bases;

    // Prepares `level` in the run's order: the shared generator seeded `runSeed`, the terrain's
    // draw and height curve, the spawner (its bird flocks seeded `clockSeed`), then the bases.
    // The game's process state (the shared generator, the mode) is left as it was.
    static LevelPlan Compute(const Level& level, Campaign campaign, GameMode mode, int32_t runSeed,
                             int32_t clockSeed);
};

}  // namespace sortie
