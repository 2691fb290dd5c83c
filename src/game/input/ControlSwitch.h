#pragma once
// Which control method the devices in the player's hands ask for: the on-screen methods give way
// to the keyboard or a pad the moment one of them steers (the last device used wins), and a pad
// that is gone gives way to what the machine has.

#include <optional>

#include "game/core/Enums.h"
#include "services/Preferences.h"

namespace sortie {

namespace engine {
class Input;
}

// Taps, clicks and the three on-screen sticks.
bool IsTouchMethod(ControlMethod method);
// What steers once no pad is left: the left stick on a touch screen, the keyboard on a desktop.
ControlMethod PadFallbackMethod(bool touchScreen);

// What the player did with the keyboard and the pad in one step.
struct DeviceUse {
    // A keyboard key of a steering action went down.
    bool SteeringKey = false;
    // The chosen pad's left stick is out of its dead zone, or its D-pad went down.
    bool PadStick = false;
};
// The pad counts only when one is chosen.
DeviceUse ReadDeviceUse(const engine::Input& input, const ControlBindings& bindings, bool padChosen);

// Under a touch method a steering key asks for the keyboard and a pad's stick for the pad (the
// keyboard first when both come in one step); every other method stays. None: keep it.
std::optional<ControlMethod> MethodForUse(ControlMethod current, DeviceUse use);

// The bindings with their keyboard keys alone: mouse buttons and the wheel taken out.
ControlBindings KeyboardOnly(const ControlBindings& bindings);

}  // namespace sortie
