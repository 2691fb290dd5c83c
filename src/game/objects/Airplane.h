#pragma once
// The shared flight of every aircraft: roll animation, air speed, steering toward a point and
// the tumbling fall of a shot-down aircraft.

#include <optional>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/objects/AceObject.h"
#include "game/weapons/FireController.h"

namespace sortie {

namespace engine {
class SceneObject;
}

class Chemtrails;

// Base of the player's aircraft, the enemy fighter and the demo pilot. Move computes the roll
// and air speed only; the subclass moves the object with them. Angles are radians unless named
// otherwise.
class Airplane : public AceObject {
public:
    // Degrees per second before the global speed factor.
    static constexpr float TurnRate = 100.0f;

    Airplane();
    ~Airplane() override;

    ObjectKind Kind() const override { return ObjectKind::Airplane; }

    // The smoke trail behind the aircraft.
    sortie::Chemtrails* Chemtrails = nullptr;
    // Muzzle of the gun.
    engine::SceneObject* FirePos = nullptr;
    // Launch point of missiles and rockets.
    engine::SceneObject* MissileFirePos = nullptr;
    // Roll about the long axis: 0 upright flying right, π flipped flying left.
    float xRot = 0.0f;
    // Seconds into the current roll wobble.
    float xRotTick = 0.0f;
    // Heading in the plane.
    float zRot = 0.0f;
    // Angles already applied to the sprite during a fall.
    float _previousZRot = 0.0f;
    float _previousXRot = 0.0f;
    // The roll the aircraft settles to: 0 flying right, π flying left.
    float xRotTarget = 0.0f;
    sortie::RotateState RotateState = sortie::RotateState::Straight;
    // Unit heading while steering; bent by gravity (no longer unit) during a fall.
    engine::Vec3 Direction;
    // +1 flying right, −1 flying left.
    int xDir = 1;
    float AirSpeed = 0.0f;
    // Acceleration factor toward the cruise speed.
    float Throttle = 0.0f;
    // Amplitude of the roll wobble; 0 never wobbles.
    float MaxRotate = 0.0f;
    // The point being steered to, if any.
    std::optional<engine::Vec3> _targetPos;
    // A shove (from an explosion) that decays to 30 % per second.
    engine::Vec3 _tempForce;
    // A forced turning sense; nothing sets it, so steering turns the shorter way.
    std::optional<int> _rotationDirOverride;
    // The gun's cadence.
    FireController _fireController;

    // Roll animation, turn-around and air speed; does not move the object.
    virtual void Move();
    // Degrees per second.
    virtual float GetTurnRate() const;
    virtual float GetSpeed() const { return AirSpeed; }
    // Spins, falls under gravity and moves; below y = −400 the aircraft is removed.
    virtual void TickFall();

    // Turns the heading toward _targetPos by at most GetTurnRate() × dt degrees; clears the
    // target within 5 units of it.
    void MoveTowardsTarget();
};

}  // namespace sortie
