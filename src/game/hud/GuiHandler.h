#pragma once
// The interface's run operations: starting a run, the in-game controls, the score, the level's
// title, the level-complete sequence, the end panel, unlocking levels, pause and music.

#include <functional>
#include <memory>
#include <string>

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
class EndPanel;
class GameCore;
class Joystick;
class LevelCompleteController;
class LevelText;
class SideController;

// The single owner of which screen shows. The menus' screens join it later; until then the end
// panel stands for the end screen.
class GuiHandler : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::SoundClip>;

    sortie::LevelText* LevelText = nullptr;
    // The title's widget and its parent, shown at level start.
    engine::Widget* LevelTextView = nullptr;
    sortie::GameCore* GameCore = nullptr;
    // The two side-panel layouts and the one in use (kept in step with the game core's).
    SideController* OpenController = nullptr;
    SideController* PanelController = nullptr;
    SideController* ActiveSideController = nullptr;
    engine::Widget* PauseButton = nullptr;
    sortie::Joystick* Joystick = nullptr;
    sortie::Joystick* LeftJoystick = nullptr;
    sortie::Joystick* MovingJoystick = nullptr;
    engine::Widget* LevelComplete = nullptr;
    sortie::LevelCompleteController* LevelCompleteSequence = nullptr;
    EndPanel* GameEndController = nullptr;
    GuiState State = GuiState::Main;
    engine::Widget* GameLayer = nullptr;
    engine::Widget* PauseScreen = nullptr;
    // The hint to fly back for enemies left behind.
    engine::Widget* GoBackText = nullptr;
    Clip GameMusic1;
    Clip GameMusic2;
    Clip GameMusic3;
    Clip MenuMusic;
    Clip BossMusic;
    // Stars picked up during the current level.
    int LevelStars = 0;
    // Every star counter that follows the purse.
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

    void StartGame(int level, GameMode gameMode);
    void ShowSideController();
    void ResetJoystick();
    void EndGame();
    void UnlockLevels();
    void UnlockLevel(int levelIndex);
    void Tick();
    void UpdateScore(int score);
    void NextLevel(const Level& level);
    void PlayMusicForLevel(int n);
    void PlayBossMusic();
    void SetMusic();
    int SetLevelComplete(int levelScore, int maxScore, bool dailyBonus);
    bool ReadyForNextLevel() const;
    void OnPersistantStateChanged(const sortie::PersistantState& state);
    void SetGameOver(int score, int highScore, bool levelComplete, int level);
    void OnPauseClicked();
    // On every entry to level selection.
    void InitAds();
    void ShowGoBackText(bool shown);
    void OnVideoPlayed(bool success, const std::string& rewardId);

private:
    engine::MusicPlayer music;
    sortie::LevelCompleteController* _levelCompleteController = nullptr;
};

}  // namespace sortie
