#include "content/screens/ExtraSettingsScreens.h"

#include <utility>

#include "content/screens/ComfortLayout.h"
#include "content/screens/ControlsLayout.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/ControlsScreen.h"
#include "game/gui/StatisticsScreen.h"

namespace sortie {

ExtraSettingsScreens BuildExtraSettingsScreens(const ScreenContext& ctx, engine::Widget& layer,
                                               PreferencesStore* prefs,
                                               std::function<const PersistantState*()> state,
                                               std::function<void()> closed) {
    ExtraSettingsScreens screens;
    screens.Controls = &BuildControlsScreen(ctx, layer, prefs);
    screens.Comfort = &BuildComfortScreen(ctx, layer, prefs);
    screens.Statistics = &BuildStatisticsScreen(ctx, layer, std::move(state));
    screens.Controls->Closed = closed;
    screens.Comfort->Closed = closed;
    screens.Statistics->Closed = std::move(closed);
    return screens;
}

}  // namespace sortie
