/*
 * ReadDeviceUse reduces one step of keyboard and pad input to two flags, and MethodForUse turns
 * those and the current method into a switch or no change. Both are free of stored state, so the
 * caller has to apply the method returned.
 */
#include "game/input/ControlSwitch.h"

#include "engine/input/Input.h"
#include "game/input/SteeringRules.h"

namespace sortie {

namespace {

constexpr GameAction kSteering[] = {GameAction::SteerUp, GameAction::SteerDown, GameAction::SteerLeft,
                                    GameAction::SteerRight};
constexpr engine::PadButton kDPad[] = {engine::PadButton::DPadUp, engine::PadButton::DPadDown,
                                       engine::PadButton::DPadLeft, engine::PadButton::DPadRight};

}  // namespace

bool IsTouchMethod(ControlMethod method) {
    switch (method) {
        case ControlMethod::TapToFly:
        case ControlMethod::Joystick:
        case ControlMethod::InvisibleJoystick:
        case ControlMethod::TapAvoidCollision:
        case ControlMethod::LeftJoystick:
        case ControlMethod::MovingJoystick:
            return true;
        case ControlMethod::GamePad:
        case ControlMethod::Keyboard:
            return false;
    }
    // Reached only by a value outside the enumeration, which counts as not touch.
    return false;
}

ControlMethod PadFallbackMethod(bool touchScreen) {
    return touchScreen ? ControlMethod::LeftJoystick : ControlMethod::Keyboard;
}

DeviceUse ReadDeviceUse(const engine::Input& input, const ControlBindings& bindings, bool padChosen) {
    DeviceUse use;
    // Without this filter a mouse button bound to steering could count as a steering key and pull
    // the player off a touch method.
    const ControlBindings keys = KeyboardOnly(bindings);
    for (GameAction action : kSteering)
        use.SteeringKey = use.SteeringKey || keys.PressedOnKeys(input, action);
    if (padChosen) {
        const float x = input.GetPadAxis(engine::Input::kAnyPad, engine::PadAxis::LeftX);
        const float y = input.GetPadAxis(engine::Input::kAnyPad, engine::PadAxis::LeftY);
        // Compares squared lengths, so no root is needed and a diagonal push counts by its full
        // length: 0.6 and 0.8 give 1.0.
        use.PadStick = x * x + y * y > kStickDeadZoneSquared;
        for (engine::PadButton button : kDPad)
            use.PadStick = use.PadStick || input.GetPadButtonDown(engine::Input::kAnyPad, button);
    }
    return use;
}

std::optional<ControlMethod> MethodForUse(ControlMethod current, DeviceUse use) {
    // Keyboard and pad methods are never left here, so a steering key pressed while flying with
    // the pad changes nothing.
    if (!IsTouchMethod(current))
        return std::nullopt;
    if (use.SteeringKey)
        return ControlMethod::Keyboard;
    if (use.PadStick)
        return ControlMethod::GamePad;
    return std::nullopt;
}

ControlBindings KeyboardOnly(const ControlBindings& bindings) {
    ControlBindings keys = bindings;
    for (int a = 0; a < kGameActionCount; ++a) {
        const auto action = static_cast<GameAction>(a);
        for (int slot = 0; slot < ControlBindings::kKeySlots; ++slot) {
            // The kind is read from the original while slots are cleared in the copy, so clearing
            // one slot cannot affect how the later ones are judged.
            const KeyInput::Kind kind = bindings.Keys(action)[static_cast<size_t>(slot)].Type;
            // Pausing keeps a binding whatever happens: a mouse-only pause stays, which no
            // reader of this copy looks at.
            if (kind == KeyInput::Kind::Mouse || kind == KeyInput::Kind::Wheel)
                keys.ClearKey(action, slot);
        }
    }
    return keys;
}

}  // namespace sortie
