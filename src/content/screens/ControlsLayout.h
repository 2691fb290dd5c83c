#pragma once
// The controls screen's widgets: one row per game action with its key and pad slots and a reset,
// a message line, "reset all" and back.

namespace sortie {

namespace engine {
class Widget;
}

class ControlsScreen;
class PreferencesStore;
struct ScreenContext;

// Hidden until shown; every button is reachable with the pad's stick (rows up and down, slots
// left and right) and pressed with A.
ControlsScreen& BuildControlsScreen(const ScreenContext& ctx, engine::Widget& layer, PreferencesStore* prefs);

}  // namespace sortie
