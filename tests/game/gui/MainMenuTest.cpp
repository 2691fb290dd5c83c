/*
 * Drives the main menu with simulated mouse input, button clicks and direct calls, then checks the
 * interface state, the dialogs' visibility and the pages opened. The menu's hooks into the
 * background are replaced by lambdas that record or count, so a test reads plain members instead
 * of a running sky. The one hook that asks a question, the number of collidable objects, is
 * answered from a field the test can lower to provoke a refill.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GuiWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/gui/MainMenu.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// The main menu with its background links recorded.
class Menu : public GuiWorld {
public:
    // Canvas and input get the same size, so a rectangle taken from a widget can serve as a mouse
    // position. The lambdas capture this, so the object must stay where it was built.
    explicit Menu(const std::string& name) : GuiWorld(name), menu(*screens.MainMenu) {
        canvas.SetScreenSize(1920, 1080);
        Input().SetScreenSize(1920, 1080);
        // Pixels map to world coordinates unchanged, so a press at (100, 500) is expected as a
        // blast at exactly x 100, y 500.
        menu.ScreenToWorld = [](engine::Vec2 px) { return engine::Vec3(px.x, px.y, 0.0f); };
        menu.ClickExplosion = [this](engine::Vec3 at) { blasts.push_back(at); };
        menu.AddDemoAircraft = [this] { ++added; };
        menu.CollidableCount = [this] { return collidable; };
        menu.ClearWorld = [this] { ++cleared; };
    }
    // The step between press and release lets the world run while the button is down; without it
    // both events would fall into the same step.
    void HoldAt(engine::Vec2 px) {
        Input().OnMouseMove(px);
        Input().OnMouseButton(engine::MouseButton::Left, true);
        Steps(1);
        Input().OnMouseButton(engine::MouseButton::Left, false);
        Steps(1);
    }
    MainMenu& menu;
    std::vector<engine::Vec3> blasts;
    int added = 0;
    int cleared = 0;
    int collidable = 5;
};

TEST(MainMenuTest, APressOnTheBackgroundBlowsItUpButNotOnAButton) {
    Menu w("blast");
    // The privacy link opens its page and leaves the menu up.
    engine::Widget* privacy = w.menu.Root->FindChild("Links/Privacy");
    ASSERT_NE(privacy, nullptr);
    const engine::RectF r = privacy->ScreenRect();
    w.HoldAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    EXPECT_EQ(w.app.OpenedUrls().size(), 1u);
    EXPECT_TRUE(w.blasts.empty());
    w.HoldAt({100.0f, 500.0f});
    ASSERT_EQ(w.blasts.size(), 1u);
    EXPECT_EQ(w.blasts[0].x, 100.0f);
    EXPECT_EQ(w.blasts[0].y, 500.0f);
    // Not while a dialog is up.
    w.menu.CreditsButtonClicked();
    EXPECT_EQ(w.gui->State, GuiState::Credits);
    w.HoldAt({100.0f, 500.0f});
    EXPECT_EQ(w.blasts.size(), 1u);
}

TEST(MainMenuTest, EnteringClearsTheSkyAndAddsTwoAircraftThenKeepsItFilled) {
    Menu w("demo");
    w.gui->ShowMenu();
    EXPECT_EQ(w.cleared, 1);
    EXPECT_EQ(w.added, 2);
    w.Steps(3);
    EXPECT_EQ(w.added, 2);
    // Five collidable objects, the default, led to no additions over three steps. With one left, a
    // single step adds one aircraft, from 2 to 3.
    w.collidable = 1;
    w.Steps(1);
    EXPECT_EQ(w.added, 3);
}

TEST(MainMenuTest, DialogsSetTheirStateAndCloseBackToTheMenu) {
    Menu w("dialogs");
    w.menu.CreditsButton->Click();
    EXPECT_EQ(w.gui->State, GuiState::Credits);
    EXPECT_TRUE(w.menu.CreditsDialog->ActiveSelf());
    w.PressEscape();
    EXPECT_EQ(w.gui->State, GuiState::Main);
    EXPECT_FALSE(w.menu.CreditsDialog->ActiveSelf());
    EXPECT_FALSE(w.app.QuitRequested());

    w.menu.ShowOldVersionDialog();
    EXPECT_EQ(w.gui->State, GuiState::OldVersion);
    // The main-menu buttons wait for the notice to close.
    w.gui->OnPlayButtonClicked();
    EXPECT_EQ(w.gui->State, GuiState::OldVersion);
    w.menu.CloseOldVersionDialog();
    EXPECT_EQ(w.gui->State, GuiState::Main);
    EXPECT_FALSE(w.menu.OldVersionDialog->ActiveSelf());
    EXPECT_FALSE(w.menu.AltServiceButton->ActiveSelf());
    EXPECT_TRUE(w.menu.ExitButton->ActiveSelf());

    w.menu.PrivacyPolicyClicked();
    w.menu.SocialButtonClicked();
    // The whole list is compared, so the pages must have opened in the order of the calls and
    // nothing else may have been opened before them.
    EXPECT_EQ(w.app.OpenedUrls(), (std::vector<std::string>{MainMenu::kPrivacyPage, MainMenu::kSocialPage}));
}

}  // namespace
}  // namespace sortie
