#include "engine/time/FrameClock.h"

#include <cmath>

namespace sortie::engine {

namespace {
// 1/60 s is 5 steps even though 300 * (1.0 / 60) is not exactly 5 in binary.
constexpr double kStepTolerance = 1e-6;
}  // namespace

int FrameClock::StepsFor(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0.0) pending += realSeconds * kStepsPerSecond;
    const double due = std::floor(pending + kStepTolerance);
    if (due >= kMaxStepsPerDraw) {
        pending = 0.0;
        return kMaxStepsPerDraw;
    }
    const int steps = static_cast<int>(due);
    pending -= due;
    if (pending < 0.0) pending = 0.0;
    return steps;
}

void FrameClock::OnStep() { ++frameCount; }

}  // namespace sortie::engine
