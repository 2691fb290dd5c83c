/*
 * Boots the run scene through RunWorld and plays it by advancing the engine in fixed steps, so
 * nothing waits for real time. Input goes in as key events and button clicks; results are read
 * from GameCore's static state, the terrain heights, the scene's components and the interface. One
 * test flies a level through a bomb drop, a crash, a replay and the way out, each stage starting
 * where the last one ended; the other boots without options and looks at the menu.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/run/GameScreens.h"
#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "game/aircraft/AutoPlayer.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/gui/MainMenu.h"
#include "game/hud/EndPanel.h"
#include "game/hud/GuiHandler.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Base.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/projectiles/Bomb.h"
#include "game/terrain/CollisionChecker.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

constexpr int kStepsPerSecond = engine::FrameClock::kStepsPerSecond;

// The whole run without a window: a stepped clock, null app services, no mixer, no images.
class RunWorld {
public:
    // Without options the game starts on its main menu.
    explicit RunWorld(std::optional<RunOptions> options)
        : folder(fs::temp_directory_path() / ("sortie-runscene-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30))),
          app(folder),
          eng(clock) {
        // The path varies by process id alone, so both tests in one process use the same folder
        // and it has to be emptied first. GameCore's state is static and is reset before the scene
        // boots; a later reset would wipe what the boot had set.
        fs::remove_all(folder);
        fs::create_directories(folder);
        GameCore::ResetProcessState();
        scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false}, options);
    }
    ~RunWorld() {
        // The scene goes first, while the engine and services it was given still exist and before
        // the static state and the folder are cleared.
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        fs::remove_all(folder);
    }
    RunWorld(const RunWorld&) = delete;
    RunWorld& operator=(const RunWorld&) = delete;

    GameCore& Core() const { return scene->Core(); }
    void Steps(int n) { eng.RunSteps(n); }
    std::vector<Bomb*> ActiveBombs() { return eng.GetScene().FindComponents<Bomb>(false); }

    // Declaration order is construction order: app is built from folder and eng from clock, so
    // each must stay below its source.
    fs::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<RunScene> scene;
};

TEST(RunSceneTest, ARunMeetsTheEnemyBombsTheGroundAndEndsInADive) {
    RunWorld run(RunOptions{1, Campaign::Normal, GameMode::Levels});
    GameCore& core = run.Core();
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(GameCore::_level.Index, 1);
    EXPECT_EQ(GameCore::Campaign, Campaign::Normal);
    EXPECT_TRUE(fs::is_directory(run.folder / "run"));

    engine::Input& input = run.eng.GetInput();
    input.OnKeyDown(engine::Key::Right);
    run.Steps(4 * kStepsPerSecond);
    int enemies = 0;
    for (AceObject* object : core.ObjectManager->CollisionObjects()) {
        if (dynamic_cast<Tank*>(object) != nullptr || dynamic_cast<Base*>(object) != nullptr)
            ++enemies;
    }
    EXPECT_GT(enemies, 0);
    EXPECT_EQ(GameCore::State, GameState::Playing);

    // A bomb falls from the aircraft and cuts a crater where it lands.
    const CollisionChecker& ground = *core.GetCollisionChecker();
    const int from = static_cast<int>(core.GetPlayer()->Position().x);
    std::vector<int> heights;
    // heights[i] keeps the ground at column from + i as it was before the drop, since the crater
    // changes what GetHeight returns.
    for (int x = from; x < from + 2000; ++x) heights.push_back(ground.GetHeight(x));
    ASSERT_TRUE(run.ActiveBombs().empty());
    core.DropBomb();
    run.Steps(1);
    std::vector<Bomb*> bombs = run.ActiveBombs();
    ASSERT_EQ(bombs.size(), 1u);
    const Bomb* bomb = bombs[0];
    const float dropHeight = bomb->Position().y;
    engine::Vec3 last = bomb->Position();
    bool fell = false;
    // The bomb pointer is read just while a bomb is still active. The position is taken before
    // each step, so last ends as the final place seen before the bomb vanished.
    for (int i = 0; i < 10 * kStepsPerSecond && !run.ActiveBombs().empty(); ++i) {
        last = bomb->Position();
        fell = fell || last.y < dropHeight - 50.0f;
        run.Steps(1);
    }
    EXPECT_TRUE(run.ActiveBombs().empty());
    EXPECT_TRUE(fell);
    const int impact = static_cast<int>(last.x);
    // Keeps the window below inside heights: an impact at from + 41 reads indices 1 to 81, one at
    // from + 1959 reads 1919 to 1999.
    ASSERT_GT(impact, from + 40);
    ASSERT_LT(impact, from + 1960);
    int deepest = 0;
    for (int x = impact - 40; x <= impact + 40; ++x) {
        // A column that was 120 high and is now 105 gives 15; unchanged or raised ground leaves
        // the maximum at 0.
        deepest = std::max(deepest, heights[static_cast<size_t>(x - from)] - ground.GetHeight(x));
    }
    EXPECT_GT(deepest, 0);
    input.OnKeyUp(engine::Key::Right);

    // Straight down into the ground ends the run (the arrow keys steer the keyboard method; the
    // run starts with the player's own method, tap-to-fly on a fresh install).
    GameCore::PersistantState.ControlMethod = ControlMethod::Keyboard;
    input.OnKeyDown(engine::Key::Down);
    // Ends early at the crash; without one the loop runs out after ten seconds and the next check
    // fails.
    for (int i = 0; i < 10 * kStepsPerSecond && GameCore::State != GameState::Restart; ++i) run.Steps(1);
    EXPECT_EQ(GameCore::State, GameState::Restart);
    EXPECT_EQ(core.GetPlayer()->PlayerState, PlayerState::Dead);
    EXPECT_FALSE(run.app.QuitRequested());
    input.OnKeyUp(engine::Key::Down);

    // The end panel's Replay starts the level again; its Back leaves the run, which quits.
    const Hud& hud = run.scene->Interface();
    run.Steps(2 * kStepsPerSecond);
    ASSERT_TRUE(hud.Parts->End.Shown());
    hud.ReplayButton->Click();
    run.Steps(2);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(core.LevelCounter(), 1);
    // Reports the crash directly instead of flying it, and the panel is expected at once, with no
    // steps in between.
    core.PlayerHitGround();
    ASSERT_TRUE(hud.Parts->End.Shown());
    hud.BackButton->Click();
    run.Steps(2);
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    EXPECT_TRUE(run.app.QuitRequested());
}

TEST(RunSceneTest, TheGameOpensOnTheMainMenuWithTwoDemoAircraft) {
    RunWorld run(std::nullopt);
    run.Steps(10);
    const GameScreens& screens = run.scene->Screens();
    EXPECT_EQ(run.scene->Interface().Gui->State, GuiState::Main);
    EXPECT_TRUE(screens.MainMenu->Shown());
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    // The core and the scene both show the menu; the second showing replaces the demo flight.
    EXPECT_EQ(run.eng.GetScene().FindComponents<AutoPlayer>(false).size(), 2u);
}

}  // namespace
}  // namespace sortie
