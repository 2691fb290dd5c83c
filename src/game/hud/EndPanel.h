#pragma once
// The plain end-of-run panel: the result, the score and the replay, next-level and back buttons.

#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Widget;
}

// Its buttons raise one-shot flags that the game core polls while the run has ended.
class EndPanel {
public:
    engine::Widget* Root = nullptr;
    DoubleText Title;
    DoubleText ScoreText;
    // The next-level button, offered only after a won level.
    engine::Widget* PlayButton = nullptr;

    bool Replay = false;
    bool Play = false;
    bool GoBack = false;

    void SetLevelComplete(bool levelComplete);
    void SetScore(int score, int highScore);
    void FadeIn();
    void Hide();
    bool Shown() const;
    // Reads and clears the three flags.
    void TakeFlags(bool& replay, bool& play, bool& goBack);
};

}  // namespace sortie
