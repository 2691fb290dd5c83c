/*
 * Moves the game between its screens by showing one set of widgets and hiding the others, and
 * carries events between the menus, the game core and the level-end sequence. A run goes from
 * ShowMenu through EnterCampaignSelect and EnterLevelSelect to StartGame; a finished level is
 * handed to SetLevelComplete, advanced by Tick and polled with ReadyForNextLevel, and SetGameOver
 * brings up the end screen. Start has to come first, because it makes sure ActiveSideController
 * points at a panel. Settings and star totals live in the static GameCore::PersistantState, which
 * the toggles and video rewards change in place and then save.
 */
#include "game/hud/GuiHandler.h"

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/CampaignSelect.h"
#include "game/gui/IAircraftMenu.h"
#include "game/gui/IGameEndScreen.h"
#include "game/gui/IPilotPerks.h"
#include "game/gui/IUpgradeMenu.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/RatingPopup.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/DoubleText.h"
#include "game/hud/LevelCompleteController.h"
#include "game/hud/LevelText.h"
#include "game/hud/StarDisplayController.h"
#include "game/hud/Tutorial.h"
#include "game/input/Joystick.h"
#include "game/levels/Level.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/Saturating.h"
#include "game/weapons/SideController.h"

namespace sortie {

namespace {

// The widget must not be null; links that a scene may lack go through ShowIfThere instead.
void Show(engine::Widget* widget, bool shown) {
    widget->SetActive(shown);
}

// Menus that convert to Screen pick this overload, so their own Show and Hide run instead of a
// bare activity flag being set.
void Show(Screen* screen, bool shown) {
    if (shown)
        screen->Show();
    else
        screen->Hide();
}

// The progression screens and the water are there only in a scene that has them.
void ShowIfThere(engine::Widget* widget, bool shown) {
    if (widget != nullptr)
        widget->SetActive(shown);
}

void ShowIfThere(Screen* screen, bool shown) {
    if (screen != nullptr)
        Show(screen, shown);
}

void ShowPanel(SideController* panel, bool shown) {
    panel->Show(shown);
}

void ShowStick(sortie::Joystick* stick, bool shown) {
    stick->Stick().SetActive(shown);
}

}  // namespace

// A control method not listed here, the plain Joystick among them, falls to the panel layout, so a
// new method gets that layout until it is added to the cases.
bool GuiHandler::UsesOpenLayout(ControlMethod method) {
    switch (method) {
        case ControlMethod::LeftJoystick:
        case ControlMethod::GamePad:
        case ControlMethod::MovingJoystick:
        case ControlMethod::Keyboard:
            return true;
        default:
            return false;
    }
}

int GuiHandler::StarsFor(int levelScore, int maxScore) {
    // A NaN ratio (nothing to score) passes neither test.
    const float r = static_cast<float>(levelScore) / static_cast<float>(maxScore);
    // Both limits are exclusive: 50 of 100 gives one star, 51 gives two, 90 still gives two and 91
    // gives three.
    return 1 + (r > 0.5f ? 1 : 0) + (r > 0.9f ? 1 : 0);
}

bool GuiHandler::IsPerfect(int levelScore, int maxScore) {
    const float r = static_cast<float>(levelScore) / static_cast<float>(maxScore);
    // The threshold stands in for equality on floats: 1000 of 1000 passes, while 999 of 1000 does
    // not.
    return r > 0.999f;
}

int GuiHandler::TrackOf(int level) {
    // The second remainder keeps the result in 0 to 2 for negative numbers too: -1 % 3 is -1, and
    // adding 3 gives 2. Level 3 gives 0, which the next line turns into track 3, and level 4 gives
    // track 1.
    const int m = ((level % 3) + 3) % 3;
    return m == 0 ? 3 : m;
}

bool GuiHandler::WantsRating(int level, bool levelComplete, bool appRated) {
    // The first levels to qualify are 10, 15 and 20; level 5 is a multiple of five but fails the
    // lower limit.
    return levelComplete && !appRated && level > 9 && level % 5 == 0;
}

// FitSidePanel, Water and OnStateChanged are not declared in any of the three link lists, so code
// that uses them has to test them first.
void GuiHandler::NeedLinks(LinkCheck& need) const {
    need.For("GuiHandler")
        .Need("GameCore", GameCore)
        .Need("LevelText", LevelText)
        .Need("LevelTextView", LevelTextView)
        .Need("MainMenu", MainMenu)
        .Need("SettingsMenu", SettingsMenu)
        .Need("LevelSelectMenu", LevelSelectMenu)
        .Need("CampaignSelectMenu", CampaignSelectMenu)
        .Need("OpenController", OpenController)
        .Need("PanelController", PanelController)
        .Need("ActiveSideController", ActiveSideController)
        .Need("PauseButton", PauseButton)
        .Need("Joystick", Joystick)
        .Need("LeftJoystick", LeftJoystick)
        .Need("MovingJoystick", MovingJoystick)
        .Need("PauseMenu", PauseMenu)
        .Need("SettingsPauseMenu", SettingsPauseMenu)
        .Need("LevelComplete", LevelComplete)
        .Need("LevelCompleteSequence", LevelCompleteSequence)
        .Need("GameEndController", GameEndController)
        .Need("Tutorial", Tutorial)
        .Need("GoBackText", GoBackText)
        .Need("GameLayer", GameLayer)
        .Need("ScreenLayer", ScreenLayer)
        .Need("PauseScreen", PauseScreen)
        .Need("RatingPopup", RatingPopup);
}

void GuiHandler::NeedProgressLinks(LinkCheck& need) const {
    need.For("GuiHandler")
        .Need("AircraftMenus", AircraftMenus)
        .Need("UpgradeMenu", UpgradeMenu)
        .Need("PilotPerks", PilotPerks);
}

void GuiHandler::NeedMusicLinks(LinkCheck& need) const {
    // The mixer is reached through the music player, so its presence is passed as a bool rather
    // than as a link of its own.
    need.For("GuiHandler")
        .Need("GameMusic1", GameMusic1)
        .Need("GameMusic2", GameMusic2)
        .Need("GameMusic3", GameMusic3)
        .Need("MenuMusic", MenuMusic)
        .Need("BossMusic", BossMusic)
        .Need("Music", music.GetMixer() != nullptr);
}

void GuiHandler::Start() {
    // A second call must do nothing: it would hide the pause views again, even over a paused game.
    if (started)
        return;
    started = true;
    LevelSelectMenu->RefreshView();
    // ShowSideController hides the active panel before it chooses one, so the pointer has to be
    // valid before the first run.
    if (ActiveSideController == nullptr)
        ActiveSideController = PanelController;
    Show(PauseMenu, false);
    Show(PauseScreen, false);
    Show(SettingsPauseMenu, false);
}

void GuiHandler::OnPlayButtonClicked() {
    if (State == GuiState::Main)
        EnterCampaignSelect();
}

void GuiHandler::OnAircraftButtonClicked() {
    if (State == GuiState::Main)
        ShowAircraftMenu(false);
}

void GuiHandler::OnUpgradeButtonClicked() {
    if (State == GuiState::Main)
        ShowSettingsMenu();
}

void GuiHandler::ShowMenu() {
    ShowIfThere(Water, false);
    // State changes before SetMusic and the hiding below, but SetMusic decides by GameCore::State,
    // not by this one.
    State = GuiState::Main;
    SetMusic();
    ShowPanel(OpenController, false);
    ShowPanel(PanelController, false);
    Show(PauseButton, false);
    ShowStick(Joystick, false);
    ShowStick(LeftJoystick, false);
    ShowStick(MovingJoystick, false);
    MainMenu->Show();
    MainMenu->ShowMenu();
    Show(GameLayer, false);
    Show(ScreenLayer, true);
    Show(LevelSelectMenu, false);
    Show(CampaignSelectMenu, false);
    HideAircraftMenus();
    ShowIfThere(UpgradeMenu, false);
    HideEndScreen();
    Show(LevelTextView, false);
    Show(SettingsMenu, false);
}

void GuiHandler::EnterCampaignSelect() {
    State = GuiState::CampaignSelect;
    CampaignSelectMenu->SetDesertStrike(true);
    Show(ScreenLayer, true);
    Show(SettingsMenu, false);
    Show(MainMenu, false);
    HideAircraftMenus();
    Show(LevelSelectMenu, false);
    CampaignSelectMenu->Show();
}

// InitAds and UnlockLevels run before the selector is refreshed, so the list is drawn with any
// newly opened levels. Both also run for the daily mission, which then skips the selector.
void GuiHandler::EnterLevelSelect() {
    InitAds();
    UnlockLevels();
    // Comparing the current track keeps the menu music running without a restart when the player
    // comes here from another menu.
    if (GameCore::PersistantState.MusicEnabled && MenuMusic != nullptr && music.Track() != MenuMusic)
        music.Play(MenuMusic, 1.0f);
    State = GuiState::LevelSelect;
    Show(ScreenLayer, true);
    HideGoBackText();
    StopTutorial();
    Show(MainMenu, false);
    HideAircraftMenus();
    Show(CampaignSelectMenu, false);
    ShowIfThere(UpgradeMenu, false);
    Show(SettingsMenu, false);
    // The daily mission has no level to choose, so it starts level 30 at once. The menus are
    // already hidden by now, and State stays LevelSelect during the run because StartGame does not
    // change it.
    if (GameCore::Campaign == Campaign::DailyMission) {
        StartGame(30, GameMode::Levels);
        return;
    }
    LevelSelectMenu->RefreshView();
    LevelSelectMenu->Show();
    LevelSelectMenu->SelectButton();
}

void GuiHandler::HideEndScreen() {
    Show(GameEndController, false);
    Show(RatingPopup, false);
}

// Sets up the controls, then starts the run in the game core, then clears what is left of the
// previous run. State is left as the caller set it.
void GuiHandler::StartGame(int level, GameMode gameMode) {
    Show(LevelTextView, true);
    Show(MainMenu, false);
    ResetJoystick();
    ShowSideController();
    // Sent after ShowSideController so that the release reaches the panel this run will use, and a
    // fire button held at the end of the last run does not stay pressed.
    ActiveSideController->OnBulletButtonUp();
    Show(PauseButton, true);
    Show(CampaignSelectMenu, false);
    StopTutorial();
    HideGoBackText();
    GameCore->StartGame(level, gameMode);
    Show(LevelComplete, false);
    HideEndScreen();
    Show(GameLayer, true);
    // The selector and its loading screen come down after the core's StartGame has returned, so
    // they are not removed while the run is still being set up.
    LevelSelectMenu->Hide();
    LevelSelectMenu->HideLoadingScreen();
    // Pickups count per run start; SetLevelComplete passes this number on to be added to the
    // rating.
    LevelStars = 0;
}

// Hiding the open layout and the active panel covers both layouts, as the active one is either of
// the two. Call this again after the control method changes, since the choice is made only here.
void GuiHandler::ShowSideController() {
    ShowPanel(OpenController, false);
    ShowPanel(ActiveSideController, false);
    const ControlMethod method = GameCore::PersistantState.ControlMethod;
    ActiveSideController = UsesOpenLayout(method) ? OpenController : PanelController;
    // The panel is fitted while still hidden, so it does not appear at its old size first.
    if (FitSidePanel)
        FitSidePanel(*ActiveSideController, method);
    ShowPanel(ActiveSideController, true);
    // The core keeps its own pointer to the panel; without this line it would go on using the
    // previous layout after a switch.
    GameCore->ActiveSideController = ActiveSideController;
}

void GuiHandler::ResetJoystick() {
    // The member Joystick hides the class name in this scope, so the type has to be written with
    // its namespace. In the same way GameCore-> uses the member pointer, while GameCore:: names
    // the class and its statics.
    sortie::Joystick* stick = nullptr;
    switch (GameCore::PersistantState.ControlMethod) {
        case ControlMethod::Joystick:
            stick = Joystick;
            break;
        case ControlMethod::LeftJoystick:
            stick = LeftJoystick;
            break;
        case ControlMethod::MovingJoystick:
            stick = MovingJoystick;
            break;
        // Methods without an on-screen stick, such as GamePad and Keyboard, leave here with
        // nothing shown. The other sticks are not hidden by this method; ShowMenu and EndGame do
        // that.
        default:
            return;
    }
    ShowStick(stick, true);
    stick->Reset();
}

// Clears the in-game views only. State and the menu layer are untouched, so the caller must switch
// to the next screen itself.
void GuiHandler::EndGame() {
    ShowPanel(ActiveSideController, false);
    Show(PauseButton, false);
    ShowStick(Joystick, false);
    ShowStick(LeftJoystick, false);
    ShowStick(MovingJoystick, false);
    Show(GameLayer, false);
    Show(LevelComplete, false);
    HideEndScreen();
    Show(PauseMenu, false);
    Show(PauseScreen, false);
}

void GuiHandler::ShowAircraftMenu(bool inGame) {
    // The chosen state records the way back: HideAircraftMenu returns to the main menu from
    // Aircraft and to the end screen from AircraftInGame.
    State = inGame ? GuiState::AircraftInGame : GuiState::Aircraft;
    // Every page is refreshed although just the first is shown, so paging onward does not meet old
    // data.
    for (IAircraftMenu* menu : AircraftMenus) menu->UpdateVisuals();
    Show(MainMenu, false);
    HideEndScreen();
    Show(SettingsMenu, false);
    if (!AircraftMenus.empty()) {
        Show(ScreenLayer, true);
        AircraftMenus.front()->Show();
    }
}

void GuiHandler::HideAircraftMenu() {
    // ShowMenu hides the aircraft pages and sets State itself, so nothing else is needed on this
    // path.
    if (State == GuiState::Aircraft) {
        ShowMenu();
        return;
    }
    HideAircraftMenus();
    State = GuiState::LevelSelect;
    GameEndController->Show();
    GameEndController->SetSelectedButton();
}

void GuiHandler::ShowSettingsMenu() {
    // ShowResolutionMenu uses the same state, so State alone cannot tell which of the two views is
    // open.
    State = GuiState::Upgrade;
    Show(MainMenu, false);
    HideAircraftMenus();
    Show(ScreenLayer, true);
    Show(SettingsMenu, true);
    ShowPanel(ActiveSideController, false);
    Show(PauseButton, false);
    Show(SettingsPauseMenu, false);
}

void GuiHandler::ShowResolutionMenu() {
    State = GuiState::Upgrade;
    Show(MainMenu, false);
    HideAircraftMenus();
    Show(SettingsMenu, false);
    ShowPanel(ActiveSideController, false);
    Show(PauseButton, false);
    // The pause menu is shown and initialised before it is told to switch to its resolution view;
    // keep that order, as the last call picks the view that remains.
    SettingsPauseMenu->Show();
    SettingsPauseMenu->Init();
    SettingsPauseMenu->ShowResolutionMenu();
}

void GuiHandler::ShowGameEndAfterUpgrade() {
    // Saving depends on the dirty flag, so leaving the menu without a purchase costs no local or
    // cloud write.
    if (UpgradeMenu != nullptr && UpgradeMenu->IsDirty())
        GameCore->SaveLocalAndCloud();
    // A scene without an upgrade menu gets an unlit button.
    GameEndController->UpdateUpgradeButtonLitStatus(UpgradeMenu != nullptr &&
                                                    UpgradeMenu->CanAffordSomething());
    GameEndController->Show();
    GameEndController->StopXpBar();
    GameEndController->SetSelectedButton();
    Show(PauseButton, false);
}

// Walks up from level 1 and stops once three levels without stars are open. With 1 and 2 starred,
// 3 open and unstarred, and 4 and 5 missing, level 3 counts as the first and 4 and 5 are unlocked.
// Starred levels are passed over without counting.
void GuiHandler::UnlockLevels() {
    int counted = 0;
    for (int level = 1; counted < 3; ++level) {
        const LevelState* state = GameCore::PersistantState.GetLevel(level, GameCore::Campaign);
        if (state == nullptr) {
            UnlockLevel(level);
            ++counted;
        } else if (state->Stars == 0) {
            ++counted;
        }
    }
}

void GuiHandler::UnlockLevel(int levelIndex) {
    // Returning early keeps an existing record, with its stars, from being unlocked anew, and
    // spares the refresh and the save. A fresh campaign passes this test three times and so saves
    // three times.
    if (GameCore::PersistantState.GetLevel(levelIndex, GameCore::Campaign) != nullptr)
        return;
    GameCore::PersistantState.UnlockLevel(levelIndex, GameCore::Campaign);
    LevelSelectMenu->RefreshView();
    GameCore->SaveLocalAndCloud();
}

void GuiHandler::SetCorrectLevel() {
    LevelSelectMenu->SetLevelFromPersistantState();
}

void GuiHandler::Tick() {
    // Null until the first SetLevelComplete; after that the pointer stays set and the sequence
    // goes on being ticked between levels.
    if (_levelCompleteController != nullptr)
        _levelCompleteController->Tick();
}

void GuiHandler::InitAds() {
    GameCore->InitAds();
}

void GuiHandler::UpdateScore(int score) {
    // Writes to the panel in use; the other layout keeps the text it had.
    ActiveSideController->ScoreText->SetText(std::to_string(score));
}

void GuiHandler::NextLevel(const Level& level) {
    if (GameCore::GameMode == GameMode::Levels) {
        Show(LevelTextView, true);
        // The parent is activated too, because an active widget under an inactive parent would
        // still not be seen.
        Show(LevelTextView->Parent(), true);
        LevelText->ShowAndFade(level);
        Show(LevelComplete, false);
    }
    Show(GameEndController, false);
}

// Returns the rating alone, 1 to 3; the pickups in LevelStars go to the sequence but are not part
// of the result.
int GuiHandler::SetLevelComplete(int levelScore, int maxScore, bool dailyBonus) {
    Show(LevelTextView, false);
    // The hint is only set while the aircraft flies on; the level's sequence takes its place.
    HideGoBackText();
    Show(LevelComplete, true);
    _levelCompleteController = LevelCompleteSequence;
    const int stars = StarsFor(levelScore, maxScore);
    if (_levelCompleteController != nullptr) {
        // Set at every level end, since the player may have changed to the other layout, whose
        // counter is somewhere else. The stars read it once they stop falling.
        _levelCompleteController->TargetStarPos = ActiveSideController->TargetStarPos;
        Show(_levelCompleteController->DailyBonus, dailyBonus);
        _levelCompleteController->TriggerStarFall(stars, IsPerfect(levelScore, maxScore), LevelStars);
    }
    return stars;
}

bool GuiHandler::ReadyForNextLevel() const {
    // Without a sequence to wait for, the level is over at once.
    return _levelCompleteController == nullptr || _levelCompleteController->State == EndState::Complete;
}

void GuiHandler::SetGameOver(int score, int highScore, bool levelComplete, int level) {
    music.Stop();
    Show(LevelTextView, false);
    Show(LevelComplete, false);
    ShowPanel(ActiveSideController, false);
    // The end screen is shown before it is filled in and faded; the rating prompt is raised last,
    // so it comes after the screen it belongs to.
    GameEndController->Show();
    GameEndController->SetLevelComplete(levelComplete);
    GameEndController->FadeIn();
    GameEndController->UpdateUpgradeButtonLitStatus(UpgradeMenu != nullptr &&
                                                    UpgradeMenu->CanAffordSomething());
    GameEndController->SetScore(score, highScore);
    Show(PauseButton, false);
    if (WantsRating(level, levelComplete, GameCore::PersistantState.AppRated))
        RatingPopup->Show();
}

void GuiHandler::OnPauseClicked() {
    // Clicks are ignored while the timer is below 0.5, so a quick second click cannot undo the
    // first.
    if (GameCore->PauseTimer < 0.5f)
        return;
    GameCore->PauseGame();
    // GamePaused is read after PauseGame, so the views follow the state the core ended up in
    // rather than assuming the click took effect.
    Show(PauseScreen, GameCore::GamePaused);
    if (GameCore::GamePaused) {
        PauseMenu->Show();
        PauseMenu->ShowPauseMenu();
    } else {
        PauseMenu->Hide();
    }
}

void GuiHandler::StartTutorial() {
    Tutorial->Show();
    Show(LevelTextView, false);
    Tutorial->Play();
}

void GuiHandler::StopTutorial() {
    Tutorial->Hide();
}

bool GuiHandler::TutorialComplete() const {
    return Tutorial->Complete();
}

void GuiHandler::ShowGoBackText(bool shown) {
    Show(GoBackText, shown);
}

// Passes the changed record to each view that displays it. Whoever alters the record must call
// this for the counters to follow.
void GuiHandler::OnPersistantStateChanged(const sortie::PersistantState& state) {
    SettingsMenu->OnPersistantStateChanged(state);
    // Both panels are updated, so the hidden one already has the right count when
    // ShowSideController switches to it.
    for (SideController* panel : {OpenController, PanelController})
        panel->StarDisplayController->SetStars(state.NumStars);
    LevelSelectMenu->OnPersistantStateChanged(state);
    if (UpgradeMenu != nullptr)
        UpgradeMenu->OnPersistantStateChanged(state);
    if (PilotPerks != nullptr)
        PilotPerks->UpdateVisuals();
    if (OnStateChanged)
        OnStateChanged(state);
}

void GuiHandler::SetAircraft(AircraftType type) {
    GameCore->SetAircraft(type);
}

void GuiHandler::PlayMusicForLevel(int n) {
    if (!GameCore::PersistantState.MusicEnabled)
        return;
    const int track = TrackOf(n);
    // Binds to the member clip, so no shared pointer is copied. An unset clip leaves the current
    // music playing.
    const Clip& clip = track == 1 ? GameMusic1 : (track == 2 ? GameMusic2 : GameMusic3);
    if (clip != nullptr)
        music.Play(clip, 0.5f);
}

void GuiHandler::PlayBossMusic() {
    if (GameCore::PersistantState.MusicEnabled && BossMusic != nullptr)
        music.Play(BossMusic, 1.0f);
}

void GuiHandler::SetMusic() {
    if (!GameCore::PersistantState.MusicEnabled) {
        music.Stop();
        return;
    }
    // During play nothing is started here, so menu music does not replace the level track.
    if (GameCore::State != GameState::Playing && MenuMusic != nullptr)
        music.Play(MenuMusic, 1.0f);
}

void GuiHandler::ToggleMusic() {
    GameCore::PersistantState.MusicEnabled = !GameCore::PersistantState.MusicEnabled;
    // Saved before the music is switched; SetMusic then stops the player or starts the menu track
    // according to the new value.
    SaveLocal();
    SetMusic();
}

void GuiHandler::ToggleVibrate() {
    GameCore::PersistantState.VibrateEnabled = !GameCore::PersistantState.VibrateEnabled;
    SaveLocal();
}

void GuiHandler::ToggleSoundFx() {
    GameCore::PersistantState.SoundFxEnabled = !GameCore::PersistantState.SoundFxEnabled;
    SaveLocal();
}

void GuiHandler::ToggleAircraftSound() {
    GameCore::PersistantState.AircraftSoundEnabled = !GameCore::PersistantState.AircraftSoundEnabled;
    SaveLocal();
}

void GuiHandler::ShowRewardedAd20GoldStar() {
    GameCore->ShowRewardedAd("gold");
}

// The id is the string given to ShowRewardedAd. A failed "gold" video pays nothing but still
// reports to the upgrade menu and changes State; "double" is forwarded on failure too, so that the
// sequence can show its own message.
void GuiHandler::OnVideoPlayed(bool success, const std::string& rewardId) {
    if (rewardId == "gold") {
        if (success) {
            sortie::PersistantState& state = GameCore::PersistantState;
            // Saturating addition keeps the total at its limit instead of wrapping: the reward is
            // 50 stars.
            state.NumStars = SaturatingAdd(state.NumStars, 50);
            state.RewardedVideoGoldStarTicks = GameCore->UtcNowTicks();
            state.PlayerStats.AdsWatched = SaturatingAdd(state.PlayerStats.AdsWatched, 1);
            SaveLocal();
        }
        if (UpgradeMenu != nullptr)
            UpgradeMenu->ShowAdResult(success);
        State = GuiState::GoldAdNotify;
    } else if (rewardId == "double" && _levelCompleteController != nullptr) {
        _levelCompleteController->OnVideoPlayed(success);
    }
}

void GuiHandler::HideAircraftMenus() {
    // An empty list is fine here, so scenes without aircraft pages need no check before calling.
    for (IAircraftMenu* menu : AircraftMenus) Show(menu, false);
}

void GuiHandler::SaveLocal() {
    GameCore->SaveLocal();
}

}  // namespace sortie
