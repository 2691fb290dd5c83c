#pragma once
// The screen after a flight: the score paid into experience with level-ups and ranks, the perk
// offer, and the buttons that lead on (menus, replay, next level, upgrades, perks, aircraft,
// leaderboards). Its buttons raise flags that the game core polls.

#include <cstdint>

#include "content/screens/progress/ShopRules.h"
#include "engine/scene/Component.h"
#include "game/gui/IGameEndScreen.h"
#include "game/hud/DoubleText.h"
#include "game/progression/XpBar.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class SoundEmitter;
class Widget;
}  // namespace engine

class GameCore;
class GuiHandler;
class LeaderboardScreen;
class PilotPerks;
class PlayerUpgrader;
class RankHandler;
class Screen;
class UpgradeButton;
class UpgradeMenu;

// Runs the end screen: the transfer tick every 0.1 s, the level-ups and the buttons' flags.
class GameEndController : public engine::Component, public IGameEndScreen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr float kTickSeconds = 0.1f;
    // The replay and play buttons take clicks from the first frame, so their fade starts from
    // this opacity instead of nothing: no control that works is ever invisible.
    static constexpr float kFadeFloor = 0.4f;
    static constexpr float kBurstAboveBar = 160.0f;

    DoubleText ScoreText;
    DoubleText HighScoreText;
    engine::Button* BackButton = nullptr;
    engine::Button* ReplayButton = nullptr;
    engine::Button* UpgradeButton = nullptr;
    engine::Button* PilotButton = nullptr;
    engine::Widget* PilotButtonDisabled = nullptr;
    engine::Button* AircraftButton = nullptr;
    engine::Widget* GameOverText = nullptr;
    engine::Widget* LevelCompleteText = nullptr;
    engine::Button* PlayButton = nullptr;
    engine::Button* LeaderBoardButton = nullptr;
    sortie::UpgradeMenu* UpgradeMenu = nullptr;
    sortie::PilotPerks* PilotPerks = nullptr;
    sortie::UpgradeButton* UpgradeButtonController = nullptr;
    sortie::GuiHandler* GuiHandler = nullptr;
    BurstEffect BuyExplosion;
    // The transfer's counting sound.
    engine::SoundEmitter* ASource = nullptr;
    Screen* RatingPopup = nullptr;
    engine::SoundEmitter* LevelUpSound = nullptr;
    // Shown instead of the bar at the last pilot level.
    engine::Widget* AllMaxed = nullptr;
    sortie::RankHandler* RankHandler = nullptr;
    sortie::PlayerUpgrader* PlayerUpgrader = nullptr;
    sortie::XpBar XpBar;
    // The bar's frame, shown and hidden as one.
    engine::Widget* XpBarRoot = nullptr;
    sortie::GameCore* GameCore = nullptr;
    sortie::LeaderboardScreen* Leaderboards = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    bool GoBack = false;
    bool Replay = false;
    bool Play = false;

    static int32_t TransferSpeedFor(int32_t score);

    // Binds the buttons and hides the menus it opens; called once the links are set.
    void Bind();

    // The rating prompt over the screen goes with it.
    void Hide() override;
    void SetLevelComplete(bool levelComplete) override;
    void FadeIn() override;
    void UpdateUpgradeButtonLitStatus(bool lit) override;
    void SetScore(int score, int highScore) override;
    void SetSelectedButton() override;
    void StopXpBar() override { XpBar.Stop(); }
    void TakeFlags(bool& replay, bool& play, bool& goBack) override;

    void Update() override;
    // One frame of dt seconds.
    void Advance(float dt);

    void PlayerUpgradeComplete();
    void FinishTransfer();

    void BackButtonClicked();
    void ReplayButtonClicked();
    void PlayButtonClicked();
    void UpgradeButtonClicked();
    void PilotPerkButtonClicked();
    void AircraftButtonClicked();
    void LeaderBoardClicked();

    bool TransferringScore() const { return _transferringScore; }
    int32_t ShownScore() const { return _shownScore; }
    int32_t TransferSpeed() const { return _transferSpeed; }

private:
    void TransferScore();
    bool LevelUp();
    void TransferTick();
    void ShowPlayerUpgrade();
    void RefreshScoreText();
    void SetButtonsAlpha(float fade);
    void StopTransferSound();
    int32_t FlightScore() const;
    void SetFlightScore(int32_t score);
    void AddXp(int32_t amount);

    float _scoreTimer = 0.0f;
    int32_t _shownScore = 0;
    bool _levelComplete = false;
    bool _transferringScore = false;
    float _timePassed = 0.0f;
    int32_t _transferSpeed = 100;
};

}  // namespace sortie
