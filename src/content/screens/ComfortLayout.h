#pragma once
// The widgets of the sound and comfort screen and of the statistics screen.

#include <functional>

namespace sortie {

namespace engine {
class Widget;
}

class ComfortScreen;
class PreferencesStore;
class StatisticsScreen;
struct PersistantState;
struct ScreenContext;

// One row per option: a label, and either a slider beside the value (the volumes, 0-100 % in steps
// of 5, moved by pointer, keys or pad) or a button showing the value that changes it. Hidden
// until shown; reachable with the pad's stick.
ComfortScreen& BuildComfortScreen(const ScreenContext& ctx, engine::Widget& layer, PreferencesStore* prefs);

// A label and a value per statistic, and back. `state` gives the record each time it is shown.
StatisticsScreen& BuildStatisticsScreen(const ScreenContext& ctx, engine::Widget& layer,
                                        std::function<const PersistantState*()> state);

}  // namespace sortie
