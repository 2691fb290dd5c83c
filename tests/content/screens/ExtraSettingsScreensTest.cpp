/*
 * Checks the controls, comfort and statistics screens that AttachExtraSettingsScreens adds to the
 * settings menu. Each test builds a GuiWorld, a preferences store in its folder and a
 * ScreenContext over the world's scene, input, events, art, gui and texts, and then attaches the
 * screens. One test goes from the main menu into each screen and back by clicks and Escape; the
 * other walks the widget trees and compares the buttons with the canvas skin. The pilot's numbers
 * come from the process-wide GameCore::PersistantState, which the screens get through a callback.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../../game/gui/GuiWorld.h"
#include "content/screens/ExtraSettingsScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSkin.h"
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
    const ExtraSettingsScreens extra = AttachExtraSettingsScreens(ctx, *w.screens.ScreenLayer, menu, &prefs,
                                                                  [] { return &GameCore::PersistantState; });
    w.screens.MainMenu->UpgradeButton->Click();
    ASSERT_TRUE(menu.Shown());
    const std::pair<const char*, Screen*> cases[] = {{"ControlsButton", extra.Controls},
                                                     {"ComfortButton", extra.Comfort},
                                                     {"StatisticsButton", extra.Statistics}};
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
    // The loop has already opened the statistics once with the old level, so finding 7 in the last
    // value shows that the texts follow a change made after the screens were built.
    GameCore::PersistantState.PilotState.Level = 7;
    extra.Statistics->Show();
    EXPECT_EQ(extra.Statistics->Values.back()->Text, "7");
}

// The three screens wear the skin like every other menu: each button is the tinted bevel frame
// with the skin's pressed frame, grey when disabled and the shared glow when selected.
TEST(ExtraSettingsScreensTest, EveryButtonWearsTheSkin) {
    testing::GuiWorld w("extra-settings-look");
    PreferencesStore prefs(PreferencesStore::FileIn(w.folder));
    const ScreenContext ctx{w.eng->GetScene(), w.Input(), w.events.get(), w.art, *w.gui, *w.texts};
    const ExtraSettingsScreens extra =
        AttachExtraSettingsScreens(ctx, *w.screens.ScreenLayer, *w.screens.SettingsMenu, &prefs,
                                   [] { return &GameCore::PersistantState; });
    const engine::UiSkin& skin = w.canvas.Skin();
    // Without this check, two null textures would count as equal in the comparisons below.
    ASSERT_NE(skin.Button.Tex, nullptr);
    for (Screen* screen : {static_cast<Screen*>(extra.Controls), static_cast<Screen*>(extra.Comfort),
                           static_cast<Screen*>(extra.Statistics)}) {
        int buttons = 0;
        // A std::function, because the lambda calls itself by name. A failed ASSERT inside leaves
        // just the current call of visit: the remaining siblings are skipped, but the walk goes on
        // in the levels above.
        std::function<void(engine::Widget&)> visit = [&](engine::Widget& parent) {
            for (const auto& child : parent.Children()) {
                if (auto* b = dynamic_cast<engine::Button*>(child.get())) {
                    SCOPED_TRACE(b->Name);
                    ++buttons;
                    ASSERT_TRUE(b->SpriteRef.has_value());
                    EXPECT_EQ(b->SpriteRef->Tex, skin.Button.Tex);
                    ASSERT_TRUE(b->PressedSprite.has_value());
                    EXPECT_EQ(b->PressedSprite->Tex, skin.ButtonPressed.Tex);
                    EXPECT_EQ(b->Slice, skin.ButtonSlice);
                    ASSERT_TRUE(b->DisabledTint.has_value());
                    EXPECT_EQ(*b->DisabledTint, skin.DisabledTint);
                    ASSERT_NE(b->FocusLook().Frame, nullptr);
                    EXPECT_EQ(b->FocusLook().Frame->Tex, skin.Focus.Tex);
                }
                // Children of buttons are walked too, so a button nested at any depth is checked.
                visit(*child);
            }
        };
        visit(*screen->Root);
        // A screen without buttons would otherwise pass with nothing compared.
        EXPECT_GT(buttons, 0);
    }
}

}  // namespace
}  // namespace sortie
