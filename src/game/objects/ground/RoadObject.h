#pragma once
// The shared drive of ground vehicles: along the terrain, back at steep slopes, water and the
// level's ends, tilted to the slope.

#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// The body child "MainShape" is bound in Awake; it tilts to the slope and is what tank and jeep
// hit tests measure from.
class RoadObject : public AceObject, public ICollidable {
public:
    // A vehicle turns where the slope just ahead is steeper than this (degrees).
    static constexpr float kMaxSlope = 80.0f;
    // Driving left it turns below this x; driving right at this distance from the level's end.
    static constexpr float kLeftTurn = 500.0f;
    static constexpr float kRightTurnFromEnd = 800.0f;

    // +1 driving right, −1 driving left.
    float _direction = -1.0f;
    // The slope under the vehicle, degrees (positive where the ground falls to the right).
    float _rotation = 0.0f;
    engine::SceneObject* MainShape = nullptr;
    // Downhill is faster, uphill slower.
    float _speedModifier = 1.0f;
    // Mirror the body when driving right (trucks); tanks keep their drawing direction.
    bool flipShapeWithDirection = false;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::RoadObject; }

    virtual void FlipDirection() { _direction = -_direction; }
    // One frame of driving: turn where needed, move, stick to the ground, tilt.
    void TickMove();
    void AdjustRotation();
    // Driving right with a mirrored body.
    bool Mirrored() const { return flipShapeWithDirection && _direction > 0.0f; }
};

}  // namespace sortie
