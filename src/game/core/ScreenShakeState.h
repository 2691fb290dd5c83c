#pragma once
// What the camera shake keeps between frames; the shake's motion itself belongs to the effects.

#include "engine/math/Vec.h"

namespace sortie {

// The shake's state as the camera follow reads it: CurrentPos is the offset applied while Active.
struct ScreenShakeState {
    engine::Vec3 TargetPos;
    engine::Vec3 CurrentPos;
    float Magnitude = 0.0f;
    // Seconds since the shake began.
    float Life = 0.0f;
    bool Active = false;
};

}  // namespace sortie
