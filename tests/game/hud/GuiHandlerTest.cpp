/*
 * Tests how the interface handler moves between screens, passes the record on to them and saves
 * what changed. The main menu, campaign and level screens come from GuiWorld, while the shop,
 * perks, aircraft and end screens are small recorders plugged into the handler's pointers. A test
 * sets the state or the record, calls the handler or clicks a button, and then compares the state,
 * the screens shown, the recorded calls and the saved record. The campaign is static in GameCore,
 * so tests that depend on it choose it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gui/GuiWorld.h"
#include "engine/audio/SoundClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/gui/CampaignSelect.h"
#include "game/gui/IAircraftMenu.h"
#include "game/gui/IGameEndScreen.h"
#include "game/gui/IPilotPerks.h"
#include "game/gui/IUpgradeMenu.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/persistence/PersistantState.h"
#include "game/weapons/SideController.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// The progression screens as the handler sees them, recording what it asked.
class AircraftPage : public IAircraftMenu {
public:
    void UpdateVisuals() override { ++refreshed; }
    int refreshed = 0;
};

// The two flags are answers the tests prepare before calling the handler; the other members hold
// what it passed on. seenStars starts at -1 so that a record never received differs from one with
// no stars.
class Shop : public IUpgradeMenu {
public:
    bool IsDirty() const override { return dirty; }
    bool CanAffordSomething() const override { return affordable; }
    void ShowAdResult(bool success) override { results.push_back(success); }
    void OnPersistantStateChanged(const PersistantState& state) override { seenStars = state.NumStars; }
    bool dirty = false;
    bool affordable = false;
    std::vector<bool> results;
    int seenStars = -1;
};

class Perks : public IPilotPerks {
public:
    void UpdateVisuals() override { ++refreshed; }
    int refreshed = 0;
};

// Counts and scores are kept apart so a test can tell a fresh display, which fades in, from a
// return, which stops the bar and selects a button. Scores start at -1, a value no test passes in.
class EndScreen : public IGameEndScreen {
public:
    void SetLevelComplete(bool won) override { levelComplete = won; }
    void FadeIn() override { ++fades; }
    // The parameter hides the member of the same name, so this-> is needed for the value to reach
    // the field.
    void UpdateUpgradeButtonLitStatus(bool lit) override { this->lit = lit; }
    void SetScore(int s, int h) override {
        score = s;
        highScore = h;
    }
    void SetSelectedButton() override { ++selections; }
    void StopXpBar() override { ++barStops; }
    // All three outputs are written on each call, so the caller never reads an unset flag. All
    // false means that this end screen never asks for a replay, the next level or the way back.
    void TakeFlags(bool& replay, bool& play, bool& goBack) override { replay = play = goBack = false; }
    bool levelComplete = false;
    bool lit = false;
    int fades = 0, score = -1, highScore = -1, selections = 0, barStops = 0;
};

// The world with the progression screens' stand-ins plugged in.
class Gui : public GuiWorld {
public:
    explicit Gui(const std::string& name) : GuiWorld(name) {
        // The list's type is spelled out because the four pointers have different types, and a
        // plain braced list could not deduce a common one.
        for (Screen* s : std::initializer_list<Screen*>{&page, &shop, &perks, &end}) {
            s->Root = &canvas.Root().AddChild<engine::Widget>("Progress");
            s->Hide();
        }
        gui->AircraftMenus = {&page};
        gui->UpgradeMenu = &shop;
        gui->PilotPerks = &perks;
        gui->GameEndController = &end;
        gui->ShowMenu();
    }
    AircraftPage page;
    Shop shop;
    Perks perks;
    EndScreen end;
};

TEST(GuiHandlerTest, MainMenuButtonsActOnlyOnTheMainMenu) {
    Gui w("buttons");
    GuiHandler& gui = *w.gui;
    // The state is set by hand without opening the matching screens, so a refusal must come from
    // the handler's own look at State. Nine states with three clicks each make 27 clicks, none of
    // which may open anything.
    const GuiState others[] = {GuiState::Aircraft,       GuiState::Upgrade,        GuiState::LevelSelect,
                               GuiState::CampaignSelect, GuiState::GoldAdNotify,   GuiState::Credits,
                               GuiState::SignIn,         GuiState::AircraftInGame, GuiState::OldVersion};
    for (GuiState state : others) {
        gui.State = state;
        gui.OnPlayButtonClicked();
        gui.OnAircraftButtonClicked();
        gui.OnUpgradeButtonClicked();
        EXPECT_EQ(gui.State, state) << ToString(state);
    }
    EXPECT_FALSE(w.screens.CampaignSelect->Shown());
    EXPECT_FALSE(w.page.Shown());
    EXPECT_FALSE(w.screens.SettingsMenu->Shown());

    // Each row pairs a click handler, held as a member pointer, with the state and the screen it
    // must lead to.
    struct Case {
        void (GuiHandler::*Click)();
        GuiState After;
        const Screen* Opened;
    };
    const Case cases[] = {
        {&GuiHandler::OnPlayButtonClicked, GuiState::CampaignSelect, w.screens.CampaignSelect},
        {&GuiHandler::OnAircraftButtonClicked, GuiState::Aircraft, &w.page},
        {&GuiHandler::OnUpgradeButtonClicked, GuiState::Upgrade, w.screens.SettingsMenu}};
    for (const Case& c : cases) {
        // Every pass has to start from the main menu; after the previous click the state is
        // another one, and the handler would ignore this click.
        gui.ShowMenu();
        ASSERT_TRUE(w.screens.MainMenu->Shown());
        (gui.*c.Click)();
        EXPECT_EQ(gui.State, c.After);
        EXPECT_TRUE(c.Opened->Shown()) << ToString(c.After);
        EXPECT_FALSE(w.screens.MainMenu->Shown()) << ToString(c.After);
    }
}

TEST(GuiHandlerTest, MenusLeadFromTheMainMenuToALevelAndBack) {
    Gui w("flow");
    GuiHandler& gui = *w.gui;
    EXPECT_EQ(gui.State, GuiState::Main);
    EXPECT_FALSE(gui.GameLayer->ActiveSelf());
    EXPECT_TRUE(gui.ScreenLayer->ActiveSelf());

    w.screens.MainMenu->PlayButton->Click();
    EXPECT_EQ(gui.State, GuiState::CampaignSelect);
    // The desert campaign is always offered.
    EXPECT_TRUE(w.screens.CampaignSelect->DesertStrikeEnabled->ActiveSelf());
    EXPECT_FALSE(w.screens.CampaignSelect->DesertStrikeDisabled->ActiveSelf());

    w.screens.CampaignSelect->EasyButtonPressed();
    EXPECT_EQ(GameCore::Campaign, Campaign::Easy);
    EXPECT_EQ(gui.State, GuiState::LevelSelect);
    EXPECT_TRUE(w.screens.LevelSelector->Shown());
    EXPECT_FALSE(w.screens.CampaignSelect->Shown());
    // Entering unlocks the first three levels and saves them.
    for (int level : {1, 2, 3}) EXPECT_NE(w.Saved().GetLevel(level, Campaign::Easy), nullptr) << level;
    // With nothing stored, three levels without stars are 1, 2 and 3, so level 4 has to stay
    // locked.
    EXPECT_EQ(w.State().GetLevel(4, Campaign::Easy), nullptr);

    w.screens.LevelSelector->BackButtonClicked();
    EXPECT_EQ(gui.State, GuiState::CampaignSelect);
    w.screens.CampaignSelect->BackButtonPressed();
    EXPECT_EQ(gui.State, GuiState::Main);
    EXPECT_TRUE(w.screens.MainMenu->Shown());
    // The back button acts only on its own screen.
    w.screens.CampaignSelect->BackButtonPressed();
    // Both calls arrive while the state is Main, where neither screen is the current one, so the
    // state must not move.
    w.screens.LevelSelector->BackButtonClicked();
    EXPECT_EQ(gui.State, GuiState::Main);
}

TEST(GuiHandlerTest, TheDailyMissionSkipsTheSelectorAndStartsLevelThirty) {
    Gui w("daily");
    w.screens.MainMenu->PlayButton->Click();
    w.screens.CampaignSelect->DailyMissionButtonPressed();
    EXPECT_EQ(GameCore::Campaign, Campaign::DailyMission);
    // The log line is the evidence for the level number; the layer and pause button checked below
    // show only that a run began.
    EXPECT_TRUE(w.Logged("Start level 30"));
    EXPECT_FALSE(w.screens.LevelSelector->Shown());
    EXPECT_TRUE(w.gui->GameLayer->ActiveSelf());
    EXPECT_TRUE(w.gui->PauseButton->ActiveSelf());
}

TEST(GuiHandlerTest, UnlockingKeepsThreeUnstarredLevelsOpen) {
    struct Case {
        std::vector<std::pair<int, int>> Stored;  // level, stars
        std::vector<int> Open;                    // what must be unlocked afterwards
        int FirstLocked;
    };
    // In the second case level 1 has stars and no longer counts, so 2, 3 and 4 make up the three
    // and 5 stays locked. In the third, levels 4, 5 and 6 are already three without stars, so
    // nothing is added and 7 stays locked.
    const Case cases[] = {
        {{}, {1, 2, 3}, 4},
        {{{1, 3}, {2, 0}}, {1, 2, 3, 4}, 5},
        {{{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {6, 0}}, {1, 2, 3, 4, 5, 6}, 7},
    };
    for (const Case& c : cases) {
        Gui w("unlock");
        // UnlockLevels takes no argument, so the campaign has to be chosen before the call. A new
        // world for each case keeps levels opened by one out of the next.
        GameCore::Campaign = Campaign::Normal;
        for (auto [level, stars] : c.Stored) {
            // A locked level has no entry and GetLevel gives null for it, so the level is unlocked
            // before its stars are written.
            w.State().UnlockLevel(level, Campaign::Normal);
            w.State().GetLevel(level, Campaign::Normal)->Stars = stars;
        }
        w.gui->UnlockLevels();
        for (int level : c.Open) EXPECT_NE(w.State().GetLevel(level, Campaign::Normal), nullptr) << level;
        EXPECT_EQ(w.State().GetLevel(c.FirstLocked, Campaign::Normal), nullptr) << c.FirstLocked;
    }
}

TEST(GuiHandlerTest, TheAircraftMenuReturnsWhereItWasOpened) {
    Gui w("aircraft");
    GuiHandler& gui = *w.gui;
    gui.OnAircraftButtonClicked();
    EXPECT_EQ(w.page.refreshed, 1);
    EXPECT_TRUE(w.page.Shown());
    gui.HideAircraftMenu();
    EXPECT_EQ(gui.State, GuiState::Main);
    EXPECT_TRUE(w.screens.MainMenu->Shown());
    EXPECT_FALSE(w.page.Shown());

    // The second half opens the menu from the end screen of a run. The argument true leads to
    // AircraftInGame instead of Aircraft, and closing then returns to the end screen and selects a
    // button there, where the first half returned to the main menu.
    gui.State = GuiState::LevelSelect;
    gui.SetGameOver(500, 900, true, 3);
    gui.ShowAircraftMenu(true);
    EXPECT_EQ(gui.State, GuiState::AircraftInGame);
    EXPECT_FALSE(w.end.Shown());
    gui.HideAircraftMenu();
    EXPECT_EQ(gui.State, GuiState::LevelSelect);
    EXPECT_TRUE(w.end.Shown());
    EXPECT_FALSE(w.screens.MainMenu->Shown());
    EXPECT_EQ(w.end.selections, 1);
}

TEST(GuiHandlerTest, TheEndScreenShowsTheRunAndComesBackFromTheShop) {
    Gui w("end");
    GuiHandler& gui = *w.gui;
    w.shop.affordable = true;
    gui.SetGameOver(1200, 3400, true, 7);
    EXPECT_TRUE(w.end.Shown());
    EXPECT_TRUE(w.end.levelComplete);
    EXPECT_EQ(w.end.fades, 1);
    EXPECT_TRUE(w.end.lit);
    EXPECT_EQ(w.end.score, 1200);
    EXPECT_EQ(w.end.highScore, 3400);
    EXPECT_FALSE(gui.PauseButton->ActiveSelf());

    // Back from the shop: a bought upgrade is saved, the button follows what is affordable.
    w.end.Hide();
    // Changed only in the live record, so finding 77 in the saved one proves that the return from
    // the shop wrote it.
    w.State().NumStars = 77;
    w.shop.dirty = true;
    w.shop.affordable = false;
    gui.ShowGameEndAfterUpgrade();
    EXPECT_TRUE(w.end.Shown());
    EXPECT_FALSE(w.end.lit);
    EXPECT_EQ(w.end.barStops, 1);
    EXPECT_EQ(w.end.selections, 1);
    EXPECT_EQ(w.Saved().NumStars, 77);

    // The counterpart: with the shop not dirty the return saves nothing, so the live record holds
    // 90 while the saved one stays at 77.
    w.State().NumStars = 90;
    w.shop.dirty = false;
    gui.ShowGameEndAfterUpgrade();
    EXPECT_EQ(w.Saved().NumStars, 77);
}

TEST(GuiHandlerTest, TheRatingPromptFollowsCompletedLevelsPastNineInStepsOfFive) {
    struct Case {
        int Level;
        bool Won;
        bool Rated;
        bool Shown;
    };
    // Level 5 is a multiple of five but too low, 11 is high enough but not a multiple, and 0
    // passes the division but not the limit. The two other refusals at level 10 come from a lost
    // run and from an app already rated.
    const Case cases[] = {{10, true, false, true}, {15, true, false, true},  {20, true, false, true},
                          {5, true, false, false}, {11, true, false, false}, {10, false, false, false},
                          {10, true, true, false}, {0, true, false, false}};
    for (const Case& c : cases) {
        // The rule is checked alone first and then through a finished run, so a failure shows
        // whether the decision or the display of the prompt went wrong.
        EXPECT_EQ(GuiHandler::WantsRating(c.Level, c.Won, c.Rated), c.Shown) << c.Level;
        Gui w("rating");
        w.State().AppRated = c.Rated;
        w.gui->SetGameOver(100, 100, c.Won, c.Level);
        EXPECT_EQ(w.screens.Rating->Shown(), c.Shown) << c.Level;
    }
}

TEST(GuiHandlerTest, RecordChangesReachEveryScreen) {
    Gui w("changes");
    w.State().NumStars = 321;
    // The two flags are set to opposite values, so a mark wired to the wrong flag would show. The
    // marks stand for disabled: music off turns its mark on, effects on turns theirs off.
    w.State().MusicEnabled = false;
    w.State().SoundFxEnabled = true;
    w.gui->OnPersistantStateChanged(w.State());
    EXPECT_EQ(w.shop.seenStars, 321);
    EXPECT_EQ(w.perks.refreshed, 1);
    EXPECT_TRUE(w.screens.SettingsMenu->MusicDisabled->ActiveSelf());
    EXPECT_FALSE(w.screens.SettingsMenu->SoundFxDisabled->ActiveSelf());
}

TEST(GuiHandlerTest, TheFreeStarsVideoPaysFiftyAndShowsItsNoticeEitherWay) {
    Gui w("gold");
    w.State().NumStars = 10;
    w.gui->OnVideoPlayed(true, "gold");
    EXPECT_EQ(w.State().NumStars, 60);
    EXPECT_EQ(w.Saved().NumStars, 60);
    EXPECT_EQ(w.State().PlayerStats.AdsWatched, 1);
    EXPECT_EQ(w.gui->State, GuiState::GoldAdNotify);
    // Moved away from the notice so that the second check cannot pass on the state left by the
    // first video. The failed one pays nothing, so the stars stay at 10 + 50 = 60, but the shop is
    // still told of it.
    w.gui->State = GuiState::Upgrade;
    w.gui->OnVideoPlayed(false, "gold");
    EXPECT_EQ(w.State().NumStars, 60);
    EXPECT_EQ(w.gui->State, GuiState::GoldAdNotify);
    EXPECT_EQ(w.shop.results, (std::vector<bool>{true, false}));
}

TEST(GuiHandlerTest, TheSettingsToggleFlipsItsFlagAndSavesIt) {
    Gui w("toggles");
    struct Case {
        void (GuiHandler::*Toggle)();
        // A pointer to the data member lets one loop read the same flag from the live record and
        // from the saved one.
        bool PersistantState::*Flag;
    };
    const Case cases[] = {{&GuiHandler::ToggleMusic, &PersistantState::MusicEnabled},
                          {&GuiHandler::ToggleSoundFx, &PersistantState::SoundFxEnabled},
                          {&GuiHandler::ToggleVibrate, &PersistantState::VibrateEnabled},
                          {&GuiHandler::ToggleAircraftSound, &PersistantState::AircraftSoundEnabled}};
    for (const Case& c : cases) {
        // Taken before the toggle because the test assumes no default; the saved flag must be the
        // opposite of whatever was there.
        const bool before = w.State().*c.Flag;
        (w.gui->*c.Toggle)();
        EXPECT_NE(w.State().*c.Flag, before);
        EXPECT_EQ(w.Saved().*c.Flag, !before);
    }
}

TEST(GuiHandlerTest, ARunShowsTheSidePanelLayoutOfTheControlMethod) {
    Gui w("layout");
    const SideController& open = *w.ui.Open;
    const SideController& panel = *w.ui.Panel;
    struct Case {
        ControlMethod Method;
        const SideController* Shown;
    };
    // Only TapToFly and Joystick use the Panel layout; the four other methods use Open.
    const Case cases[] = {{ControlMethod::Keyboard, &open},     {ControlMethod::GamePad, &open},
                          {ControlMethod::LeftJoystick, &open}, {ControlMethod::MovingJoystick, &open},
                          {ControlMethod::TapToFly, &panel},    {ControlMethod::Joystick, &panel}};
    for (const Case& c : cases) {
        // Set before StartGame, since the layout is checked right after the start. The handler and
        // the core each hold a pointer to the active controller, and both must name the same one.
        w.State().ControlMethod = c.Method;
        w.gui->StartGame(1, GameMode::Levels);
        EXPECT_EQ(w.gui->ActiveSideController, c.Shown) << ToString(c.Method);
        EXPECT_EQ(w.core->ActiveSideController, c.Shown) << ToString(c.Method);
        w.gui->EndGame();
    }
}

TEST(GuiHandlerTest, LevelTracksCycleWithTheLevelNumberAndStayQuietWhenMusicIsOff) {
    Gui w("music");
    // Each call makes an object of its own. The clips are all empty, so a track is recognised by
    // which object it is and not by its sound.
    auto clip = [] { return std::make_shared<const engine::SoundClip>(); };
    w.gui->GameMusic1 = clip();
    w.gui->GameMusic2 = clip();
    w.gui->GameMusic3 = clip();
    w.gui->MenuMusic = clip();
    w.State().MusicEnabled = true;
    // Three tracks serve all levels in turn, so level 4 starts again with the first.
    const std::pair<int, GuiHandler::Clip> cases[] = {
        {1, w.gui->GameMusic1}, {2, w.gui->GameMusic2}, {3, w.gui->GameMusic3}, {4, w.gui->GameMusic1}};
    for (const auto& [level, track] : cases) {
        w.gui->PlayMusicForLevel(level);
        EXPECT_EQ(w.gui->Music().Track(), track) << level;
    }
    w.gui->ShowMenu();
    EXPECT_EQ(w.gui->Music().Track(), w.gui->MenuMusic);
    // With music off the request for level 2 is ignored, and the track stays the menu music chosen
    // just before instead of changing to GameMusic2.
    w.State().MusicEnabled = false;
    w.gui->PlayMusicForLevel(2);
    EXPECT_EQ(w.gui->Music().Track(), w.gui->MenuMusic);
}

}  // namespace
}  // namespace sortie
