/*
 * Checks the rules by which the game changes its control method to suit the device the player
 * uses. ReadDeviceUse reduces one step's input to two flags, steering key and pad stick, and
 * MethodForUse turns such flags into a new method or into nothing when the current one should
 * stay. The two halves are tested apart: the first test writes the flags by hand, the second
 * produces them from raw input events. The last test covers the filter that strips bindings down
 * to the keyboard.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "game/input/ControlSwitch.h"

namespace sortie {
namespace {

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::PadAxis;
using engine::PadButton;

// A method missing from this list goes untested, so a new one has to be added here as well.
constexpr ControlMethod kAll[] = {ControlMethod::TapToFly,          ControlMethod::Joystick,
                                  ControlMethod::InvisibleJoystick, ControlMethod::TapAvoidCollision,
                                  ControlMethod::LeftJoystick,      ControlMethod::MovingJoystick,
                                  ControlMethod::GamePad,           ControlMethod::Keyboard};

TEST(ControlSwitchTest, TheOnScreenMethodsGiveWayToTheKeyboardAndThePad) {
    for (const ControlMethod method : kAll) {
        SCOPED_TRACE(ToString(method));
        // Written as all but two, so a new method counts as an on-screen one until this line says
        // otherwise.
        const bool touch = method != ControlMethod::GamePad && method != ControlMethod::Keyboard;
        EXPECT_EQ(IsTouchMethod(method), touch);
        // With no device in use the answer is empty, meaning keep the current method, whichever it
        // is.
        EXPECT_EQ(MethodForUse(method, {}), std::nullopt);
        // Only on-screen methods give way. A player on the keyboard who moves the stick stays on
        // the keyboard, and the other way round.
        const std::optional<ControlMethod> keyboard =
            touch ? std::optional(ControlMethod::Keyboard) : std::nullopt;
        const std::optional<ControlMethod> pad = touch ? std::optional(ControlMethod::GamePad) : std::nullopt;
        EXPECT_EQ(MethodForUse(method, {.SteeringKey = true}), keyboard);
        EXPECT_EQ(MethodForUse(method, {.PadStick = true}), pad);
        // Both in one step: the keyboard.
        EXPECT_EQ(MethodForUse(method, {.SteeringKey = true, .PadStick = true}), keyboard);
    }
    EXPECT_EQ(PadFallbackMethod(false), ControlMethod::Keyboard);
    EXPECT_EQ(PadFallbackMethod(true), ControlMethod::LeftJoystick);
}

// One step's input after `feed`, read against the bindings.
DeviceUse UseAfter(const ControlBindings& bindings, bool padChosen, const std::function<void(Input&)>& feed) {
    // The pad is added and an empty step run first, so that its arrival is not part of the step
    // being read. The events are fed between two steps and picked up by the next BeginStep; the
    // state is then read while that step is still open.
    Input input;
    input.OnPadAdded(1, "Pad");
    input.BeginStep();
    input.EndStep();
    feed(input);
    input.BeginStep();
    return ReadDeviceUse(input, bindings, padChosen);
}

TEST(ControlSwitchTest, SteeringKeysAndAPadsStickAreWhatCounts) {
    const ControlBindings defaults = ControlBindings::Defaults();
    ControlBindings rebound = defaults;
    // Steering up on Q alone and the right mouse button; bombing on the up arrow.
    ASSERT_EQ(rebound.BindKey(GameAction::SteerUp, 0, KeyInput::OfKey(Key::Q)), BindResult::Done);
    // Both slots of the action are replaced, so the up arrow no longer steers and can stand for "a
    // key bound elsewhere" below. A refused binding would make those cases meaningless, hence the
    // asserts.
    ASSERT_EQ(rebound.BindKey(GameAction::SteerUp, 1, KeyInput::OfMouse(MouseButton::Right)),
              BindResult::Done);
    ASSERT_EQ(rebound.BindKey(GameAction::Bomb, 0, KeyInput::OfKey(Key::Up)), BindResult::Done);
    struct Case {
        const char* Name;
        // A reference, so the bindings must outlive the cases; both sets are locals of the test
        // declared before them.
        const ControlBindings& Bindings;
        bool PadChosen;
        std::function<void(Input&)> Feed;
        DeviceUse Want;
    };
    // A key counts if the bindings in use steer with it, whatever key it is. A mouse button does
    // not count even when bound to steering. On the pad the stick counts at 0.8 but not at 0.15,
    // the D-pad counts like the stick, and neither a button nor a pad that is not chosen counts.
    const Case cases[] = {
        {"nothing", defaults, true, [](Input&) {}, {}},
        {"an arrow", defaults, false, [](Input& i) { i.OnKeyDown(Key::Left); }, {.SteeringKey = true}},
        {"W", defaults, false, [](Input& i) { i.OnKeyDown(Key::W); }, {.SteeringKey = true}},
        {"a weapon key", defaults, true, [](Input& i) { i.OnKeyDown(Key::B); }, {}},
        {"the mouse",
         defaults,
         false,
         [](Input& i) {
             // Moving and clicking are fed together: neither may switch the player to the
             // keyboard.
             i.OnMouseMove({500.0f, 300.0f});
             i.OnMouseButton(MouseButton::Left, true);
         },
         {}},
        {"a rebound key", rebound, false, [](Input& i) { i.OnKeyDown(Key::Q); }, {.SteeringKey = true}},
        {"a key bound elsewhere", rebound, false, [](Input& i) { i.OnKeyDown(Key::Up); }, {}},
        {"a mouse button bound to steer",
         rebound,
         false,
         [](Input& i) { i.OnMouseButton(MouseButton::Right, true); },
         {}},
        {"the stick",
         defaults,
         true,
         [](Input& i) { i.OnPadAxis(1, PadAxis::LeftX, 0.8f); },
         {.PadStick = true}},
        {"the stick in its dead zone",
         defaults,
         true,
         [](Input& i) { i.OnPadAxis(1, PadAxis::LeftY, 0.15f); },
         {}},
        {"the D-pad",
         defaults,
         true,
         [](Input& i) { i.OnPadButton(1, PadButton::DPadDown, true); },
         {.PadStick = true}},
        {"a pad button", defaults, true, [](Input& i) { i.OnPadButton(1, PadButton::A, true); }, {}},
        {"the stick of a pad not chosen",
         defaults,
         false,
         [](Input& i) { i.OnPadAxis(1, PadAxis::LeftX, 1.0f); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DeviceUse use = UseAfter(c.Bindings, c.PadChosen, c.Feed);
        EXPECT_EQ(use.SteeringKey, c.Want.SteeringKey);
        EXPECT_EQ(use.PadStick, c.Want.PadStick);
    }
}

TEST(ControlSwitchTest, KeyboardOnlyDropsTheMouseAndTheWheel) {
    const ControlBindings defaults = ControlBindings::Defaults();
    const ControlBindings keys = KeyboardOnly(defaults);
    for (int a = 0; a < kGameActionCount; ++a) {
        const auto action = static_cast<GameAction>(a);
        for (int slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
            const KeyInput& was = defaults.Keys(action)[static_cast<size_t>(slot)];
            const KeyInput& is = keys.Keys(action)[static_cast<size_t>(slot)];
            // A key keeps its slot and anything else leaves an empty one; keys in later slots do
            // not move up. For example, a mouse button in slot 0 and a key in slot 1 become an
            // empty slot 0 and the same key in slot 1.
            EXPECT_EQ(is, was.Type == KeyInput::Kind::Key ? was : KeyInput{}) << ActionName(action) << slot;
        }
        // The pad's bindings pass through the filter untouched.
        EXPECT_EQ(keys.Pad(action), defaults.Pad(action));
    }
}

}  // namespace
}  // namespace sortie
