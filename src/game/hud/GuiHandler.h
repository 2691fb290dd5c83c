#pragma once
// The interface state machine: which screen shows, the bridge through which the menus start a run
// and the game core reports its end, the in-game controls, the level's title, the level-complete
// sequence, the end screen, unlocking levels, pause, the tutorial and the music.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MusicPlayer.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
struct SoundClip;
class Widget;
}  // namespace engine

struct Level;
struct PersistantState;
class CampaignSelect;
class GameCore;
class IAircraftMenu;
class IGameEndScreen;
class IPilotPerks;
class IUpgradeMenu;
class Joystick;
class LevelCompleteController;
class LevelSelector;
class LevelText;
class LinkCheck;
class MainMenu;
class PauseMenu;
class RatingPopup;
class SettingsMenu;
class SideController;
class Tutorial;

// The single owner of which screen shows; State is the current screen, and the menus check it
// before acting on a button. The scene sets every link NeedLinks declares; the progression
// screens (aircraft pages, upgrade menu, pilot perks) and the music are there only when the scene
// has them.
class GuiHandler : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::SoundClip>;

    sortie::LevelText* LevelText = nullptr;
    // The title's widget and its parent, shown at level start.
    engine::Widget* LevelTextView = nullptr;
    sortie::GameCore* GameCore = nullptr;
    sortie::MainMenu* MainMenu = nullptr;
    // The pages of the aircraft chooser; the first is the one shown.
    std::vector<IAircraftMenu*> AircraftMenus;
    sortie::SettingsMenu* SettingsMenu = nullptr;
    LevelSelector* LevelSelectMenu = nullptr;
    CampaignSelect* CampaignSelectMenu = nullptr;
    // The two side-panel layouts and the one in use (kept in step with the game core's).
    SideController* ActiveSideController = nullptr;
    SideController* OpenController = nullptr;
    SideController* PanelController = nullptr;
    // Sizes the panel just shown for the control method (the scene's layout decides how).
    std::function<void(SideController&, ControlMethod)> FitSidePanel;
    engine::Widget* PauseButton = nullptr;
    sortie::Joystick* Joystick = nullptr;
    sortie::Joystick* LeftJoystick = nullptr;
    sortie::Joystick* MovingJoystick = nullptr;
    // The one in play (pause view first) and the one the settings open (display modes only).
    sortie::PauseMenu* PauseMenu = nullptr;
    sortie::PauseMenu* SettingsPauseMenu = nullptr;
    engine::Widget* LevelComplete = nullptr;
    sortie::LevelCompleteController* LevelCompleteSequence = nullptr;
    IGameEndScreen* GameEndController = nullptr;
    sortie::Tutorial* Tutorial = nullptr;
    // The hint to fly back for enemies left behind.
    engine::Widget* GoBackText = nullptr;
    GuiState State = GuiState::Main;
    // The in-game layer and the menu layer.
    engine::Widget* GameLayer = nullptr;
    engine::Widget* ScreenLayer = nullptr;
    IUpgradeMenu* UpgradeMenu = nullptr;
    IPilotPerks* PilotPerks = nullptr;
    // Dims the game while paused.
    engine::Widget* PauseScreen = nullptr;
    Clip GameMusic1;
    Clip GameMusic2;
    Clip GameMusic3;
    Clip MenuMusic;
    Clip BossMusic;
    // Hidden while the main menu shows.
    engine::Widget* Water = nullptr;
    // The end screen's rating prompt.
    sortie::RatingPopup* RatingPopup = nullptr;
    // Stars picked up during the current level.
    int LevelStars = 0;
    // Told whenever the live record changes, after the screens (star counters outside them).
    std::function<void(const sortie::PersistantState&)> OnStateChanged;

    engine::MusicPlayer& Music() { return music; }

    // Open layout for the keyboard, a pad and the left and moving sticks; panel layout otherwise.
    static bool UsesOpenLayout(ControlMethod method);
    // 1 + (1 if r > 0.5) + (1 if r > 0.9) with r = levelScore / maxScore as floats; a level with
    // nothing to score (0 / 0) earns one star.
    static int StarsFor(int levelScore, int maxScore);
    static bool IsPerfect(int levelScore, int maxScore);
    // The level track of a level number: 1, 2, 3, 1, ...
    static int TrackOf(int level);
    // After a won level whose number is a multiple of 5 above 9, while the game is not rated.
    static bool WantsRating(int level, bool levelComplete, bool appRated);

    // Declares the links every game interface has.
    void NeedLinks(LinkCheck& need) const;
    // The progression screens' and the music's, for a scene that has them.
    void NeedProgressLinks(LinkCheck& need) const;
    void NeedMusicLinks(LinkCheck& need) const;

    // Once, when the scene has linked everything.
    void Start() override;

    // ---- Main-menu buttons; each acts only on the main menu.
    void OnPlayButtonClicked();
    void OnAircraftButtonClicked();
    void OnUpgradeButtonClicked();

    // ---- Screen switches.
    void ShowMenu();
    void EnterCampaignSelect();
    void EnterLevelSelect();
    void StartGame(int level, GameMode gameMode);
    void EndGame();
    void ShowAircraftMenu(bool inGame);
    // Back to the main menu, or to the end screen when opened there.
    void HideAircraftMenu();
    void ShowSettingsMenu();
    void ShowResolutionMenu();
    // Back from the upgrade menu or the perk menu to the end screen.
    void ShowGameEndAfterUpgrade();
    void ShowSideController();
    void ResetJoystick();

    // ---- Levels.
    // Keeps up to three unlocked, unstarred levels of the campaign open.
    void UnlockLevels();
    void UnlockLevel(int levelIndex);
    void SetCorrectLevel();

    // ---- A run.
    void Tick();
    // On every entry to level selection.
    void InitAds();
    void UpdateScore(int score);
    void NextLevel(const Level& level);
    int SetLevelComplete(int levelScore, int maxScore, bool dailyBonus);
    bool ReadyForNextLevel() const;
    void SetGameOver(int score, int highScore, bool levelComplete, int level);
    void OnPauseClicked();
    void StartTutorial();
    void StopTutorial();
    bool TutorialComplete() const;
    void ShowGoBackText(bool shown);
    void HideGoBackText() { ShowGoBackText(false); }

    // ---- The record.
    void OnPersistantStateChanged(const sortie::PersistantState& state);
    void SetAircraft(AircraftType type);

    // ---- Music and settings.
    void PlayMusicForLevel(int n);
    void PlayBossMusic();
    void SetMusic();
    void ToggleMusic();
    void ToggleVibrate();
    void ToggleSoundFx();
    void ToggleAircraftSound();

    // ---- Rewarded videos.
    void ShowRewardedAd20GoldStar();
    void OnVideoPlayed(bool success, const std::string& rewardId);

private:
    void HideAircraftMenus();
    // The end screen and the rating prompt over it go together.
    void HideEndScreen();
    void SaveLocal();

    engine::MusicPlayer music;
    sortie::LevelCompleteController* _levelCompleteController = nullptr;
    bool started = false;
};

}  // namespace sortie
