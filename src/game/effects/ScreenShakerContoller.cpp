#include "game/effects/ScreenShakerContoller.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/effects/Accessibility.h"
#include "game/effects/EffectClock.h"

namespace sortie {

using engine::Vec3;

namespace {

// Moves by at most maxDelta along the straight line. Written as a blend of the two ends with a
// factor in [0, 1], so a coordinate never leaves the range between them: both y values are never
// negative, hence neither is the result.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist <= maxDelta || dist == 0.0f)
        return target;
    const float t = std::clamp(maxDelta / dist, 0.0f, 1.0f);
    return {current.x + d.x * t, current.y + d.y * t, current.z + d.z * t};
}

}  // namespace

void ScreenShakerContoller::Shake() {
    _magnitude = 0.0f;
    Life = 0.0f;
    Active = true;
}

void ScreenShakerContoller::Reset() {
    Active = false;
    _magnitude = 0.0f;
    Life = 0.0f;
}

void ScreenShakerContoller::Tick() {
    Tick(effects::kStepSeconds, GameCore::Rand);
}

void ScreenShakerContoller::Tick(float dt, Random& rand) {
    Tick(dt, rand, Accessibility::Current.ShakeScale);
}

void ScreenShakerContoller::Tick(float dt, Random& rand, float scale) {
    if (!(CurrentPos == shown))
        unscaled = CurrentPos;
    Life += dt;
    _magnitude = Life < kPeakSeconds ? Life : kLifeSeconds - Life;
    if (Life > kLifeSeconds) {
        Active = false;
        return;
    }
    unscaled = MoveTowards(unscaled, TargetPos, kFollowSpeed * dt);
    CurrentPos = {unscaled.x * scale, unscaled.y * scale, unscaled.z * scale};
    shown = CurrentPos;
    const Vec3 d = unscaled - TargetPos;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        const float u1 = static_cast<float>(rand.NextDouble());
        const float u2 = static_cast<float>(rand.NextDouble());
        TargetPos = {_magnitude * u1 * 6.0f - 3.0f, _magnitude * u2 * 4.0f, 0.0f};
    }
}

}  // namespace sortie
