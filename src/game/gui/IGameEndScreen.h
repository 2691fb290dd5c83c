#pragma once
// What the interface handler and the game core ask of the end-of-run screen.

#include "game/gui/Screen.h"

namespace sortie {

// Shown by GuiHandler::SetGameOver; its buttons raise one-shot flags that the game core polls
// (TakeFlags) while the run has ended.
class IGameEndScreen : public Screen {
public:
    virtual void SetLevelComplete(bool levelComplete) = 0;
    virtual void FadeIn() = 0;
    virtual void UpdateUpgradeButtonLitStatus(bool lit) = 0;
    virtual void SetScore(int score, int highScore) = 0;
    // Selects the default button for pad navigation.
    virtual void SetSelectedButton() = 0;
    // Stops the experience bar's spark.
    virtual void StopXpBar() = 0;
    // Reads and clears the replay, next-level and back flags.
    virtual void TakeFlags(bool& replay, bool& play, bool& goBack) = 0;
};

}  // namespace sortie
