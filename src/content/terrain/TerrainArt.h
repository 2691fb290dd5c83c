#pragma once
// The procedural art of the terrain itself: ground and surface layers per theme.

#include <memory>

#include "engine/render/Texture.h"
#include "game/core/Enums.h"

namespace sortie {

// Every picture is drawn from seeded noise, so it is the same on every machine. The ground
// and surface art wraps every 1021 columns, the tile pitch, so tiles join without a seam.
class TerrainArt {
public:
    static constexpr int kGroundWidth = 1024;
    static constexpr int kGroundHeight = 512;

    // 1024 × 512, opaque.
    static std::shared_ptr<engine::Texture> Ground(LevelType type);
    // 1024 wide, a few rows high: opaque where it may land on air, fading into the ground
    // below. Null for the themes without a surface layer (Sand, DesertWater).
    static std::shared_ptr<engine::Texture> Top(LevelType type);
};

}  // namespace sortie
