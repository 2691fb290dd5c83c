// The ways out of the game the program builds: the pause menu's Leave level, which ends the run
// as a crash would, and the main menu's Quit, which asks first, as Escape there does.

#include <gtest/gtest.h>

#include <string>

#include "SceneRig.h"
#include "content/run/ClickPath.h"
#include "content/run/GameScreens.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/ProgressScreens.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameCore.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/GuiHandler.h"

namespace sortie {
namespace {

using engine::Key;
using scene_test::SceneRig;

constexpr int kSecond = SceneRig::kStepsPerSecond;

void Tap(SceneRig& rig, Key key) {
    rig.eng.GetInput().OnKeyDown(key);
    rig.Steps(2);
    rig.eng.GetInput().OnKeyUp(key);
    rig.Steps(2);
}

engine::Button* Shown(SceneRig& rig, const char* path) {
    return dynamic_cast<engine::Button*>(ClickPath::FindShown(rig.scene->Canvas().Root(), path));
}

// Left in flight, the run ends as after a crash: the death is counted, the end screen shows the
// score the flight made, and the way back to the menus is the end screen's.
TEST(WayOutTest, LeaveLevelEndsTheRunAsACrashWould) {
    SceneRig rig("leave");
    rig.Start();
    rig.Steps(10);
    GuiHandler& gui = *rig.scene->Interface().Gui;
    GameCore::Campaign = Campaign::Normal;
    gui.StartGame(1, GameMode::Levels);
    rig.Steps(kSecond);
    rig.Core().AddScore(120);
    EXPECT_EQ(Shown(rig, "PauseMenu/LeaveLevel"), nullptr) << "only on the pause menu";
    Tap(rig, Key::P);
    ASSERT_TRUE(GameCore::GamePaused);
    engine::Button* leave = Shown(rig, "PauseMenu/LeaveLevel");
    ASSERT_NE(leave, nullptr);
    // On the pad's way through the pause menu: after the display modes, before Resume again.
    const PauseMenu& pause = *rig.scene->Screens().Pause;
    EXPECT_EQ(leave->Up, Shown(rig, "PauseMenu/DisplayModes"));
    EXPECT_EQ(leave->Down, Shown(rig, "PauseMenu/Resume"));
    EXPECT_EQ(Shown(rig, "PauseMenu/Resume")->Up, leave);

    leave->Click();
    rig.Steps(kSecond);
    EXPECT_TRUE(rig.Logged("Leave level"));
    EXPECT_EQ(GameCore::State, GameState::Restart);
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_FALSE(pause.Shown());
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 1);
    const GameEndController& end = *rig.scene->Progress()->GameEnd;
    ASSERT_TRUE(end.Root->ActiveInHierarchy());
    EXPECT_TRUE(end.GameOverText->ActiveInHierarchy());
    EXPECT_NE(end.ScoreText.Text.find("120"), std::string::npos) << end.ScoreText.Text;
    // The end screen leads back to the menus.
    ASSERT_NE(Shown(rig, "GameEnd/Back"), nullptr);
    Shown(rig, "GameEnd/Back")->Click();
    rig.Steps(kSecond);
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    EXPECT_EQ(gui.State, GuiState::LevelSelect);
}

// Quit and Escape on the main menu ask; Escape or the pad's B says no, the question's Quit ends
// the game. An Escape that brings the main menu back from another screen asks nothing.
TEST(WayOutTest, QuittingAsksFirst) {
    SceneRig rig("quit");
    rig.Start();
    rig.Steps(10);
    MainMenu& menu = *rig.scene->Screens().MainMenu;
    GuiHandler& gui = *rig.scene->Interface().Gui;
    ASSERT_EQ(Shown(rig, "MainMenu/Quit"), menu.ExitButton);
    // In the column after the credits; the corner links go up to it.
    EXPECT_EQ(menu.ExitButton->Up, menu.CreditsButton);
    EXPECT_EQ(menu.CreditsButton->Down, menu.ExitButton);
    EXPECT_EQ(menu.ExitButton->Down, menu.GameServiceButton);
    EXPECT_EQ(Shown(rig, "Links/Community")->Up, menu.ExitButton);

    Tap(rig, Key::Escape);
    EXPECT_TRUE(menu.QuitAsked());
    EXPECT_FALSE(rig.app.QuitRequested());
    engine::Button* ok = Shown(rig, "QuitDialog/Ok");
    engine::Button* cancel = Shown(rig, "QuitDialog/Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(cancel, menu.QuitCancelButton);
    // The pad stays inside the question.
    EXPECT_EQ(ok->Right, cancel);
    EXPECT_EQ(cancel->Left, ok);
    EXPECT_EQ(ok->Up, nullptr);
    EXPECT_EQ(cancel->Down, nullptr);
    // A click beside the question changes nothing.
    engine::Input& input = rig.eng.GetInput();
    const engine::RectF play = menu.PlayButton->ScreenRect();
    input.OnMouseMove({play.x + 5.0f, play.y + play.h - 5.0f});
    rig.Steps(2);
    input.OnMouseButton(engine::MouseButton::Left, true);
    rig.Steps(2);
    input.OnMouseButton(engine::MouseButton::Left, false);
    rig.Steps(2);
    EXPECT_EQ(gui.State, GuiState::Main);
    Tap(rig, Key::Escape);
    EXPECT_FALSE(menu.QuitAsked());
    EXPECT_FALSE(rig.app.QuitRequested());

    // The pad's B says no as well.
    input.OnPadAdded(5, "Test Pad");
    rig.Steps(20);
    menu.ExitButton->Click();
    rig.Steps(2);
    ASSERT_TRUE(menu.QuitAsked());
    EXPECT_EQ(rig.scene->Events().Selected(), cancel) << "with a pad, no is the answer at hand";
    input.OnPadButton(5, engine::PadButton::B, true);
    rig.Steps(2);
    input.OnPadButton(5, engine::PadButton::B, false);
    rig.Steps(2);
    EXPECT_FALSE(menu.QuitAsked());
    EXPECT_FALSE(rig.app.QuitRequested());
    input.OnPadRemoved(5);
    rig.Steps(20);

    // Escape that leaves the settings is spent there.
    gui.OnUpgradeButtonClicked();
    rig.Steps(2);
    ASSERT_TRUE(rig.scene->Screens().SettingsMenu->Shown());
    Tap(rig, Key::Escape);
    EXPECT_EQ(gui.State, GuiState::Main);
    EXPECT_FALSE(menu.QuitAsked());

    EXPECT_FALSE(rig.Logged("Exit game"));
    menu.ExitButton->Click();
    rig.Steps(2);
    ok->Click();
    rig.Steps(1);
    EXPECT_TRUE(rig.app.QuitRequested());
    EXPECT_TRUE(rig.Logged("Exit game"));
}

}  // namespace
}  // namespace sortie
