#include "game/hud/GuiHandler.h"

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/hud/DoubleText.h"
#include "game/hud/EndPanel.h"
#include "game/hud/LevelCompleteController.h"
#include "game/hud/LevelText.h"
#include "game/hud/StarDisplayController.h"
#include "game/input/Joystick.h"
#include "game/levels/Level.h"
#include "game/persistence/PersistantState.h"
#include "game/weapons/SideController.h"

namespace sortie {

namespace {

void Show(engine::Widget* widget, bool shown) {
    if (widget != nullptr)
        widget->SetActive(shown);
}

void ShowPanel(SideController* panel, bool shown) {
    if (panel != nullptr)
        panel->Show(shown);
}

void ShowStick(sortie::Joystick* stick, bool shown) {
    if (stick != nullptr)
        stick->Stick().SetActive(shown);
}

}  // namespace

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
    return 1 + (r > 0.5f ? 1 : 0) + (r > 0.9f ? 1 : 0);
}

bool GuiHandler::IsPerfect(int levelScore, int maxScore) {
    const float r = static_cast<float>(levelScore) / static_cast<float>(maxScore);
    return r > 0.999f;
}

int GuiHandler::TrackOf(int level) {
    const int m = ((level % 3) + 3) % 3;
    return m == 0 ? 3 : m;
}

void GuiHandler::StartGame(int level, GameMode gameMode) {
    Show(LevelTextView, true);
    ResetJoystick();
    ShowSideController();
    if (ActiveSideController != nullptr)
        ActiveSideController->OnBulletButtonUp();
    Show(PauseButton, true);
    if (GameCore != nullptr)
        GameCore->StartGame(level, gameMode);
    Show(LevelComplete, false);
    if (GameEndController != nullptr)
        GameEndController->Hide();
    Show(GameLayer, true);
    LevelStars = 0;
}

void GuiHandler::ShowSideController() {
    ShowPanel(OpenController, false);
    ShowPanel(ActiveSideController, false);
    ActiveSideController =
        UsesOpenLayout(GameCore::PersistantState.ControlMethod) ? OpenController : PanelController;
    ShowPanel(ActiveSideController, true);
    if (GameCore != nullptr)
        GameCore->ActiveSideController = ActiveSideController;
}

void GuiHandler::ResetJoystick() {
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
        default:
            return;
    }
    if (stick != nullptr) {
        ShowStick(stick, true);
        stick->Reset();
    }
}

void GuiHandler::EndGame() {
    ShowPanel(ActiveSideController, false);
    Show(PauseButton, false);
    ShowStick(Joystick, false);
    ShowStick(LeftJoystick, false);
    ShowStick(MovingJoystick, false);
    Show(GameLayer, false);
    Show(LevelComplete, false);
    if (GameEndController != nullptr)
        GameEndController->Hide();
    Show(PauseScreen, false);
}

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
    if (GameCore::PersistantState.GetLevel(levelIndex, GameCore::Campaign) != nullptr)
        return;
    GameCore::PersistantState.UnlockLevel(levelIndex, GameCore::Campaign);
    if (GameCore != nullptr)
        GameCore->SaveLocalAndCloud();
}

void GuiHandler::Tick() {
    if (_levelCompleteController != nullptr)
        _levelCompleteController->Tick();
}

void GuiHandler::UpdateScore(int score) {
    if (ActiveSideController != nullptr && ActiveSideController->ScoreText != nullptr)
        ActiveSideController->ScoreText->SetText(std::to_string(score));
}

void GuiHandler::NextLevel(const Level& level) {
    if (GameCore::GameMode == GameMode::Levels) {
        Show(LevelTextView, true);
        if (LevelTextView != nullptr)
            Show(LevelTextView->Parent(), true);
        if (LevelText != nullptr)
            LevelText->ShowAndFade(level);
        Show(LevelComplete, false);
    }
    if (GameEndController != nullptr)
        GameEndController->Hide();
}

void GuiHandler::PlayMusicForLevel(int n) {
    if (!GameCore::PersistantState.MusicEnabled)
        return;
    const int track = TrackOf(n);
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
    if (GameCore::State != GameState::Playing && MenuMusic != nullptr)
        music.Play(MenuMusic, 1.0f);
}

int GuiHandler::SetLevelComplete(int levelScore, int maxScore, bool dailyBonus) {
    Show(LevelTextView, false);
    Show(LevelComplete, true);
    _levelCompleteController = LevelCompleteSequence;
    const int stars = StarsFor(levelScore, maxScore);
    if (_levelCompleteController != nullptr) {
        if (ActiveSideController != nullptr && ActiveSideController->TargetStarPos != nullptr)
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

void GuiHandler::OnPersistantStateChanged(const sortie::PersistantState& state) {
    for (SideController* panel : {OpenController, PanelController}) {
        if (panel != nullptr && panel->StarDisplayController != nullptr)
            panel->StarDisplayController->SetStars(state.NumStars);
    }
    if (OnStateChanged)
        OnStateChanged(state);
}

void GuiHandler::SetGameOver(int score, int highScore, bool levelComplete, int) {
    music.Stop();
    Show(LevelTextView, false);
    Show(LevelComplete, false);
    ShowPanel(ActiveSideController, false);
    if (GameEndController != nullptr) {
        GameEndController->SetLevelComplete(levelComplete);
        GameEndController->FadeIn();
        GameEndController->SetScore(score, highScore);
    }
    Show(PauseButton, false);
}

void GuiHandler::OnPauseClicked() {
    if (GameCore == nullptr || GameCore->PauseTimer < 0.5f)
        return;
    GameCore->PauseGame();
    Show(PauseScreen, GameCore::GamePaused);
}

void GuiHandler::InitAds() {
    if (GameCore != nullptr)
        GameCore->InitAds();
}

void GuiHandler::ShowGoBackText(bool shown) {
    Show(GoBackText, shown);
}

void GuiHandler::OnVideoPlayed(bool success, const std::string& rewardId) {
    if (rewardId == "gold") {
        if (success) {
            sortie::PersistantState& state = GameCore::PersistantState;
            state.NumStars += 50;
            if (GameCore != nullptr)
                state.RewardedVideoGoldStarTicks = GameCore->UtcNowTicks();
            state.PlayerStats.AdsWatched += 1;
            if (GameCore != nullptr)
                GameCore->SaveLocal();
        }
        State = GuiState::GoldAdNotify;
    } else if (rewardId == "double" && _levelCompleteController != nullptr) {
        _levelCompleteController->OnVideoPlayed(success);
    }
}

}  // namespace sortie
