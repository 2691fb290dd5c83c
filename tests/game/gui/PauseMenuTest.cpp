/*
 * Tests the display-mode menu, the timed confirmation of a new mode and the two places that Back
 * leads to. OK applies the chosen mode at once and opens the confirmation; confirming writes the
 * settings file, and letting the time run out restores the earlier mode. Modes stores a resolution
 * and then opens the menu through the settings. Time passes only through calls to Advance, so
 * fifteen seconds take no real waiting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GuiWorld.h"
#include "engine/ui/Image.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/DoubleText.h"
#include "game/persistence/GamePersister.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// 300 steps make one second.
constexpr float kStep = 1.0f / 300.0f;

// The tests use positions in this list as option indices, so reordering it changes what they
// expect.
const std::vector<engine::DisplayMode> kModes{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 144}};

// The settings' display-mode menu open over a stored mode.
class Modes : public GuiWorld {
public:
    Modes(const std::string& name, Resolution stored) : GuiWorld(name, kModes), menu(*screens.SettingsPause) {
        // The stored mode has to be in place before the menu opens, since the highlight is
        // expected to reflect it.
        GameCore::GamePersister->Resolution = stored;
        gui->ShowSettingsMenu();
        gui->ShowResolutionMenu();
    }
    // Returns every highlighted index, not just the first, so two highlighted options at once
    // would be noticed. The result is empty when nothing matches.
    std::vector<int> Highlighted() const {
        std::vector<int> out;
        for (size_t i = 0; i < menu.ResolutionPanel.Options.size(); ++i) {
            if (menu.ResolutionPanel.Options[i]->Highlighted())
                out.push_back(static_cast<int>(i));
        }
        return out;
    }
    PauseMenu& menu;
};

TEST(PauseMenuTest, TheStoredModeIsHighlightedByItsSizeWhenTheRateDiffers) {
    struct Case {
        Resolution Stored;
        std::vector<int> Highlighted;
    };
    // 1920x1080 at 59 still selects option 1, which runs at 60. An unset size and 800x600 are not
    // in the list and highlight nothing.
    const Case cases[] = {{{false, 1920, 1080, 60}, {1}},
                          {{false, 1920, 1080, 59}, {1}},
                          {{true, 2560, 1440, 144}, {2}},
                          {{false, 0, 0, 0}, {}},
                          {{false, 800, 600, 60}, {}}};
    for (const Case& c : cases) {
        Modes w("highlight", c.Stored);
        EXPECT_EQ(w.gui->State, GuiState::Upgrade);
        ASSERT_EQ(w.menu.ResolutionPanel.Options.size(), kModes.size());
        EXPECT_EQ(w.Highlighted(), c.Highlighted)
            << c.Stored.Width << "x" << c.Stored.Height << "@" << c.Stored.RefreshRate;
        // No case selects option 0, so its background must stay fully transparent.
        EXPECT_EQ(w.menu.ResolutionPanel.Options[0]->Bg->Tint.a, 0.0f);
    }
}

TEST(PauseMenuTest, OkWithoutAChoiceDoesNothing) {
    Modes w("none", {});
    // Starts from full screen in a mode other than the first, so applying a default by mistake
    // would show.
    ASSERT_TRUE(w.app.SetDisplayMode(kModes[1], true));
    w.menu.ResolutionOkClicked();
    EXPECT_FALSE(w.menu.VerifyResolution.Shown());
    EXPECT_EQ(w.app.CurrentDisplayMode(), kModes[1]);
    EXPECT_TRUE(w.app.IsFullScreen());
}

TEST(PauseMenuTest, AnUnconfirmedModeRevertsAfterFifteenSecondsAndLeavesTheFileAlone) {
    Modes w("revert", {false, 1280, 720, 60});
    // The mode in use when OK is pressed is what the timeout must bring back: the first mode, in a
    // window.
    ASSERT_TRUE(w.app.SetDisplayMode(kModes[0], false));
    w.menu.ResolutionPanel.SelectOption(*w.menu.ResolutionPanel.Options[2]);
    EXPECT_EQ(w.Highlighted(), std::vector<int>{2});
    w.menu.WindowedButtonPressed();
    EXPECT_FALSE(w.menu.Windowed());
    w.menu.ResolutionOkClicked();
    EXPECT_EQ(w.app.CurrentDisplayMode(), kModes[2]);
    EXPECT_TRUE(w.app.IsFullScreen());
    ASSERT_TRUE(w.menu.VerifyResolution.Shown());
    EXPECT_FALSE(w.menu.ResolutionMenu->ActiveSelf());

    w.menu.Advance(kStep);
    // One step leaves about 14.997 seconds, and the text shows whole seconds rounded down.
    EXPECT_EQ(w.menu.VerifyResolution.CountDownText->Text, "14");
    // With the step above this makes 4498 of the 4500 steps, leaving about 0.007 seconds. The four
    // steps that follow reach 4502, so there are two steps of slack on each side for float
    // rounding.
    for (int i = 1; i < 15 * 300 - 2; ++i) w.menu.Advance(kStep);
    EXPECT_TRUE(w.menu.VerifyResolution.Shown());
    EXPECT_EQ(w.menu.VerifyResolution.CountDownText->Text, "0");
    for (int i = 0; i < 4; ++i) w.menu.Advance(kStep);
    EXPECT_FALSE(w.menu.VerifyResolution.Shown());
    EXPECT_TRUE(w.menu.ResolutionMenu->ActiveSelf());
    EXPECT_EQ(w.app.CurrentDisplayMode(), kModes[0]);
    EXPECT_FALSE(w.app.IsFullScreen());
    EXPECT_FALSE(std::filesystem::exists(w.folder / "settings.vsk"));
}

TEST(PauseMenuTest, ConfirmingKeepsTheModeAndWritesTheSettingsFile) {
    Modes w("confirm", {true, 1280, 720, 60});
    w.menu.ResolutionPanel.Options[1]->OnClicked();
    w.menu.ResolutionOkClicked();
    w.menu.Advance(kStep);
    w.menu.CloseVerifyWindow();
    EXPECT_FALSE(w.menu.VerifyResolution.Shown());
    EXPECT_EQ(w.app.CurrentDisplayMode(), kModes[1]);
    EXPECT_FALSE(w.app.IsFullScreen());
    // Read back through the persister, so this checks the written file and not only the mode in
    // use.
    const Resolution saved = *GameCore::GamePersister->LoadResolution();
    EXPECT_EQ(saved.Width, 1920);
    EXPECT_EQ(saved.Height, 1080);
    EXPECT_EQ(saved.RefreshRate, 60);
    EXPECT_TRUE(saved.Windowed);
    // Long after, nothing reverts.
    for (int i = 0; i < 16 * 300; ++i) w.menu.Advance(kStep);
    EXPECT_EQ(w.app.CurrentDisplayMode(), kModes[1]);
}

TEST(PauseMenuTest, BackLeadsToTheSettingsOrToThePauseView) {
    Modes w("back", {});
    w.menu.BackButtonClicked();
    EXPECT_FALSE(w.menu.Shown());
    EXPECT_TRUE(w.screens.SettingsMenu->Shown());

    // This is a separate PauseMenu from the one in the settings. Here Back closes only the
    // resolution menu and shows the pause panel again, while the other instance hides itself.
    PauseMenu& inPlay = *w.screens.Pause;
    inPlay.Show();
    inPlay.ShowResolutionMenu();
    EXPECT_FALSE(inPlay.PausePanel->ActiveSelf());
    inPlay.BackButtonClicked();
    EXPECT_TRUE(inPlay.Shown());
    EXPECT_TRUE(inPlay.PausePanel->ActiveSelf());
    EXPECT_FALSE(inPlay.ResolutionMenu->ActiveSelf());
}

}  // namespace
}  // namespace sortie
