#pragma once
// A level's terrain generated on its own, as a run would, for tools.

#include <cstdint>
#include <vector>

#include "content/terrain/TerrainPicture.h"
#include "game/levels/Level.h"

namespace sortie {

// The tiles of `level` generated and painted with the shared generator seeded `runSeed`, in a
// scene of their own; only the level's own theme is drawn.
struct LevelTerrain {
    std::vector<int32_t> HeightCurve;
    TerrainPicture Picture;

    static LevelTerrain Generate(const Level& level, int32_t runSeed);
};

}  // namespace sortie
