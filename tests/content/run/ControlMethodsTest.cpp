// The control methods in the game the program builds: what a new game steers with on a desktop
// and on a touch screen, the switch to the keyboard or the pad when one of them steers under an
// on-screen method, the weapons under every method and the mouse kept to the world.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "SceneRig.h"
#include "content/aircraft/ControlNotice.h"
#include "content/run/GameScreens.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/input/GameControls.h"
#include "game/input/Joystick.h"
#include "game/weapons/SideController.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

using engine::Key;
using engine::Vec2;
using scene_test::SceneRig;

constexpr int kSecond = SceneRig::kStepsPerSecond;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPad = 3;

// The signed difference of two headings, in (-pi, pi].
float Turn(float from, float to) {
    return std::remainder(to - from, 2.0f * kPi);
}

const ControlNotice& Notice(SceneRig& rig) {
    return *rig.eng.GetScene().FindObject("ControlNotice")->GetComponent<ControlNotice>();
}

// Which of the three sticks show, right-hand, left and moving.
std::vector<bool> SticksShown(const GameCore& core) {
    return {core.Joystick->Stick().ActiveSelf(), core.LeftJoystick->Stick().ActiveSelf(),
            core.MovingJoystick->Stick().ActiveSelf()};
}

std::vector<bool> OnlyStick(ControlMethod method) {
    return {method == ControlMethod::Joystick, method == ControlMethod::LeftJoystick,
            method == ControlMethod::MovingJoystick};
}

int ReadyBombs(const GameCore& core) {
    int ready = 0;
    for (const BombSlot& slot : core.ActiveSideController->BombReloadController.Slots())
        ready += slot.MayFire();
    return ready;
}

float Rounds(const GameCore& core) {
    return core.ActiveSideController->MachineGunReloadController._ammoLeft;
}

void Tap(SceneRig& rig, Key key) {
    rig.eng.GetInput().OnKeyDown(key);
    rig.Steps(2);
    rig.eng.GetInput().OnKeyUp(key);
    rig.Steps(2);
}

void PadTap(SceneRig& rig, engine::PadButton button) {
    rig.eng.GetInput().OnPadButton(kPad, button, true);
    rig.Steps(2);
    rig.eng.GetInput().OnPadButton(kPad, button, false);
    rig.Steps(2);
}

// A run of the first level of a stored record with `method`, from the command line (its own
// folder), past the input gate; with a pad plugged in and polled when asked.
void StartRun(SceneRig& rig, ControlMethod method, bool touchScreen, bool pad) {
    PersistantState state = GamePersister::CreateNewGameState();
    state.ControlMethod = method;
    state.TutorialPlayed = true;
    rig.WriteState(state, true);
    rig.app.SetTouchScreen(touchScreen);
    rig.eng.GetInput().SetTouchSupported(touchScreen);
    if (pad)
        rig.eng.GetInput().OnPadAdded(kPad, "Test Pad");
    rig.Start(RunOptions{1, Campaign::Normal, GameMode::Levels});
    // Past the input gate and the pause button's half second.
    rig.Steps(kSecond);
    ASSERT_EQ(GameCore::State, GameState::Playing);
    ASSERT_EQ(GameCore::HasGamePad, pad);
}

// A new player's first level, started from the menus of an empty data folder.
TEST(ControlMethodsTest, ANewGameSteersWithWhatTheMachineHas) {
    for (const bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen);
        SceneRig rig(std::string("new-") + (touchScreen ? "touch" : "desktop"));
        rig.app.SetTouchScreen(touchScreen);
        rig.eng.GetInput().SetTouchSupported(touchScreen);
        rig.Start();
        rig.Steps(10);
        GameCore::Campaign = Campaign::Normal;
        rig.scene->Interface().Gui->StartGame(1, GameMode::Levels);
        rig.Steps(kSecond / 2);
        const ControlMethod method = touchScreen ? ControlMethod::LeftJoystick : ControlMethod::Keyboard;
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, method);
        EXPECT_EQ(SticksShown(rig.Core()), OnlyStick(method));
        // The arrow keys steer at once: on the desktop they are the method, on the touch screen
        // they take over.
        Player& player = *rig.Core().GetPlayer();
        player.XHp();
        ASSERT_NEAR(player._desiredDirection, 0.0f, 1e-4f);
        rig.eng.GetInput().OnKeyDown(Key::Up);
        rig.Steps(kSecond / 2);
        rig.eng.GetInput().OnKeyUp(Key::Up);
        EXPECT_NEAR(player._desiredDirection, kPi / 2.0f, 1e-4f);
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, ControlMethod::Keyboard);
        EXPECT_EQ(Notice(rig).Showing(), touchScreen) << "only a switch is told";
    }
}

// Under every on-screen method the first steering key switches to the keyboard and a pad's
// stick to the pad, on the spot: the method is stored, only its stick shows and the notice says
// what steers now. The keyboard and the pad methods stay as they are.
TEST(ControlMethodsTest, ASteeringKeyOrAPadsStickTakesOverFromTheOnScreenMethods) {
    const ControlMethod methods[] = {ControlMethod::TapToFly,     ControlMethod::Joystick,
                                     ControlMethod::LeftJoystick, ControlMethod::MovingJoystick,
                                     ControlMethod::Keyboard,     ControlMethod::GamePad};
    for (const ControlMethod method : methods) {
        for (const bool byPad : {false, true}) {
            SCOPED_TRACE(testing::Message() << ToString(method) << (byPad ? " by the pad" : " by a key"));
            SceneRig rig(std::string("switch-") + ToString(method) + (byPad ? "-pad" : "-key"));
            StartRun(rig, method, true, true);
            Player& player = *rig.Core().GetPlayer();
            player.XHp();
            // Not while the pause menu takes the arrows.
            rig.scene->Interface().Gui->OnPauseClicked();
            rig.Steps(2);
            ASSERT_TRUE(GameCore::GamePaused);
            Tap(rig, Key::Down);
            EXPECT_EQ(GameCore::PersistantState.ControlMethod, method);
            rig.Steps(kSecond);
            rig.scene->Interface().Gui->OnPauseClicked();
            rig.Steps(2);
            ASSERT_FALSE(GameCore::GamePaused);

            engine::Input& input = rig.eng.GetInput();
            if (byPad)
                input.OnPadAxis(kPad, engine::PadAxis::LeftY, -1.0f);  // up: pads report y down
            else
                input.OnKeyDown(Key::Up);
            rig.Steps(kSecond);
            const bool onScreen = method != ControlMethod::Keyboard && method != ControlMethod::GamePad;
            const ControlMethod now =
                onScreen ? (byPad ? ControlMethod::GamePad : ControlMethod::Keyboard) : method;
            EXPECT_EQ(GameCore::PersistantState.ControlMethod, now);
            EXPECT_EQ(GameCore::GamePersister->LoadState().ControlMethod, onScreen ? now : method);
            EXPECT_EQ(SticksShown(rig.Core()), OnlyStick(now));
            EXPECT_EQ(Notice(rig).Showing(), onScreen);
            if (onScreen) {
                EXPECT_EQ(Notice(rig).Line.Text, ControlNotice::TextFor(now));
            }
            // The device that took over steers. (A pad's stick steers the keyboard method too,
            // the arrows the pad method through its axes.)
            EXPECT_NEAR(Turn(player._desiredDirection, kPi / 2.0f), 0.0f, 1e-3f);
            if (byPad)
                input.OnPadAxis(kPad, engine::PadAxis::LeftY, 0.0f);
            else
                input.OnKeyUp(Key::Up);
            // The notice goes after a while.
            rig.Steps(ControlNotice::kShowSteps);
            EXPECT_FALSE(Notice(rig).Showing());
        }
    }
}

// Without a pad the pad method hands over to what the machine has, and says so.
TEST(ControlMethodsTest, ALostPadHandsOverToTheKeyboardOfADesktop) {
    for (const bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen);
        SceneRig rig(std::string("lost-") + (touchScreen ? "touch" : "desktop"));
        StartRun(rig, ControlMethod::GamePad, touchScreen, true);
        rig.eng.GetInput().OnPadRemoved(kPad);
        rig.Steps(kSecond);
        const ControlMethod now = touchScreen ? ControlMethod::LeftJoystick : ControlMethod::Keyboard;
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, now);
        EXPECT_EQ(GameCore::GamePersister->LoadState().ControlMethod, now);
        EXPECT_TRUE(GameCore::GamePaused) << "a pad lost in play pauses the game";
        EXPECT_EQ(SticksShown(rig.Core()), OnlyStick(now));
        EXPECT_EQ(Notice(rig).Line.Text, ControlNotice::TextFor(now));
    }
}

// B and Space, and the pad's A and B, fire under every method; none of them switches it.
TEST(ControlMethodsTest, WeaponKeysAndPadButtonsFireUnderEveryMethod) {
    const ControlMethod methods[] = {ControlMethod::TapToFly,     ControlMethod::Joystick,
                                     ControlMethod::LeftJoystick, ControlMethod::MovingJoystick,
                                     ControlMethod::GamePad,      ControlMethod::Keyboard};
    for (const ControlMethod method : methods) {
        SCOPED_TRACE(ToString(method));
        SceneRig rig(std::string("weapons-") + ToString(method));
        StartRun(rig, method, false, true);
        const GameCore& core = rig.Core();
        rig.Core().GetPlayer()->XHp();
        // The belt fills up at the start.
        rig.Steps(2 * kSecond);
        ASSERT_TRUE(core.ActiveSideController->MachineGunReloadController.MayFire());
        ASSERT_GT(ReadyBombs(core), 0);
        const int bombs = ReadyBombs(core);
        Tap(rig, Key::B);
        EXPECT_EQ(ReadyBombs(core), bombs - 1) << "B drops a bomb";
        const float rounds = Rounds(core);
        Tap(rig, Key::Space);
        EXPECT_LT(Rounds(core), rounds) << "Space fires";
        // Reloaded, the pad's buttons do the same.
        rig.Steps(3 * kSecond);
        ASSERT_EQ(ReadyBombs(core), bombs);
        ASSERT_TRUE(core.ActiveSideController->MachineGunReloadController.MayFire());
        PadTap(rig, engine::PadButton::A);
        EXPECT_EQ(ReadyBombs(core), bombs - 1) << "the pad's A drops a bomb";
        const float padRounds = Rounds(core);
        PadTap(rig, engine::PadButton::B);
        EXPECT_LT(Rounds(core), padRounds) << "the pad's B fires";
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, method);
    }
}

// The mouse's movement steers the keyboard method only over the world: not over a control, not
// over the bars beside the world, not once the player turned it off. Its buttons fire only over
// the world too.
TEST(ControlMethodsTest, TheMouseSteersAndFiresOnlyOverTheWorld) {
    SceneRig rig("mouse");
    PreferencesStore& prefs = rig.KeepPreferences();
    StartRun(rig, ControlMethod::Keyboard, false, false);
    engine::Input& input = rig.eng.GetInput();
    Player& player = *rig.Core().GetPlayer();
    player.XHp();
    const engine::RectF pause = rig.scene->Screens().Game.PauseButton->ScreenRect();
    const Vec2 onPause(pause.x + pause.w * 0.5f, pause.y + pause.h * 0.5f);
    const auto move = [&](Vec2 from, Vec2 by) {
        input.OnMouseMove(from);
        rig.Steps(2);
        input.OnMouseMove(from + by);
        rig.Steps(1);
    };
    // The left button fires over the world; over the pause button it pauses and fires nothing.
    rig.Steps(2 * kSecond);
    const float rounds = Rounds(rig.Core());
    const auto click = [&](Vec2 at) {
        input.OnMouseMove(at);
        rig.Steps(2);
        input.OnMouseButton(engine::MouseButton::Left, true);
        rig.Steps(2);
        input.OnMouseButton(engine::MouseButton::Left, false);
        rig.Steps(2);
    };
    click(onPause);
    EXPECT_TRUE(GameCore::GamePaused);
    EXPECT_EQ(Rounds(rig.Core()), rounds);
    rig.Steps(kSecond);
    rig.scene->Interface().Gui->OnPauseClicked();
    rig.Steps(2);
    ASSERT_FALSE(GameCore::GamePaused);
    click(Vec2(900.0f, 700.0f));
    EXPECT_LT(Rounds(rig.Core()), rounds);

    // Up and to the right over the middle of the world (screen y grows downward).
    move(Vec2(900.0f, 700.0f), Vec2(60.0f, -60.0f));
    EXPECT_NEAR(player._desiredDirection, kPi / 4.0f, 1e-4f);

    move(onPause - Vec2(20.0f, 0.0f), Vec2(40.0f, 40.0f));
    EXPECT_NEAR(player._desiredDirection, kPi / 4.0f, 1e-4f) << "over the pause button";

    // Turned off on the comfort screen: the world no longer answers the mouse.
    ASSERT_TRUE(prefs.Change([](Preferences& p) { p.MouseSteering = false; }));
    EXPECT_FALSE(GameControls::MouseSteering);
    move(Vec2(900.0f, 700.0f), Vec2(-60.0f, -60.0f));
    EXPECT_NEAR(player._desiredDirection, kPi / 4.0f, 1e-4f) << "mouse steering off";
    ASSERT_TRUE(prefs.Change([](Preferences& p) { p.MouseSteering = true; }));
    move(Vec2(900.0f, 700.0f), Vec2(-60.0f, -60.0f));
    EXPECT_NEAR(player._desiredDirection, 3.0f * kPi / 4.0f, 1e-4f);

    // A taller window: bars above and below the world.
    input.SetScreenSize(1920, 1440);
    rig.Steps(2);
    move(Vec2(1500.0f, 60.0f), Vec2(60.0f, 60.0f));
    EXPECT_NEAR(player._desiredDirection, 3.0f * kPi / 4.0f, 1e-4f) << "over the bar above the world";
    move(Vec2(1500.0f, 900.0f), Vec2(60.0f, 60.0f));
    EXPECT_NEAR(player._desiredDirection, -kPi / 4.0f, 1e-4f);
}

}  // namespace
}  // namespace sortie
