/*
 * Switches the video button between its full and its greyed look, and shows the countdown line
 * only in the greyed one. Enabled records which look was set last; neither method blocks clicks by
 * itself, so that is left to whoever reads the flag.
 */
#include "content/screens/progress/RewardedVideo.h"

#include "engine/ui/Image.h"

namespace sortie {

void RewardedVideo::SetEnabled() {
    if (_buttonImage != nullptr) {
        _buttonImage->Tint = EnabledTint;
        _buttonImage->Alpha = 1.0f;
    }
    if (_countdownText != nullptr)
        _countdownText->SetActive(false);
    Enabled = true;
}

void RewardedVideo::SetDisabled() {
    if (_buttonImage != nullptr) {
        // The grey overwrites the button's own colour, so EnabledTint must already hold that
        // colour for SetEnabled to restore it.
        _buttonImage->Tint = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        _buttonImage->Alpha = 0.4f;
    }
    if (_countdownText != nullptr)
        _countdownText->SetActive(true);
    Enabled = false;
}

}  // namespace sortie
