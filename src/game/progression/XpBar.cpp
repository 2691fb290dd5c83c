/*
 * Moves the fill toward its target frame by frame, placing bar and spark through SetXp; the spark
 * stays on until Stop.
 */
#include "game/progression/XpBar.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace sortie {

void XpBar::SetXp(float fraction) {
    xp = fraction;
    if (Bar != nullptr)
        Bar->Scale = engine::Vec2(std::clamp(fraction, 0.0f, 1.0f), 1.0f);
    // Runs from minus to plus half the width: half full gives 158 - 158 = 0.
    if (Spark != nullptr)
        Spark->AnchoredPosition.x = std::clamp(fraction, 0.0f, 1.0f) * Width - Width * 0.5f;
}

void XpBar::Tick(float dt, bool paused) {
    if (paused || !(xp < targetXp))
        return;
    sparks = true;
    if (Spark != nullptr)
        Spark->SetActive(true);
    SetXp(std::min(xp + dt * kFillPerSecond, targetXp));
}

void XpBar::Stop() {
    sparks = false;
    if (Spark != nullptr)
        Spark->SetActive(false);
}

}  // namespace sortie
