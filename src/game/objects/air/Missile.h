#pragma once
// The truck's homing missile: carried until its truck launches it, then turns toward the player
// and strikes whatever it meets once it is clear of its launcher.

#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/IProjectile.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Child bound in Awake unless set: "Smoke", the trail (hidden until launch). Drawn pointing
// left: at Angle 0 it flies toward −x. Collidable, so the player can shoot it down.
class Missile : public AceObject, public ICollidable, public IProjectile {
public:
    static constexpr float ThisSpeed = 141.0f;
    // Degrees per second before the global speed.
    static constexpr float kTurnRate = 45.0f;
    // Seconds after launch before the ground or an object can set it off.
    static constexpr float kArmingTime = 1.0f;
    static constexpr int kPower = 120;
    static constexpr int kHitMargin = 3;

    engine::SceneObject* SmokePs = nullptr;
    // Degrees; it flies along −(cos Angle, sin Angle).
    double Angle = 0.0;
    float Life = 0.0f;

    ObjectKind Kind() const override { return ObjectKind::Missile; }
    void Awake() override;
    void Update() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;

    // Leaves its carrier along the way it points there (the carrier's tilt and its own).
    void Fire();

    // The unit direction of flight.
    engine::Vec3 Heading() const;
    // `angle` turned toward `wanted` the shorter way by at most `step` degrees.
    static double TurnToward(double angle, float wanted, float step);

private:
    void ApplyRotation();
};

}  // namespace sortie
