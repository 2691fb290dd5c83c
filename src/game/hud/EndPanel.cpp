/*
 * Fills in the end-of-run panel and holds the player's choice until it is collected. FadeIn clears
 * flags left from an earlier run and makes the panel visible at once, without an animation.
 */
#include "game/hud/EndPanel.h"

#include <string>

#include "engine/ui/Widget.h"
#include "game/gui/MenuInput.h"
#include "services/Localizer.h"

namespace sortie {

void EndPanel::SetLevelComplete(bool levelComplete) {
    Title.SetText(Localizer::GetString(levelComplete ? "LevelComplete" : "GameOver"));
    if (PlayButton != nullptr)
        PlayButton->SetActive(levelComplete);
}

void EndPanel::SetScore(int score, int highScore) {
    ScoreText.SetText(Localizer::GetString("Score") + " " + std::to_string(score) + "   " +
                      Localizer::GetString("HighScore") + " " + std::to_string(highScore));
}

void EndPanel::FadeIn() {
    Replay = Play = GoBack = false;
    if (Root != nullptr)
        Root->SetActive(true);
}

void EndPanel::SetSelectedButton() {
    SelectForPad(Events, DefaultButton);
}

// The flags are copied out before they are cleared, so a press is reported by one call and not
// repeated by the next.
void EndPanel::TakeFlags(bool& replay, bool& play, bool& goBack) {
    replay = Replay;
    play = Play;
    goBack = GoBack;
    Replay = Play = GoBack = false;
}

}  // namespace sortie
