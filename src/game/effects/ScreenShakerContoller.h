#pragma once
// The camera shake of a heavy explosion: a three-second swell and fade of a wandering offset.

#include "engine/math/Vec.h"

namespace sortie {

class Random;

// A plain object held in the game core's process-wide state. The camera follow ticks it while
// Active and adds CurrentPos to the camera; its y never goes below zero, so the view never dips
// under the unshaken height. The offset shown is the wandering one scaled by the player's shake
// strength; the wandering itself (and its draws from the generator) does not depend on it, so
// the option never changes how a run plays out.
class ScreenShakerContoller {
public:
    static constexpr float kPeakSeconds = 1.5f;
    static constexpr float kLifeSeconds = 3.0f;
    // World units per second that the offset moves toward its target.
    static constexpr float kFollowSpeed = 100.0f;

    engine::Vec3 TargetPos;
    // The scaled offset the camera adds. Set from outside, it is taken as the unscaled offset.
    engine::Vec3 CurrentPos;
    float Life = 0.0f;
    bool Active = false;

    // Starts (or restarts) a shake from zero magnitude.
    void Shake();
    void Reset();
    // One frame of the game clock, new targets drawn from the game's shared generator.
    void Tick();
    void Tick(float dt, Random& rand);
    // `scale` multiplies the offset shown (Accessibility's ShakeScale for the plain Tick).
    void Tick(float dt, Random& rand, float scale);

    float Magnitude() const { return _magnitude; }

private:
    float _magnitude = 0.0f;
    engine::Vec3 unscaled;
    engine::Vec3 shown;
};

}  // namespace sortie
