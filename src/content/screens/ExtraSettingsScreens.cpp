/*
 * Creates the three extra settings screens and connects them with the settings menu. One function
 * only builds them and hands each the callback for leaving; the other also adds the buttons that
 * open them. Control goes from the settings to a screen by hiding one and showing the other, and
 * returns through the callback.
 */
#include "content/screens/ExtraSettingsScreens.h"

#include <utility>

#include "content/screens/ComfortLayout.h"
#include "content/screens/ControlsLayout.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/ControlsScreen.h"
#include "game/gui/SettingsMenu.h"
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
    // The first two take copies and the last takes the original, so the move has to stay last.
    screens.Controls->Closed = closed;
    screens.Comfort->Closed = closed;
    screens.Statistics->Closed = std::move(closed);
    return screens;
}

ExtraSettingsScreens AttachExtraSettingsScreens(const ScreenContext& ctx, engine::Widget& layer, SettingsMenu& menu,
                                                PreferencesStore* prefs,
                                                std::function<const PersistantState*()> state) {
    // The callbacks keep this pointer, so the menu must outlive the screens and buttons made here.
    SettingsMenu* settings = &menu;
    ExtraSettingsScreens screens =
        BuildExtraSettingsScreens(ctx, layer, prefs, std::move(state), [settings] { settings->Show(); });
    engine::Widget* panel = menu.Root != nullptr ? menu.Root->FindChild("Panel") : nullptr;
    // Without a panel there is nowhere to put the buttons; the screens are still built and
    // returned, for the caller to show.
    if (panel == nullptr)
        return screens;
    struct Entry {
        const char* Name;
        const char* Key;
        // The common base type lets one loop open three different screens.
        Screen* Target;
        float X;
    };
    // The buttons are 350 wide with centres 360 apart, which leaves 10 between them.
    const Entry entries[] = {{"ControlsButton", "ControlsTitle", screens.Controls, -360.0f},
                             {"ComfortButton", "ComfortTitle", screens.Comfort, 0.0f},
                             {"StatisticsButton", "StatsTitle", screens.Statistics, 360.0f}};
    for (const Entry& e : entries) {
        engine::Button& button =
            kit::MenuButton(ctx, *panel, e.Name, e.Key, engine::Vec2(e.X, -420.0f), engine::Vec2(350.0f, 64.0f));
        button.Navigation = engine::NavigationMode::Automatic;
        // Copied out of the entry, because the table is gone when this function returns and the
        // click comes later.
        Screen* target = e.Target;
        button.OnClick = [settings, target] {
            settings->Hide();
            target->Show();
        };
    }
    return screens;
}

}  // namespace sortie
