#pragma once
// A scene with a ground controller over plain artwork, for the terrain tests.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/core/Random.h"
#include "game/levels/Level.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie::terrain_test {

// Opaque ground everywhere, one colour, so every air pixel is generation's or a crater's.
inline constexpr uint32_t kGroundColour = 0xFF305070u;

// No noise: the surface is AddHeight plus the walls and caps, so facts can be stated exactly.
inline Level FlatLevel(int length, int addHeight, LevelMode mode = LevelMode::HitAndRun) {
    Level level;
    level.LevelType = LevelType::Stone;
    level.HeightVariation = 0;
    level.LocalHeightVariation = 0;
    level.MinHeight = 60;
    level.AddHeight = addHeight;
    level.WaterHeight = -100;
    level.Length = length;
    level.Mode = mode;
    return level;
}

inline Level NoisyLevel(int length, LevelMode mode = LevelMode::HitAndRun) {
    Level level = FlatLevel(length, 120, mode);
    level.HeightVariation = 10;
    level.LocalHeightVariation = 4;
    return level;
}

class TerrainFixture {
public:
    TerrainFixture() {
        ground = &scene.CreateObject("GroundController").AddComponent<GroundController>();
        auto art = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromRGBA8(kGroundColour));
        ground->GroundTexture.assign(6, art);
        ground->TopTexture.assign(6, nullptr);
        checker.GroundController = ground;
    }

    // Generates and hands the curve to the checker, as the level preparation does.
    void Generate(const Level& level, int32_t seed = 7) {
        Random rand(seed);
        checker.HeightCurve = ground->GenerateMask(level, rand);
        for (const auto& tex : ground->Textures()) tex->TakeDirty();
    }

    uint32_t TilePixel(size_t tile, int x, int y) const { return ground->Textures()[tile]->GetPixel32(x, y); }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
};

}  // namespace sortie::terrain_test
