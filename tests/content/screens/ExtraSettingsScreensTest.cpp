#include <gtest/gtest.h>

#include "../../game/gui/GuiWorld.h"
#include "content/screens/ExtraSettingsScreens.h"
#include "engine/ui/Button.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/ControlsScreen.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/gui/StatisticsScreen.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

// Each button on the settings screen swaps it for its own screen, and leaving that screen (with
// Escape here) brings the settings back, still in the settings' state.
TEST(ExtraSettingsScreensTest, SettingsOpenEachScreenAndGetItBack) {
    testing::GuiWorld w("extra-settings");
    PreferencesStore prefs(PreferencesStore::FileIn(w.folder));
    const ScreenContext ctx{w.eng->GetScene(), w.Input(), w.events.get(), w.art, *w.gui, *w.texts};
    SettingsMenu& menu = *w.screens.SettingsMenu;
    const ExtraSettingsScreens extra = AttachExtraSettingsScreens(
        ctx, *w.screens.ScreenLayer, menu, &prefs, [] { return &GameCore::PersistantState; });
    w.screens.MainMenu->UpgradeButton->Click();
    ASSERT_TRUE(menu.Shown());
    const std::pair<const char*, Screen*> cases[] = {
        {"ControlsButton", extra.Controls}, {"ComfortButton", extra.Comfort}, {"StatisticsButton", extra.Statistics}};
    for (const auto& [name, screen] : cases) {
        SCOPED_TRACE(name);
        auto* button = menu.Root->FindChild("Panel")->FindChild<engine::Button>(name);
        ASSERT_NE(button, nullptr);
        button->Click();
        EXPECT_FALSE(menu.Shown());
        EXPECT_TRUE(screen->Shown());
        w.PressEscape();
        EXPECT_FALSE(screen->Shown());
        EXPECT_TRUE(menu.Shown());
        EXPECT_EQ(w.gui->State, GuiState::Upgrade);
    }
    GameCore::PersistantState.PilotState.Level = 7;
    extra.Statistics->Show();
    EXPECT_EQ(extra.Statistics->Values.back()->Text, "7");
}

}  // namespace
}  // namespace sortie
