#pragma once
// The player's key and pad bindings, and whether the mouse steers, as the game's input handlers
// read them.

#include "services/Preferences.h"

namespace sortie {

// Process-wide, like the rest of the game's running state: the scene copies the preferences'
// bindings in whenever they change, tests set them directly and call Reset afterwards.
struct GameControls {
    static ControlBindings Bindings;
    // Moving the mouse steers the keyboard method.
    static bool MouseSteering;
    static void Reset() {
        Bindings = ControlBindings::Defaults();
        MouseSteering = true;
    }
    static void Apply(const Preferences& prefs) {
        Bindings = prefs.Controls;
        MouseSteering = prefs.MouseSteering;
    }
};

}  // namespace sortie
