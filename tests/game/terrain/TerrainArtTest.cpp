/*
 * Checks the terrain art, the pictures made from it and the scene that shows it, by reading back
 * real pixels and object positions. The first two tests take the ground and surface textures of
 * six themes straight from TerrainArt. The others send a level through the terrain code:
 * GenerateMask makes a height curve from a level and a seeded Random, PaintTopLayer takes that
 * curve, and the finished tiles are joined into one picture. Pixel rows count from the bottom in a
 * texture but from the top in a TerrainPicture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/terrain/LevelTerrain.h"
#include "content/terrain/TerrainArt.h"
#include "content/terrain/TerrainPicture.h"
#include "content/terrain/TerrainScene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {
namespace {

// The order matters to the first test: the mean colour at index i belongs to the theme at index i,
// and the failure messages name themes that way.
constexpr LevelType kThemes[] = {LevelType::Stone,       LevelType::Sand,        LevelType::Road,
                                 LevelType::DesertHills, LevelType::DesertWater, LevelType::DesertTown};

// Averages the red, green and blue of a texture and sets alpha to 1. The sums are doubles because
// half a million float additions would gather rounding error. The texture must have at least one
// pixel, as the sums are divided by the pixel count.
engine::Color Mean(const engine::Texture& tex) {
    double r = 0, g = 0, b = 0;
    for (uint32_t p : tex.Pixels()) {
        const engine::Color c = engine::Color::FromRGBA8(p);
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const double n = double(tex.Pixels().size());
    return {float(r / n), float(g / n), float(b / n), 1.0f};
}

TEST(TerrainArtTest, GroundIsOpaqueWrapsAtThePitchAndEachThemeLooksItsOwn) {
    std::vector<engine::Color> means;
    for (LevelType type : kThemes) {
        const auto tex = TerrainArt::Ground(type);
        ASSERT_EQ(tex->Width(), 1024);
        ASSERT_EQ(tex->Height(), 512);
        // Alpha sits in the top byte of a packed pixel. ASSERT ends the test at the first bad
        // pixel, where EXPECT could print a message for each of 524,288 pixels.
        for (uint32_t p : tex->Pixels()) ASSERT_EQ(p >> 24, 0xFFu) << ToString(type);
        // Where the next tile starts, its first columns repeat this tile's columns 1021-1023.
        for (int y = 0; y < 512; ++y) {
            // Column 1021 must equal column 0, 1022 column 1 and 1023 column 2, so neighbours laid
            // 1021 pixels apart show the same pixels where they overlap.
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(tex->GetPixel32(1021 + c, y), tex->GetPixel32(c, y)) << ToString(type);
        }
        means.push_back(Mean(*tex));
    }
    // Starting b at a + 1 compares each pair once and no theme with itself: six themes give 15
    // pairs.
    for (size_t a = 0; a < means.size(); ++a) {
        for (size_t b = a + 1; b < means.size(); ++b) {
            // The distance is the sum of the three channel gaps. Gaps of 0.02 in each channel give
            // 0.06 and pass; gaps of 0.01 give 0.03 and fail.
            const float d = std::fabs(means[a].r - means[b].r) + std::fabs(means[a].g - means[b].g) +
                            std::fabs(means[a].b - means[b].b);
            EXPECT_GT(d, 0.05f) << ToString(kThemes[a]) << " vs " << ToString(kThemes[b]);
        }
    }
}

TEST(TerrainArtTest, SurfaceLayersWhereTheThemeHasOne) {
    struct Case {
        LevelType type;
        bool hasTop;
    };
    const Case cases[] = {{LevelType::Stone, true},        {LevelType::Sand, false},
                          {LevelType::Road, true},         {LevelType::DesertHills, true},
                          {LevelType::DesertWater, false}, {LevelType::DesertTown, true}};
    for (const Case& c : cases) {
        const auto top = TerrainArt::Top(c.type);
        // Comparing two booleans catches a missing layer as well as an unexpected one. After it, a
        // null layer is known to be the expected result, so the loop may skip the pixel checks.
        ASSERT_EQ(top != nullptr, c.hasTop) << ToString(c.type);
        if (!top)
            continue;
        EXPECT_EQ(top->Width(), 1024);
        // The top rows may land on air, where only opaque pixels stay clean.
        for (int x = 0; x < 1024; ++x)
            ASSERT_GE(top->GetPixel(x, top->Height() - 1).a, 0.9f) << ToString(c.type);
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < top->Height(); ++y)
                EXPECT_EQ(top->GetPixel32(1021 + x, y), top->GetPixel32(x, y));
        }
        // Alpha decides which surface pixels become ground: it depends on the row alone, so no
        // detail in the colours can reach the mask.
        for (int y = 0; y < top->Height(); ++y) {
            // Column 0 is the reference for its row, so the comparison starts at column 1.
            for (int x = 1; x < 1024; ++x)
                ASSERT_EQ(top->GetPixel32(x, y) >> 24, top->GetPixel32(0, y) >> 24)
                    << ToString(c.type) << " row " << y;
        }
    }
}

TEST(TerrainArtTest, PaintedLevelHasOnlyGroundAndAir) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, true});
    const Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);
    // The scene was built for Stone, so the level must have that theme too; a change in the level
    // data stops the test here.
    ASSERT_EQ(level.LevelType, LevelType::Stone);
    Random rand(7);
    // The curve returned here must be the one given to PaintTopLayer, since it describes the
    // surface of the tiles just generated.
    const auto curve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(curve);
    for (const auto& tex : terrain.Ground->Textures()) {
        for (uint32_t p : tex->Pixels()) ASSERT_TRUE((p >> 24) == 0 || (p >> 24) == 0xFF);
    }
    const TerrainPicture picture = TerrainPicture::FromTiles(*terrain.Ground);
    EXPECT_EQ(picture.Width, 1024 * level.Length);
    EXPECT_EQ(picture.Height, 512);
    // The picture's first row is the tiles' top row; air is fully clear.
    EXPECT_EQ(picture.RgbaTopDown[0], 0u);
    // Row 511 is the picture's last row and so the tiles' row 0. Tile 1 starts at column 1024, and
    // 5 more columns reach its x = 5. With a length of 4, for example, the width is 4096 and the
    // index is 511 * 4096 + 1029 = 2,094,085.
    const size_t bottomLeftOfTile1 = size_t(511) * size_t(picture.Width) + 1024 + 5;
    EXPECT_EQ(picture.RgbaTopDown[bottomLeftOfTile1], terrain.Ground->Textures()[1]->GetPixel32(5, 0));
}

TEST(TerrainArtTest, ToolTerrainIsTheRunsTerrain) {
    const Level level = LevelManager::GetLevel(3, GameMode::Levels, Campaign::DesertStrike);
    const LevelTerrain terrain = LevelTerrain::Generate(level, 1'000'003);
    EXPECT_EQ(terrain.HeightCurve, RunHeightCurve(level, 1'000'003));
    EXPECT_EQ(terrain.Picture.Width, 1024 * level.Length);
    // The two seeds share their last six digits, so a seed cut down to those digits would give
    // equal curves and fail here.
    EXPECT_NE(RunHeightCurve(level, 1'000'003), RunHeightCurve(level, 3));
}

TEST(TerrainArtTest, SceneWiresTheGroundControllerAndLayers) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene);
    ASSERT_NE(terrain.Ground, nullptr);
    // A level's theme brings its ground and surface art, and no other theme's stays.
    for (const auto& [number, campaign] : {std::pair{1, Campaign::Normal}, std::pair{2, Campaign::Normal},
                                           std::pair{3, Campaign::DesertStrike}}) {
        // The same controller goes through the three levels in turn, so art left over from the
        // level before would show up in the slots checked below.
        const Level level = LevelManager::GetLevel(number, GameMode::Levels, campaign);
        Random rand(5);
        terrain.Ground->GenerateMask(level, rand);
        // The texture slots are indexed by the numeric value of LevelType. Only the slot of the
        // level's own theme may be filled, and its surface slot stays null when that theme has no
        // surface layer.
        for (size_t i = 0; i < 6; ++i) {
            const bool shown = static_cast<LevelType>(i) == level.LevelType;
            EXPECT_EQ(terrain.Ground->GroundTexture[i] != nullptr, shown)
                << ToString(level.LevelType) << " " << i;
            EXPECT_EQ(terrain.Ground->TopTexture[i] != nullptr,
                      shown && TerrainArt::Top(level.LevelType) != nullptr)
                << ToString(level.LevelType) << " " << i;
        }
        // Compares pixel contents, so the controller need not hold the same texture object that
        // this call returns.
        EXPECT_EQ(terrain.Ground->GroundTexture[static_cast<size_t>(level.LevelType)]->Pixels(),
                  TerrainArt::Ground(level.LevelType)->Pixels());
    }
    EXPECT_EQ(terrain.Ground->Water, terrain.Water);
    EXPECT_EQ(terrain.Ground->SkyImage, &terrain.Sky->SkyImage());
    // The tint must reach each renderer under MovingBg and leave those under MovingBgBack white.
    TintLayer(*terrain.MovingBg, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    for (auto* r : terrain.MovingBg->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_EQ(r->Tint, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    }
    for (auto* r : terrain.MovingBgBack->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_EQ(r->Tint, engine::Color::White());
    }
    // At 4000 the three layers stand at 700, 1700 and 2700, so they trail that position by 3300,
    // 2300 and 1300. The different lags make the parallax.
    PlaceParallax(terrain, 4000.0f);
    EXPECT_FLOAT_EQ(terrain.MovingBg->LocalPosition.x, 700.0f);
    EXPECT_FLOAT_EQ(terrain.MovingBgBack->LocalPosition.x, 1700.0f);
    EXPECT_FLOAT_EQ(terrain.MovingBgFar->LocalPosition.x, 2700.0f);
}

}  // namespace
}  // namespace sortie
