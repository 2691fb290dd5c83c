#pragma once
// The seconds one game step lasts, for the weapons' timers.

#include "engine/time/FrameClock.h"

namespace sortie::weapons {

// The smoothed frame time of the fixed-step clock.
inline constexpr float kStepSeconds = 1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond);

}  // namespace sortie::weapons
