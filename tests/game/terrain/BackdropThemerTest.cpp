/*
 * Checks how a built terrain scene is dressed with backdrop art. One test generates several levels
 * on the same scene and compares the textures it shows with the art of each level's theme. What it
 * expects of the old textures depends on the theme shown just before, so the order of the levels
 * matters. The other test places the two nearer layers by hand and reads where an update puts the
 * farthest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "content/terrain/BackdropArt.h"
#include "content/terrain/TerrainScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"

namespace sortie {
namespace {

// Neither back() nor the dereferences are checked, so the layer must have a sprite renderer under
// it and the last one must hold a textured sprite.
const engine::Texture& LayerArt(engine::SceneObject& layer) {
    return *layer.GetComponentsInChildren<engine::SpriteRenderer>(true).back()->SpriteRef.Tex;
}

TEST(BackdropThemerTest, EachLevelGetsItsThemesBackdropAndOnlyTheThemeOnShowIsKept) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene);
    struct Case {
        int level;
        Campaign campaign;
        LevelType type;
    };
    // Levels 1 and 4 share a theme back to back, which reaches the branch for kept pictures. The
    // last case returns to that theme after two others have replaced it.
    const Case cases[] = {{1, Campaign::DesertStrike, LevelType::DesertTown},
                          {4, Campaign::DesertStrike, LevelType::DesertTown},
                          {7, Campaign::Normal, LevelType::Stone},
                          {2, Campaign::DesertStrike, LevelType::DesertWater},
                          {4, Campaign::DesertStrike, LevelType::DesertTown}};
    // Weak, so that the test does not itself keep the previous sky alive and spoil the expired()
    // check.
    std::weak_ptr<engine::Texture> shownSky;
    // Empty on the first pass, which therefore takes the expired() branch; a weak_ptr never
    // assigned counts as expired.
    std::optional<LevelType> shownType;
    for (const Case& c : cases) {
        const Level level = LevelManager::GetLevel(c.level, GameMode::Levels, c.campaign);
        ASSERT_EQ(level.LevelType, c.type);
        Random rand(3);
        // Dressed as the level is made, before any update: the next frame drawn is the new theme.
        terrain.Ground->GenerateMask(level, rand);
        const Backdrop expected = BackdropArt::For(c.type);
        ASSERT_TRUE(terrain.Sky->SkyImage().SpriteRef.has_value());
        const auto& sky = terrain.Sky->SkyImage().SpriteRef->Tex;
        EXPECT_EQ(sky->Pixels(), expected.Sky->Pixels()) << ToString(c.type);
        // Pixels were compared above, but here the pointers must match: both sky images and the
        // ground share one texture.
        EXPECT_EQ(terrain.Sky->SkyImage2().SpriteRef->Tex, sky);
        EXPECT_EQ(terrain.Ground->Sky1.Tex, sky);
        EXPECT_EQ(terrain.Water->GetComponent<engine::SpriteRenderer>()->SpriteRef.Tex->Pixels(),
                  expected.Water->Pixels());
        EXPECT_EQ(LayerArt(*terrain.MovingBg).Pixels(), expected.Near->Pixels());
        EXPECT_EQ(LayerArt(*terrain.MovingBgBack).Pixels(), expected.Middle->Pixels());
        EXPECT_EQ(LayerArt(*terrain.MovingBgFar).Pixels(), expected.Far->Pixels());
        // The same theme again keeps its pictures (nothing painted or uploaded again); another
        // theme's pictures go when it does.
        if (shownType == c.type)
            EXPECT_EQ(shownSky.lock(), sky) << ToString(c.type);
        else
            EXPECT_TRUE(shownSky.expired()) << ToString(c.type);
        EXPECT_TRUE(terrain.Art->Holds(c.type));
        for (int t = 0; t < ThemeArt::kThemes; ++t) {
            if (static_cast<LevelType>(t) != c.type)
                EXPECT_FALSE(terrain.Art->Holds(static_cast<LevelType>(t))) << ToString(c.type);
        }
        // Recorded only after the checks, which need the previous level's values.
        shownSky = sky;
        shownType = c.type;
    }
}

TEST(BackdropThemerTest, FarthestLayerFollowsTheMiddleOneAtItsOwnRate) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, false});
    // The far layer keeps the spacing of the other two: at viewX 4000 they stand at 700 and 1700,
    // so it must land on 2700.
    for (float viewX : {0.0f, 1024.0f, 4000.0f, 9000.0f}) {
        // Where the game puts its two layers for a player at viewX.
        terrain.MovingBg->LocalPosition.x = viewX * 10.0f / 40.0f - 300.0f;
        terrain.MovingBgBack->LocalPosition.x = viewX * 20.0f / 40.0f - 300.0f;
        scene.UpdateAll();
        EXPECT_FLOAT_EQ(terrain.MovingBgFar->LocalPosition.x, viewX * 30.0f / 40.0f - 300.0f) << viewX;
    }
    // Depth order: near in front of middle in front of far, all behind the terrain.
    EXPECT_LT(terrain.MovingBg->LocalPosition.z, terrain.MovingBgBack->LocalPosition.z);
    EXPECT_LT(terrain.MovingBgBack->LocalPosition.z, terrain.MovingBgFar->LocalPosition.z);
}

}  // namespace
}  // namespace sortie
