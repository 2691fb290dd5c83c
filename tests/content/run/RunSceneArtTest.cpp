// What the game scene shows from its first frame on: the theme's pictures and the track's music,
// made on workers while the scene is built and waited for, and each later level's theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "SceneRig.h"
#include "content/terrain/BackdropArt.h"
#include "content/terrain/TerrainArt.h"
#include "engine/app/WorkerThread.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/hud/GuiHandler.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/GroundController.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

class SlowWorkers {
public:
    explicit SlowWorkers(std::chrono::milliseconds delay) { engine::WorkerThread::SetDelayForTests(delay); }
    ~SlowWorkers() { engine::WorkerThread::SetDelayForTests(std::chrono::milliseconds(0)); }
};

GroundController& Ground(SceneRig& rig) {
    const std::vector<GroundController*> found = rig.eng.GetScene().FindComponents<GroundController>(true);
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
}

// The level's tiles are cut from the theme's ground art: the bottom row, which no air reaches,
// is the art's own.
void ExpectThemeOnShow(SceneRig& rig, LevelType type) {
    SCOPED_TRACE(ToString(type));
    GroundController& ground = Ground(rig);
    ASSERT_EQ(ground.Level.LevelType, type);
    ASSERT_FALSE(ground.Textures().empty());
    const std::shared_ptr<engine::Texture> art = TerrainArt::Ground(type);
    for (const auto& tile : ground.Textures()) {
        for (int x : {2, 300, 700, 1020}) ASSERT_EQ(tile->GetPixel32(x, 0), art->GetPixel32(x, 0)) << x;
    }
    // No other theme's pictures are kept.
    for (size_t i = 0; i < ground.GroundTexture.size(); ++i)
        EXPECT_EQ(ground.GroundTexture[i] != nullptr, static_cast<LevelType>(i) == type) << i;
    ASSERT_NE(ground.SkyImage, nullptr);
    ASSERT_TRUE(ground.SkyImage->SpriteRef && ground.SkyImage->SpriteRef->Tex);
    EXPECT_EQ(ground.SkyImage->SpriteRef->Tex->Pixels(), BackdropArt::Sky(type)->Pixels());
    const engine::SceneObject* near = rig.eng.GetScene().FindObject("MovingBg");
    ASSERT_NE(near, nullptr);
    for (const engine::SpriteRenderer* r : near->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        ASSERT_NE(r->SpriteRef.Tex, nullptr);
        EXPECT_EQ(r->SpriteRef.Tex->Pixels(), BackdropArt::NearLayer(type)->Pixels());
    }
}

float MusicPeak(SceneRig& rig) {
    std::vector<float> out(2 * 4096);
    float peak = 0.0f;
    for (int block = 0; block < 4; ++block) {
        rig.mixer->Mix(out.data(), 4096);
        for (float x : out) peak = std::max(peak, std::fabs(x));
    }
    return peak;
}

// The workers are slow: the first frame waits for the ground, the backdrop and the music rather
// than go on without them.
TEST(RunSceneArtTest, TheFirstFrameWaitsForItsArtAndMusicWhenTheWorkersAreSlow) {
    const SlowWorkers slow(std::chrono::milliseconds(300));
    struct Case {
        const char* name;
        std::optional<RunOptions> run;
        LevelType theme;
    };
    const Case cases[] = {
        {"the menus", std::nullopt, LevelType::Stone},
        {"--play 2 --mode Endless", RunOptions{2, Campaign::Normal, GameMode::Endless}, LevelType::Sand},
        {"--play 3 --campaign DesertStrike", RunOptions{3, Campaign::DesertStrike, GameMode::Levels},
         LevelType::DesertHills},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig("first-frame");
        rig.Start(c.run, true);
        rig.Steps(1);
        ExpectThemeOnShow(rig, c.theme);
        engine::MusicPlayer& music = rig.scene->Interface().Gui->Music();
        ASSERT_TRUE(music.IsPlaying());
        ASSERT_NE(music.Track(), nullptr);
        EXPECT_TRUE(music.Track()->Source != nullptr);
        EXPECT_GT(MusicPeak(rig), 0.01f);
    }
}

// A run from the command line used to paint its first level's theme only; every level of it
// now gets its own theme's ground and backdrop as it is made.
TEST(RunSceneArtTest, EveryLevelOfAnEndlessRunGetsItsThemesGround) {
    SceneRig rig("endless-themes");
    rig.Start(RunOptions{1, Campaign::Normal, GameMode::Endless});
    rig.Steps(30);
    ExpectThemeOnShow(rig, LevelType::Stone);
    for (int level = 2; level <= 4; ++level) {
        rig.Core().NextLevel(level);
        rig.Steps(1);
        ExpectThemeOnShow(rig, LevelManager::GetLevel(level, GameMode::Endless, Campaign::Normal).LevelType);
    }
}

}  // namespace
}  // namespace sortie
