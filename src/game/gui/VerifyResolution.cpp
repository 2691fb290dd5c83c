/*
 * Times the trial of a display mode and keeps the mode to go back to. Reset must come before the
 * first Tick, since CountDown starts at zero and Tick would report the time as up at once.
 */
#include "game/gui/VerifyResolution.h"

#include <string>

#include "engine/ui/Widget.h"
#include "game/hud/DoubleText.h"

namespace sortie {

void VerifyResolution::Reset(int width, int height, int refreshRate, bool windowed) {
    CountDown = kSeconds;
    PreviousResolution = Resolution{windowed, width, height, refreshRate};
}

bool VerifyResolution::Tick(float dt) {
    CountDown -= dt;
    // The cast drops the fraction, so 14.5 shows 14 and the last second shows 0.
    if (CountDownText != nullptr)
        CountDownText->SetText(std::to_string(static_cast<int>(CountDown > 0.0f ? CountDown : 0.0f)));
    return CountDown <= 0.0f;
}

bool VerifyResolution::Shown() const {
    return Root != nullptr && Root->ActiveSelf();
}

void VerifyResolution::SetShown(bool shown) {
    if (Root != nullptr)
        Root->SetActive(shown);
}

}  // namespace sortie
