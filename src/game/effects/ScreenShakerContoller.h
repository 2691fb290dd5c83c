#pragma once
// The camera shake of a heavy explosion: a three-second swell and fade of a wandering offset.

#include "engine/math/Vec.h"

namespace sortie {

class Random;

// A plain object held in the game core's process-wide state. The camera follow ticks it while
// Active and adds CurrentPos to the camera; its y never goes below zero, so the view never dips
// under the unshaken height.
class ScreenShakerContoller {
public:
    static constexpr float kPeakSeconds = 1.5f;
    static constexpr float kLifeSeconds = 3.0f;
    // World units per second that the offset moves toward its target.
    static constexpr float kFollowSpeed = 100.0f;

    engine::Vec3 TargetPos;
    engine::Vec3 CurrentPos;
    float Life = 0.0f;
    bool Active = false;

    // Starts (or restarts) a shake from zero magnitude.
    void Shake();
    void Reset();
    // One frame of the game clock, new targets drawn from the game's shared generator.
    void Tick();
    void Tick(float dt, Random& rand);

    float Magnitude() const { return _magnitude; }

private:
    float _magnitude = 0.0f;
};

}  // namespace sortie
