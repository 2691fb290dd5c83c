#pragma once
// The settings' own sub-screens beyond the game's: controls, sound and comfort, statistics.

#include <functional>

namespace sortie {

namespace engine {
class Widget;
}

class ComfortScreen;
class ControlsScreen;
class PreferencesStore;
class SettingsMenu;
class StatisticsScreen;
struct PersistantState;
struct ScreenContext;

struct ExtraSettingsScreens {
    ControlsScreen* Controls = nullptr;
    ComfortScreen* Comfort = nullptr;
    StatisticsScreen* Statistics = nullptr;
};

// Builds the three, hidden; each calls `closed` when the player leaves it (to show the settings
// again). `state` gives the persistent record when the statistics are shown.
ExtraSettingsScreens BuildExtraSettingsScreens(const ScreenContext& ctx, engine::Widget& layer,
                                               PreferencesStore* prefs,
                                               std::function<const PersistantState*()> state,
                                               std::function<void()> closed);

// Builds the three and puts a button for each on the settings screen, at the foot of its panel:
// the settings make way for the screen, and come back when it is left.
ExtraSettingsScreens AttachExtraSettingsScreens(const ScreenContext& ctx, engine::Widget& layer, SettingsMenu& menu,
                                                PreferencesStore* prefs,
                                                std::function<const PersistantState*()> state);

}  // namespace sortie
