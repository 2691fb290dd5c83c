/*
 * Checks the rules that turn touches, mouse, stick and keys into steering, mostly as tables of
 * cases. The position rules run in two window sizes: cases are written in design units and scaled
 * to window pixels, so a limit forgotten in one unit shows up in the smaller window. Input is fed
 * first and becomes visible when BeginStep runs, after which the rule is called. An empty optional
 * means that the device gives no steering, which differs from a heading of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/input/Joystick.h"
#include "game/input/SteeringRules.h"

namespace sortie {
namespace {

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::RectF;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 1.0f / 300.0f;

struct Window {
    int w, h;
};
const Window kWindows[] = {{1920, 1080}, {1280, 720}};

// An input and a right-hand stick in a window of the given size; points are given in design
// units (origin top-left, y down) and fed as window pixels.
struct Screen {
    // Input and canvas must get the same window size, because touches are scaled by the one and
    // the stick's centre comes from the other.
    explicit Screen(Window win) {
        input.SetScreenSize(win.w, win.h);
        input.SetTouchSupported(true);
        canvas.SetScreenSize(win.w, win.h);
        stick = &canvas.Root().AddChild<engine::Image>("Stick");
        stick->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        // The anchor is the bottom left corner and y counts upwards from it, so 830 down from the
        // top becomes 250 up.
        stick->AnchoredPosition = {1620.0f, 1080.0f - 830.0f};  // centre at design (1620, 830)
        stick->Size = {200.0f, 200.0f};
        joystick = &scene.CreateObject("Joystick").AddComponent<Joystick>(*stick, nullptr);
    }
    // Design units to window pixels. What the rules return is in pixels too, so expected points go
    // through here as well.
    Vec2 Px(Vec2 design) const { return design * input.DesignScale(); }
    void Touch(int64_t id, Vec2 design) { input.OnTouch(id, 0, Px(design)); }
    // Events fed since the last step can't be read before this call.
    void Step() { input.BeginStep(); }

    Input input;
    engine::Canvas canvas;
    engine::Scene scene;
    engine::Image* stick = nullptr;
    Joystick* joystick = nullptr;
};

TEST(SteeringRules, WhichTouchMayDriveTheStickInEveryWindowSize) {
    struct Case {
        Vec2 touch;  // design units
        bool forbiddenArea;
        bool accepted;
        const char* why;
    };
    // The forbidden area ends at x = 500, bracketed by 499.5 and 500.5, and counts only when the
    // flag is set. Reach is 0.65 x 1920 = 1248 from the stick's centre: x = 380 is 1620 - 380 =
    // 1240 away and passes, x = 300 is 1320 away and fails.
    const Case cases[] = {
        {{499.5f, 800.0f}, true, false, "in the forbidden area"},
        {{499.5f, 800.0f}, false, true, "the left sticks have no forbidden area"},
        {{500.5f, 800.0f}, true, true, "right of the forbidden area"},
        {{380.0f, 830.0f}, false, true, "1240 from the centre, within 0.65 x 1920"},
        {{300.0f, 830.0f}, false, false, "1320 from the centre, out of reach"},
        {{0.0f, 500.0f}, false, false, "on the window's edge"},
        {{1000.0f, 1080.0f}, false, false, "on the window's bottom edge"},
        {{1000.0f, 200.0f}, false, false, "on a control"},
    };
    // The predicate keeps a reference to the Screen, so it may be used only while that Screen
    // exists. It receives window pixels, hence the conversion of the control's position.
    auto onGui = [](const Screen& s) {
        return [&s](Vec2 p) { return std::fabs(p.x - s.Px({1000.0f, 200.0f}).x) < 1.0f; };
    };
    for (const Window& win : kWindows) {
        for (const Case& c : cases) {
            // A fresh Screen for each case, so no touch carries over.
            Screen s(win);
            s.Touch(1, c.touch);
            s.Step();
            std::optional<Vec2> p =
                ClosestTouchToLastTouch(s.input, *s.joystick, c.forbiddenArea, {}, onGui(s));
            EXPECT_EQ(p.has_value(), c.accepted) << win.w << " wide: " << c.why;
            if (p) {
                // The accepted touch comes back unchanged, in pixels.
                EXPECT_EQ(*p, s.Px(c.touch));
            }
        }
    }
}

TEST(SteeringRules, TheTouchNearestTheLastOneDrivesTheStick) {
    struct Case {
        Vec2 last;
        int chosen;  // index into the touches
    };
    const std::vector<Vec2> touches = {{1000.0f, 500.0f}, {1500.0f, 600.0f}, {700.0f, 900.0f}};
    // All three touches are within reach and right of the forbidden area, so nearness to the last
    // point alone decides. From (900, 500) the first touch is 100 away; from (600, 1000) the third
    // is about 141 away, although the second lies nearest to the stick.
    const Case cases[] = {{{1450.0f, 650.0f}, 1}, {{900.0f, 500.0f}, 0}, {{600.0f, 1000.0f}, 2}};
    for (const Window& win : kWindows) {
        for (const Case& c : cases) {
            Screen s(win);
            for (size_t i = 0; i < touches.size(); ++i) s.Touch(static_cast<int64_t>(i), touches[i]);
            s.Step();
            std::optional<Vec2> p =
                ClosestTouchToLastTouch(s.input, *s.joystick, true, s.Px(c.last), nullptr);
            // ASSERT ends the test here, so the empty optional is not dereferenced below.
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(*p, s.Px(touches[static_cast<size_t>(c.chosen)])) << win.w << " wide";
        }
    }
}

TEST(SteeringRules, MouseOnTheForbiddenAreaOrAControlLeavesTheStickAlone) {
    struct Case {
        float x;
        bool forbiddenArea, onGui, reaches;
    };
    // The mouse has no reach limit: x = 50 is more than 1500 from the stick, where a touch would
    // be refused, and still gets through. Only the forbidden area, when it applies, and the
    // controls hold it back.
    const Case cases[] = {{499.5f, true, false, false},
                          {500.5f, true, false, true},
                          {499.5f, false, false, true},
                          {1200.0f, true, true, false},
                          {50.0f, false, false, true}};
    for (const Window& win : kWindows) {
        for (const Case& c : cases) {
            Screen s(win);
            Vec2 p = s.Px({c.x, 600.0f});
            bool got = MouseReachesJoystick(s.input, p, c.forbiddenArea, [&](Vec2) { return c.onGui; });
            EXPECT_EQ(got, c.reaches) << win.w << " wide, x " << c.x;
        }
    }
}

TEST(SteeringRules, TapToFlyIgnoresTheLeftMarginAndControls) {
    for (const Window& win : kWindows) {
        SCOPED_TRACE(std::to_string(win.w) + " wide");
        {
            Screen s(win);
            // The left margin ends at 190. Touch 1 lies inside it, touch 2 is on a control, and 3
            // and 4 are both usable, so the earlier one wins.
            s.Touch(1, {189.5f, 400.0f});
            s.Touch(2, {700.0f, 300.0f});  // on a control
            s.Touch(3, {190.5f, 500.0f});
            s.Touch(4, {900.0f, 500.0f});
            s.Step();
            auto onGui = [&](Vec2 p) { return p == s.Px({700.0f, 300.0f}); };
            EXPECT_EQ(TapToFlyPoint(s.input, onGui), s.Px({190.5f, 500.0f})) << "the first usable touch";
        }
        {
            // A touch device with no touch does not fall back to the mouse.
            Screen s(win);
            s.input.OnMouseMove(s.Px({800.0f, 400.0f}));
            s.input.OnMouseButton(MouseButton::Left, true);
            s.Step();
            EXPECT_EQ(TapToFlyPoint(s.input, nullptr), std::nullopt);
        }
        struct MouseCase {
            float x;
            bool held, onGui, flies;
        };
        // With touch support off the mouse takes over, but only with the left button held, right
        // of the margin and off the controls.
        const MouseCase mouse[] = {{189.5f, true, false, false},
                                   {190.5f, true, false, true},
                                   {800.0f, false, false, false},
                                   {800.0f, true, true, false}};
        for (const MouseCase& m : mouse) {
            Screen s(win);
            s.input.SetTouchSupported(false);
            s.input.OnMouseMove(s.Px({m.x, 400.0f}));
            s.input.OnMouseButton(MouseButton::Left, m.held);
            s.Step();
            std::optional<Vec2> p = TapToFlyPoint(s.input, [&](Vec2) { return m.onGui; });
            EXPECT_EQ(p.has_value(), m.flies) << "mouse at " << m.x;
            if (p) {
                EXPECT_EQ(*p, s.Px({m.x, 400.0f}));
            }
        }
    }
}

TEST(SteeringRules, StickSteeringHasADeadZoneAndTheReleaseSetting) {
    struct Case {
        float x, y;
        bool release;
        std::optional<float> heading;
    };
    // The current heading, handed back when a released stick is set to steer. It matches no
    // direction in the table, so the two sources can't be confused.
    const float h = 0.7f;
    // The dead zone works on the length of (x, y), not on each axis: (0.07, 0.07) is about 0.099
    // long and counts as released, while 0.11 steers. Inside it the release flag chooses between
    // no steering and the current heading. Angles run counter-clockwise with y up, so (0, -1)
    // gives minus a quarter turn.
    const Case cases[] = {
        {0.0f, 0.0f, false, std::nullopt}, {0.0f, 0.0f, true, h},        {0.07f, 0.07f, false, std::nullopt},
        {0.099f, 0.0f, true, h},           {0.11f, 0.0f, false, 0.0f},   {0.0f, -1.0f, false, -kPi / 2},
        {-1.0f, 0.0f, true, kPi},          {0.5f, 0.5f, false, kPi / 4},
    };
    for (const Case& c : cases) {
        std::optional<float> got = StickSteering(c.x, c.y, h, c.release);
        ASSERT_EQ(got.has_value(), c.heading.has_value()) << c.x << ", " << c.y << " release " << c.release;
        if (got) {
            EXPECT_NEAR(*got, *c.heading, 1e-6f) << c.x << ", " << c.y;
        }
    }
}

TEST(SteeringRules, SteeringKeysCancelInPairs) {
    struct Case {
        std::vector<Key> held;
        int vertical, horizontal;
    };
    // Two keys for the same direction count once, and opposite ones give 0 even across the letter
    // and arrow sets, as with Left and D.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Up}, 1, 0},
        {{Key::W, Key::Up}, 1, 0},
        {{Key::Up, Key::Down}, 0, 0},
        {{Key::W, Key::S}, 0, 0},
        {{Key::S, Key::D}, -1, 1},
        {{Key::Left, Key::D}, 0, 0},
        {{Key::A, Key::Down, Key::Left}, -1, -1},
    };
    for (const Case& c : cases) {
        Input input;
        for (Key k : c.held) input.OnKeyDown(k);
        input.BeginStep();
        SteeringKeys k = ReadSteeringKeys(input);
        EXPECT_EQ(k.Vertical, c.vertical) << c.held.size() << " keys";
        EXPECT_EQ(k.Horizontal, c.horizontal) << c.held.size() << " keys";
    }
}

TEST(SteeringRules, KeyboardTurnsTheShortWayAtSixRadiansPerSecond) {
    struct Case {
        float heading;
        SteeringKeys keys;
        std::optional<float> result;
    };
    // The most one step may turn: 6 / 300 = 0.02 radians.
    const float m = 6.0f * kStep;
    // Keys are given as vertical, horizontal. Keys up and right point to pi/4, about 0.785, so a
    // heading of 1.0 turns back to 0.98. From -2.0 to up-left, 3pi/4, it is about 1.93 clockwise
    // against 4.36 the other way, so it goes to -2.02. With less than 0.02 left, as in the last
    // case, the result is the target itself, so the heading can't swing around it.
    const Case cases[] = {
        {0.0f, {0, 0}, std::nullopt},
        {0.0f, {0, 1}, 0.0f},
        {0.01f, {0, 1}, 0.0f},  // within one step: straight to the keys' direction
        {0.0f, {1, 0}, m},
        {0.0f, {-1, 0}, -m},
        {1.0f, {1, 1}, 1.0f - m},
        {3.1f, {0, -1}, 3.1f + m},    // left, from just below a half turn
        {-3.1f, {0, -1}, -3.1f - m},  // left, from just above minus a half turn: through -pi
        {3.1f, {-1, -1}, 3.1f + m},   // down-left lies a little further counter-clockwise
        {-2.0f, {1, -1}, -2.0f - m},  // up-left: clockwise is shorter, past -pi
        {kPi / 2 - 0.005f, {1, 0}, kPi / 2},
    };
    for (const Case& c : cases) {
        std::optional<float> got = KeyboardSteering(c.heading, c.keys, kStep);
        ASSERT_EQ(got.has_value(), c.result.has_value()) << c.heading;
        if (got) {
            EXPECT_NEAR(*got, *c.result, 1e-5f)
                << c.heading << " keys " << c.keys.Vertical << ", " << c.keys.Horizontal;
        }
    }
}

TEST(SteeringRules, KeyboardAndMouseWeaponPresses) {
    struct Case {
        std::vector<Key> keys;
        std::vector<MouseButton> buttons;
        float wheel;
        KeyboardPresses presses;
    };
    // Each of the four flags has more than one source, and they don't exclude each other: B and
    // Space in one step set two. N and the X1 button belong to none of them.
    const Case cases[] = {
        {{}, {}, 0.0f, {}},
        {{Key::B}, {}, 0.0f, {true, false, false, false}},
        {{}, {MouseButton::Right}, 0.0f, {true, false, false, false}},
        {{Key::Space}, {}, 0.0f, {false, true, false, false}},
        {{}, {MouseButton::Left}, 0.0f, {false, true, false, false}},
        {{Key::LeftShift}, {}, 0.0f, {false, false, true, false}},
        {{Key::RightShift}, {}, 0.0f, {false, false, true, false}},
        {{}, {MouseButton::Middle}, 0.0f, {false, false, true, false}},
        {{Key::LeftAlt}, {}, 0.0f, {false, false, false, true}},
        {{Key::RightAlt}, {}, 0.0f, {false, false, false, true}},
        {{}, {}, -1.0f, {false, false, false, true}},
        {{Key::B, Key::Space}, {}, 0.0f, {true, true, false, false}},
        {{Key::N}, {MouseButton::X1}, 0.0f, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Input input;
        for (Key k : c.keys) input.OnKeyDown(k);
        for (MouseButton b : c.buttons) input.OnMouseButton(b, true);
        if (c.wheel != 0.0f)
            input.OnMouseWheel(c.wheel);
        input.BeginStep();
        EXPECT_EQ(ReadKeyboardPresses(input), c.presses) << "case " << i;
        // Presses count in the step they happen only.
        input.EndStep();
        input.BeginStep();
        // No key or button was released in between, so this proves that holding gives no further
        // press.
        EXPECT_EQ(ReadKeyboardPresses(input), KeyboardPresses{}) << "case " << i << ", held";
    }
}

TEST(SteeringRules, GuiBoxesAreWidenedAsTheControlsNeed) {
    const RectF stickButtons[] = {{100.0f, 100.0f, 100.0f, 60.0f}};
    const RectF controls[] = {{1500.0f, 900.0f, 200.0f, 100.0f}};
    struct Case {
        Vec2 p;
        ControlMethod method;
        bool on;
    };
    // The stick button covers x 100 to 200 and y 100 to 160. Growing it by half from its top left
    // corner gives limits of 250 and 190, where the limits themselves are outside. The control
    // grows only to the right, from 1700 to 1800; its bottom stays at 1000.
    const Case cases[] = {
        {{100.0f, 100.0f}, ControlMethod::LeftJoystick, true},
        {{249.9f, 189.9f}, ControlMethod::LeftJoystick, true},  // half as large again
        {{250.0f, 150.0f}, ControlMethod::LeftJoystick, false},
        {{150.0f, 190.0f}, ControlMethod::MovingJoystick, false},
        {{150.0f, 150.0f}, ControlMethod::MovingJoystick, true},
        {{150.0f, 150.0f}, ControlMethod::Joystick, false},  // only the stick methods use them
        {{150.0f, 150.0f}, ControlMethod::Keyboard, false},
        {{99.9f, 150.0f}, ControlMethod::LeftJoystick, false},
        {{1500.0f, 900.0f}, ControlMethod::TapToFly, true},
        {{1799.9f, 950.0f}, ControlMethod::Joystick, true},  // 100 more to the right
        {{1800.0f, 950.0f}, ControlMethod::Joystick, false},
        {{1600.0f, 1000.0f}, ControlMethod::LeftJoystick, false},
        {{1600.0f, 899.9f}, ControlMethod::GamePad, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuiElementAtPoint(c.p, c.method, stickButtons, controls), c.on)
            << c.p.x << ", " << c.p.y << " " << ToString(c.method);
    }
}

}  // namespace
}  // namespace sortie
