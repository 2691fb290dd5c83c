#pragma once
// The plain end-of-run panel: the result, the score and the replay, next-level and back buttons.

#include "game/gui/IGameEndScreen.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Selectable;
class EventSystem;
class Widget;
}  // namespace engine

// The end screen of a scene without the progression screens. Its buttons raise one-shot flags
// that the game core polls while the run has ended.
class EndPanel : public IGameEndScreen {
public:
    DoubleText Title;
    DoubleText ScoreText;
    // The next-level button, offered only after a won level.
    engine::Widget* PlayButton = nullptr;
    // Selected for the pad when the panel returns.
    engine::Selectable* DefaultButton = nullptr;
    engine::EventSystem* Events = nullptr;

    bool Replay = false;
    bool Play = false;
    bool GoBack = false;

    void SetLevelComplete(bool levelComplete) override;
    void SetScore(int score, int highScore) override;
    void FadeIn() override;
    void UpdateUpgradeButtonLitStatus(bool) override {}
    void SetSelectedButton() override;
    void StopXpBar() override {}
    void TakeFlags(bool& replay, bool& play, bool& goBack) override;
};

}  // namespace sortie
