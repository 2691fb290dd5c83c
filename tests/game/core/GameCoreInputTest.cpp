/*
 * Steers a run of level 1 by taps, sticks, keys and a pad, and checks the heading or target point
 * the aircraft is given. LevelRun puts three sticks on a canvas, boots the core with them and
 * starts the level. A test lets the start settle, feeds raw events to the engine's input, runs a
 * step or more and reads _desiredDirection or _targetPos. Two vertical directions meet here: touch
 * points count y downwards from the top of the screen, canvas positions count it upwards from the
 * middle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "RealCoreRig.h"
#include "content/aircraft/PlayerTemplate.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/input/Joystick.h"
#include "services/LocalGameService.h"

namespace sortie {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Past the 200 ms input gate and the sticks' 0.4 s of deafness after a level start.
constexpr int kSettleSteps = 150;

// A run of level 1 through the real core in a 1920 x 1080 window (screen pixels are design
// units), with the three sticks on a canvas: the right-hand one in the middle of the screen,
// the left ones at (300, 780). No terrain: the aircraft flies on at 400.
class LevelRun : public core_test::RealCoreRig {
public:
    explicit LevelRun(ControlMethod method, bool touchScreen = false) : RealCoreRig("input") {
        // Decides which method a missing pad falls back to: the left stick with a touch screen,
        // the keyboard without.
        app.SetTouchScreen(touchScreen);
        engine::Scene& scene = eng->GetScene();
        right = &AddStick(scene, "Joystick", engine::Vec2(0.0f, 0.0f));
        // Offsets are taken from the canvas centre with y up, so (-660, -240) lands at 960 - 660 =
        // 300 across and 540 + 240 = 780 down the screen.
        left = &AddStick(scene, "LeftJoystick", engine::Vec2(-660.0f, -240.0f));
        moving = &AddStick(scene, "MovingJoystick", engine::Vec2(-660.0f, -240.0f));
        BootOptions boot;
        // The callbacks hold this, so the fixture must not be copied or moved while the core can
        // still call them.
        boot.Scene = [this](GameCore& c) {
            c.PlayerTemplate = MakePlayerTemplate(nullptr, nullptr);
            c.Joystick = right;
            c.LeftJoystick = left;
            c.MovingJoystick = moving;
            // Only counts the request, so a test can tell one request from a repeated one.
            c.PauseClicked = [this] { ++pauseClicks; };
        };
        core = &BootGame(*eng, Services(), boot);
        // Written between the boot and the start, so that the level already begins with the method
        // under test.
        GameCore::PersistantState.ControlMethod = method;
        core->StartGame(1, GameMode::Levels);
    }
    // Shutdown has to be called here, not left to the base class: the canvas and the counter are
    // destroyed right after this body, while the engine, whose scene holds the sticks, belongs to
    // the base and goes later.
    ~LevelRun() { Shutdown(); }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    engine::Input& In() { return eng->GetInput(); }
    Player& Aircraft() { return *core->GetPlayer(); }
    void Steps(int n) { eng->RunSteps(n); }

    engine::Canvas canvas;
    GameCore* core = nullptr;
    Joystick* right = nullptr;
    Joystick* left = nullptr;
    Joystick* moving = nullptr;
    int pauseClicks = 0;

private:
    // Builds a stick in two halves of the same name: the pad and its knob as widgets on the
    // canvas, and a scene object whose Joystick component refers to both. The canvas therefore has
    // to outlive the component's use of them.
    Joystick& AddStick(engine::Scene& scene, const char* name, engine::Vec2 position) {
        auto& pad = canvas.Root().AddChild<engine::Widget>(name);
        pad.AnchoredPosition = position;
        pad.Size = engine::Vec2(200.0f, 200.0f);
        auto& knob = pad.AddChild<engine::Widget>("Lever");
        knob.Size = engine::Vec2(90.0f, 90.0f);
        return scene.CreateObject(name).AddComponent<Joystick>(pad, &knob);
    }
};

// A screen point at `degrees` (counter-clockwise from right) and `distance` from a centre.
engine::Vec2 Around(engine::Vec2 centre, float degrees, float distance) {
    const float a = degrees * kPi / 180.0f;
    // Subtracts the sine because screen y grows downwards: 90 degrees and distance 50 around (960,
    // 540) give (960, 490), above the centre.
    return {centre.x + distance * std::cos(a), centre.y - distance * std::sin(a)};
}

constexpr engine::Vec2 kRightCentre{960.0f, 540.0f};
constexpr engine::Vec2 kLeftCentre{300.0f, 780.0f};

TEST(GameCoreInputTest, TapsAndClicksFlyToTheWorldPointRightOfTheMargin) {
    struct Case {
        ControlMethod Method;
        bool Touch;
        float X;
        bool Flies;
    };
    // 190 is still refused and 191 flies, so x has to be strictly greater than the margin. The
    // last two rows show that two further methods steer by target point as well.
    const Case cases[] = {
        {ControlMethod::TapToFly, false, 960.0f, true},
        {ControlMethod::TapToFly, false, 190.0f, false},
        {ControlMethod::TapToFly, false, 191.0f, true},
        {ControlMethod::TapToFly, true, 150.0f, false},
        {ControlMethod::TapToFly, true, 1200.0f, true},
        {ControlMethod::InvisibleJoystick, false, 960.0f, true},
        {ControlMethod::TapAvoidCollision, true, 960.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Method) << (c.Touch ? " touch " : " click ") << c.X);
        LevelRun r(c.Method);
        // 150 steps are half a second at 300 a second, past both waiting times of a level start.
        r.Steps(kSettleSteps);
        const engine::Vec2 p(c.X, 300.0f);
        if (c.Touch) {
            r.In().SetTouchSupported(true);
            r.In().OnTouch(1, static_cast<int>(engine::TouchPhase::Began), p);
        } else {
            // The button event carries no position, so the pointer must be moved to the point
            // first.
            r.In().OnMouseMove(p);
            r.In().OnMouseButton(engine::MouseButton::Left, true);
        }
        r.Steps(1);
        // Stops the case on a mismatch, since the next check dereferences the optional.
        ASSERT_EQ(r.Aircraft()._targetPos.has_value(), c.Flies);
        if (c.Flies) {
            // The expected value comes from the core's own conversion, so this proves that the
            // right screen point was used, not that the conversion is correct.
            EXPECT_EQ(*r.Aircraft()._targetPos, r.core->ScreenToWorld(p.x, p.y));
        }
    }
}

TEST(GameCoreInputTest, TheRightHandStickIgnoresTheForbiddenAreaTheLeftOnesDoNot) {
    struct Case {
        ControlMethod Method;
        engine::Vec2 Touch;
        bool Drives;
    };
    // For the right-hand stick 500 is still forbidden and 501 is not. The left ones stand at x =
    // 300, inside that area, so they have to accept touches there. The last touch is 1600 away
    // from its stick, beyond 0.65 * 1920 = 1248.
    const Case cases[] = {
        {ControlMethod::Joystick, engine::Vec2(500.0f, 540.0f), false},
        {ControlMethod::Joystick, engine::Vec2(501.0f, 540.0f), true},
        {ControlMethod::LeftJoystick, engine::Vec2(250.0f, 780.0f), true},
        {ControlMethod::MovingJoystick, engine::Vec2(250.0f, 700.0f), true},
        // Farther than 0.65 of the screen width from the stick.
        {ControlMethod::LeftJoystick, engine::Vec2(1900.0f, 780.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Method) << " at " << c.Touch.x);
        LevelRun r(c.Method);
        r.In().SetTouchSupported(true);
        r.Steps(kSettleSteps);
        const float heading = r.Aircraft()._desiredDirection;
        r.In().OnTouch(7, static_cast<int>(engine::TouchPhase::Began), c.Touch);
        r.Steps(1);
        // Anything but the first two methods is taken for the moving stick, which holds for the
        // cases above; another method would need its own branch.
        Joystick* stick = c.Method == ControlMethod::Joystick       ? r.right
                          : c.Method == ControlMethod::LeftJoystick ? r.left
                                                                    : r.moving;
        EXPECT_EQ(stick->IsPressed(), c.Drives);
        if (c.Drives && c.Method == ControlMethod::MovingJoystick) {
            // The moving stick jumps under the finger: no deflection yet.
            EXPECT_EQ(stick->GetDistance(c.Touch), 0);
            EXPECT_EQ(r.core->TouchPosition, c.Touch);
        } else if (c.Drives) {
            EXPECT_EQ(r.core->TouchPosition, c.Touch);
            // The accepted touches on fixed sticks lie straight left of their centres, 501 against
            // 960 and 250 against 300. They ask for a half turn, which cannot coincide with level
            // flight to the right.
            EXPECT_NE(r.Aircraft()._desiredDirection, heading);
        } else {
            EXPECT_EQ(r.Aircraft()._desiredDirection, heading);
        }
    }
}

TEST(GameCoreInputTest, ASweptStickIsFollowedThroughItsWayPoints) {
    LevelRun r(ControlMethod::Joystick);
    r.In().SetTouchSupported(true);
    r.Steps(kSettleSteps);
    // The id 3 is kept through Began, Moved and Ended, which makes them one finger.
    r.In().OnTouch(3, static_cast<int>(engine::TouchPhase::Began), Around(kRightCentre, 40.0f, 50.0f));
    r.Steps(1);
    EXPECT_NEAR(r.Aircraft()._desiredDirection, 40.0f * kPi / 180.0f, 1e-4f);
    // Swept on to 100 degrees: the aircraft is still sent to 40 first...
    r.In().OnTouch(3, static_cast<int>(engine::TouchPhase::Moved), Around(kRightCentre, 100.0f, 50.0f));
    r.Steps(1);
    EXPECT_NEAR(r.Aircraft()._desiredDirection, 40.0f * kPi / 180.0f, 1e-4f);
    // ...and once its heading is within 15 degrees of that, on to 100.
    int steps = 0;
    // 25 is the lower edge of the 15 degrees around the way point at 40. The limit of 300 steps
    // ends the loop if the aircraft never turns, and the check after it then fails.
    while (r.Aircraft().zRot * 180.0f / kPi < 25.0f && steps < 300) {
        r.Steps(1);
        ++steps;
    }
    // One more step, so that the stick is read with the heading that ended the loop.
    r.Steps(1);
    EXPECT_NEAR(r.Aircraft()._desiredDirection, 100.0f * kPi / 180.0f, 1e-4f);
    // Let go: with the release setting the turn stops at the current heading.
    GameCore::PersistantState.ReleaseJoystickStopsTurn = true;
    r.In().OnTouch(3, static_cast<int>(engine::TouchPhase::Ended), Around(kRightCentre, 100.0f, 50.0f));
    r.Steps(2);
    EXPECT_FALSE(r.right->IsPressed());
    // The tolerance leaves room for what the aircraft still turns around the moment of release.
    EXPECT_NEAR(r.Aircraft()._desiredDirection, r.Aircraft().zRot, 0.05f);
}

TEST(GameCoreInputTest, KeyboardTurnsTheRequestedHeadingSixRadiansPerSecond) {
    struct Case {
        std::vector<engine::Key> Keys;
        float Change;
    };
    // The change of a single step: 6 radians per second over 300 steps make 0.02.
    const float m = 6.0f / 300.0f;
    // The aircraft starts out heading right, so Right asks for no change, and two opposed keys
    // cancel each other.
    const Case cases[] = {
        {{engine::Key::Up}, m},
        {{engine::Key::W}, m},
        {{engine::Key::Down}, -m},
        {{engine::Key::Left}, m},  // a half turn goes counter-clockwise
        {{engine::Key::Right}, 0.0f},
        {{engine::Key::Up, engine::Key::Down}, 0.0f},
        {{engine::Key::Left, engine::Key::Right}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Keys.size() << " keys, first " << ToString(c.Keys.front()));
        LevelRun r(ControlMethod::Keyboard);
        r.Steps(kSettleSteps);
        ASSERT_EQ(r.Aircraft().zRot, 0.0f);
        // Both keys of a pair go down before the step, so that they are read together.
        for (engine::Key key : c.Keys) r.In().OnKeyDown(key);
        r.Steps(1);
        EXPECT_FLOAT_EQ(r.Aircraft()._desiredDirection, c.Change);
    }
}

// Without a pad the pad method gives way to the keyboard on a desktop, to the left stick on a
// touch screen; the change is stored at once.
TEST(GameCoreInputTest, ThePadSteersAndWithoutOneTheMethodFallsBack) {
    for (const bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen);
        LevelRun r(ControlMethod::GamePad, touchScreen);
        r.Steps(kSettleSteps);
        EXPECT_EQ(GameCore::ChosenGamePadController, nullptr);
        const ControlMethod fallback = touchScreen ? ControlMethod::LeftJoystick : ControlMethod::Keyboard;
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, fallback);
        // Loads the state back from storage, because the fallback has to be saved and not just
        // held in memory.
        EXPECT_EQ(GameCore::GamePersister->LoadState().ControlMethod, fallback);
    }
    LevelRun r(ControlMethod::GamePad);
    // Plugged in before the settling steps, so the pad is already there when input is first read
    // and no fallback takes place.
    r.In().OnPadAdded(0, "Test Pad");
    r.Steps(kSettleSteps);
    ASSERT_NE(GameCore::ChosenGamePadController, nullptr);
    EXPECT_EQ(GameCore::ChosenGamePadController, r.core->GamePadController);
    EXPECT_TRUE(GameCore::HasGamePad);
    // Stick up (pads report y down).
    r.In().OnPadAxis(0, engine::PadAxis::LeftY, -1.0f);
    r.Steps(1);
    EXPECT_NEAR(r.Aircraft()._desiredDirection, kPi / 2.0f, 1e-5f);
    EXPECT_EQ(GameCore::PersistantState.ControlMethod, ControlMethod::GamePad);
    // Unplugged while playing: the next poll asks the interface to pause, once.
    r.In().OnPadRemoved(0);
    // The pad is polled every tenth frame, so these steps hold two polls; a count of one shows
    // that the second does not ask again.
    r.Steps(20);
    EXPECT_EQ(r.pauseClicks, 1);
    EXPECT_FALSE(GameCore::HasGamePad);
    EXPECT_EQ(GameCore::PersistantState.ControlMethod, ControlMethod::Keyboard);
}

TEST(GameCoreInputTest, GuiBoxesKeepTouchesOffTheSticks) {
    LevelRun r(ControlMethod::Joystick);
    // A control at the top right, canvas rectangle (1600, 900, 200, 100), y up.
    engine::Widget& control = r.canvas.Root().AddChild<engine::Widget>("Control");
    control.Size = engine::Vec2(200.0f, 100.0f);
    // The rectangle's centre less the canvas centre. Its y range of 900 to 1000 is 80 to 180 on
    // the screen, so a touch at y = 150 hits it and one at 250 passes below.
    control.AnchoredPosition = engine::Vec2(1700.0f - 960.0f, 950.0f - 540.0f);
    r.core->GuiBoxes.push_back(&control);
    EXPECT_TRUE(r.core->GuiElementAtPoint(engine::Vec2(1650.0f, 150.0f)));
    EXPECT_TRUE(r.core->GuiElementAtPoint(engine::Vec2(1899.0f, 150.0f)));  // 100 more to the right
    EXPECT_FALSE(r.core->GuiElementAtPoint(engine::Vec2(1650.0f, 250.0f)));
    // Hidden, it covers nothing.
    control.SetActive(false);
    EXPECT_FALSE(r.core->GuiElementAtPoint(engine::Vec2(1650.0f, 150.0f)));
    control.SetActive(true);
    r.In().SetTouchSupported(true);
    r.Steps(kSettleSteps);
    // The point lies right of the area forbidden to this stick, so it is the box that keeps the
    // touch away.
    r.In().OnTouch(2, static_cast<int>(engine::TouchPhase::Began), engine::Vec2(1650.0f, 150.0f));
    r.Steps(1);
    EXPECT_FALSE(r.right->IsPressed());
}

}  // namespace
}  // namespace sortie
