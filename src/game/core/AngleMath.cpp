/*
 * Wraps angles by subtracting whole turns, so DeltaAngle(350, 10) goes from -340 to 20, the short
 * way round.
 */
#include "game/core/AngleMath.h"

#include <algorithm>
#include <cmath>

namespace sortie {

float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace sortie
