#pragma once
// An on-screen stick as the control-method handlers use it.

#include "engine/math/Vec.h"

namespace sortie {

// Screen points are window pixels as the input reports them (origin top-left, y down); lengths
// are units of the 1920 x 1080 design canvas, so the stick feels the same in every window size.
class IJoystick {
public:
    virtual ~IJoystick();

    // Distance from the stick's centre, design units, truncated.
    virtual int GetDistance(engine::Vec2 screenPoint) const = 0;
    // A finger or the mouse holds the stick at this point.
    virtual void MouseButtonDown(engine::Vec2 screenPoint) = 0;
    virtual void MouseButtonUp() = 0;
    // The heading to steer for, radians, given the current heading in radians.
    virtual float GetAngle(float currentHeading) = 0;
    // Whether the stick was let go since the last call.
    virtual bool IsTapped() = 0;
    virtual void Reset() = 0;
    virtual bool IsPressed() const = 0;
    // Puts the stick's centre at this point.
    virtual void MoveTo(engine::Vec2 screenPoint) = 0;
};

}  // namespace sortie
