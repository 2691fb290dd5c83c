#pragma once
// The procedural art of the terrain: ground and surface layers per theme, sky, water, hills.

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
    static constexpr int kBackdropWidth = 1024;

    // 1024 × 512, opaque.
    static std::shared_ptr<engine::Texture> Ground(LevelType type);
    // 1024 wide, a few rows high: opaque where it may land on air, fading into the ground
    // below. Null for the themes without a surface layer (Sand, DesertWater).
    static std::shared_ptr<engine::Texture> Top(LevelType type);
    // A vertical gradient, top row the zenith.
    static std::shared_ptr<engine::Texture> Sky();
    // Translucent water, its top rows a light surface line.
    static std::shared_ptr<engine::Texture> Water();
    // Light grey rolling hills (the near layer, tinted per level) and pale far mountains;
    // both wrap every 1024 columns and are transparent above their outline.
    static std::shared_ptr<engine::Texture> NearHills();
    static std::shared_ptr<engine::Texture> FarMountains();
};

}  // namespace sortie
