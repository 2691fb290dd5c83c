/*
 * Checks what the settings screen lets through and what it stores. Each test reaches the screen by
 * way of the main menu, acts on its widgets or handlers, and then looks at the live record, the
 * saved one, or both. The screen's mode decides what counts: toggles and the language button work
 * in the normal mode, while the reset confirmation and the open language list hold them back.
 * Language and adverts take another path, through a PreferencesStore that the test hands to the
 * menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/gui/MainMenu.h"
#include "game/gui/OkCancelDialog.h"
#include "game/gui/SettingsMenu.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// The settings screen opened from the main menu.
class Settings : public GuiWorld {
public:
    // The base is built before the menu reference is bound, so screens is ready to be read here.
    // The click then opens the settings, and each test starts with the state at Upgrade.
    explicit Settings(const std::string& name) : GuiWorld(name), menu(*screens.SettingsMenu) {
        screens.MainMenu->UpgradeButton->Click();
    }
    SettingsMenu& menu;
};

TEST(SettingsMenuTest, TogglesActOnlyOnTheSettingsScreenInItsNormalMode) {
    Settings w("toggles");
    ASSERT_EQ(w.gui->State, GuiState::Upgrade);
    ASSERT_TRUE(w.menu.Shown());
    // Switched on by hand so that one click has a known outcome: off in the live record and off in
    // the saved one.
    w.State().MusicEnabled = true;
    w.menu.MusicButton->Click();
    EXPECT_FALSE(w.State().MusicEnabled);
    EXPECT_FALSE(w.Saved().MusicEnabled);
    EXPECT_TRUE(w.menu.MusicDisabled->ActiveSelf());

    w.menu.ResetClicked();
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::ConfirmErase);
    // With the confirmation open, neither these clicks nor the back button may act: music stays
    // off and the screen stays up. HandleCancel below ends the confirmation, so the next part
    // starts in the normal mode.
    for (engine::Button* b :
         {w.menu.MusicButton, w.menu.SoundFxButton, w.menu.VibrateButton, w.menu.AircraftSoundButton})
        b->Click();
    w.menu.BackButtonClicked();
    EXPECT_FALSE(w.State().MusicEnabled);
    EXPECT_TRUE(w.menu.Shown());
    w.menu.HandleCancel();

    // The mode is normal again at this point, so only the interface state separates this click
    // from the first one, which worked.
    w.gui->State = GuiState::Main;
    w.menu.SoundFxButton->Click();
    EXPECT_EQ(w.State().SoundFxEnabled, w.Saved().SoundFxEnabled);
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::Normal);
}

TEST(SettingsMenuTest, TheResetGivesANewPilotAndKeepsStarsAircraftAndLevels) {
    Settings w("reset");
    PilotState& pilot = w.State().PilotState;
    // Every pilot value is moved away from that of a new pilot, so the comparison after the reset
    // cannot hold by chance. The stars and level 7 are set for the opposite reason: they have to
    // survive.
    pilot.Level = 20;
    pilot.UpgradeLevel = 12;
    pilot.HasClusterBombs = true;
    pilot.HasMiniRockets = true;
    w.State().NumStars = 4321;
    w.State().UnlockLevel(7, Campaign::Normal);
    const size_t aircraft = w.State().Aircrafts.size();

    w.menu.ResetClicked();
    ASSERT_TRUE(w.menu.OkCancelDialog->Shown());
    w.menu.OkCancelDialog->OkClicked();
    EXPECT_FALSE(w.menu.OkCancelDialog->Shown());
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::Normal);
    // Read from the saved record, which shows that the reset was stored and not just applied in
    // memory.
    const PersistantState saved = w.Saved();
    EXPECT_EQ(saved.PilotState, PilotState());
    EXPECT_EQ(saved.PilotState.Level, 1);
    EXPECT_FALSE(saved.PilotState.HasClusterBombs);
    EXPECT_FALSE(saved.PilotState.HasMiniRockets);
    EXPECT_EQ(saved.NumStars, 4321);
    EXPECT_EQ(saved.Aircrafts.size(), aircraft);
    EXPECT_NE(saved.GetLevel(7, Campaign::Normal), nullptr);
}

TEST(SettingsMenuTest, EscapeCancelsTheConfirmationThenLeavesTheScreen) {
    Settings w("escape");
    // A level above the starting one would reveal a reset that ran in spite of the Escape. Each
    // Escape undoes one layer: the first the confirmation, the second the screen.
    w.State().PilotState.Level = 5;
    w.menu.ResetClicked();
    w.PressEscape();
    EXPECT_FALSE(w.menu.OkCancelDialog->Shown());
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::Normal);
    EXPECT_TRUE(w.menu.Shown());
    EXPECT_EQ(w.State().PilotState.Level, 5);
    w.PressEscape();
    EXPECT_FALSE(w.menu.Shown());
    EXPECT_EQ(w.gui->State, GuiState::Main);
    EXPECT_TRUE(w.screens.MainMenu->Shown());
}

// The language and the adverts are the player's preferences: saved at once, changed only where
// the other toggles change, and the language's note says it shows from the next start.
TEST(SettingsMenuTest, LanguageAndAdvertsGoIntoThePreferences) {
    Settings w("prefs");
    PreferencesStore store(PreferencesStore::FileIn(w.folder));
    w.menu.Preferences = &store;
    w.menu.RunningLanguage = "en";
    // The constructor has already opened the screen without a store or a running language, so it
    // is shown once more before the widgets are read.
    w.menu.Show();
    // Asserted before the list is indexed, because a shorter one would make the lines below read
    // past its end.
    ASSERT_EQ(w.menu.Languages.size(), 8u);
    const SettingsMenu::LanguageOption& english = w.menu.Languages[0];
    const SettingsMenu::LanguageOption& german = w.menu.Languages[1];
    EXPECT_TRUE(english.Chosen->ActiveSelf());
    EXPECT_FALSE(german.Chosen->ActiveSelf());
    EXPECT_FALSE(w.menu.LanguageNote->ActiveSelf());
    EXPECT_FALSE(w.menu.AdvertsDisabled->ActiveSelf());

    w.menu.LanguageButton->Click();
    // Choosing German also closes the list and returns the screen to its normal mode, which is
    // what lets the adverts click after it count.
    german.Button->Click();
    w.menu.AdvertsButton->Click();
    // A second store loads the same file, so the checks cover what was written to disk and not
    // what the first store remembers.
    PreferencesStore saved(store.File());
    saved.Load();
    EXPECT_EQ(saved.Get().Language, "de");
    EXPECT_FALSE(saved.Get().AdvertsEnabled);
    EXPECT_TRUE(german.Chosen->ActiveSelf());
    EXPECT_FALSE(english.Chosen->ActiveSelf());
    EXPECT_TRUE(w.menu.LanguageNote->ActiveSelf());
    EXPECT_TRUE(w.menu.AdvertsDisabled->ActiveSelf());

    // The list does not open, nor does a choice count, while the reset asks or off the screen.
    w.menu.ResetClicked();
    w.menu.LanguageButton->Click();
    EXPECT_FALSE(w.menu.LanguagePicker->ActiveSelf());
    // Called directly because the list is closed and has no button to press; the handler itself
    // has to refuse the choice.
    w.menu.LanguageClicked("en");
    w.menu.AdvertsButton->Click();
    w.menu.HandleCancel();
    w.gui->State = GuiState::Main;
    w.menu.LanguageButton->Click();
    EXPECT_FALSE(w.menu.LanguagePicker->ActiveSelf());
    w.menu.LanguageClicked("en");
    w.menu.AdvertsButton->Click();
    EXPECT_EQ(store.Get().Language, "de");
    EXPECT_FALSE(store.Get().AdvertsEnabled);
}

// The language button opens the list of every language over the settings; choosing one or Escape
// closes it, and only then does Escape leave the settings.
TEST(SettingsMenuTest, TheLanguageListOpensOverTheSettingsAndCloses) {
    Settings w("language-list");
    PreferencesStore store(PreferencesStore::FileIn(w.folder));
    w.menu.Preferences = &store;
    w.menu.RunningLanguage = "en";
    w.menu.Show();
    std::vector<std::string> codes;
    for (const SettingsMenu::LanguageOption& option : w.menu.Languages) codes.push_back(option.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "it", "pt_BR", "pl", "ru"}));
    ASSERT_FALSE(w.menu.LanguagePicker->ActiveSelf());

    w.menu.LanguageButton->Click();
    EXPECT_TRUE(w.menu.LanguagePicker->ActiveSelf());
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::ChooseLanguage);
    w.menu.MusicButton->Click();
    EXPECT_EQ(w.State().MusicEnabled, w.Saved().MusicEnabled) << "the settings under the list stay put";
    w.PressEscape();
    EXPECT_FALSE(w.menu.LanguagePicker->ActiveSelf());
    EXPECT_TRUE(w.menu.Shown());
    EXPECT_EQ(store.Get().Language, "");

    w.menu.LanguageButton->Click();
    // Index 5 is pt_BR in the order checked above. Exactly one entry may then have its Name and
    // its Chosen mark active, so the loop also catches a mark left on another language.
    w.menu.Languages[5].Button->Click();
    EXPECT_FALSE(w.menu.LanguagePicker->ActiveSelf());
    EXPECT_EQ(w.menu.CurrentMode(), SettingsMenu::Mode::Normal);
    EXPECT_EQ(store.Get().Language, "pt_BR");
    for (const SettingsMenu::LanguageOption& option : w.menu.Languages) {
        EXPECT_EQ(option.Name->ActiveSelf(), option.Code == "pt_BR") << option.Code;
        EXPECT_EQ(option.Chosen->ActiveSelf(), option.Code == "pt_BR") << option.Code;
    }
    EXPECT_TRUE(w.menu.LanguageNote->ActiveSelf());

    w.menu.LanguageButton->Click();
    // The list's own back button is the third way to close it, after Escape and a choice. One
    // Escape is then enough to leave the settings, since no list is left to take it.
    w.menu.LanguagePickerBack->Click();
    EXPECT_FALSE(w.menu.LanguagePicker->ActiveSelf());
    w.PressEscape();
    EXPECT_FALSE(w.menu.Shown());
}

}  // namespace
}  // namespace sortie
