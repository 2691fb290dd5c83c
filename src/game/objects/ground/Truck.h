#pragma once
// The missile truck: waits until the player is near, then drives and, after a short delay,
// launches the homing missile it carries.

#include "engine/render/Sprite.h"
#include "game/combat/Destructible.h"
#include "game/objects/ground/RoadObject.h"

namespace sortie {

class Missile;

// Children bound in Awake: "MainShape" (body sprite), "BurnPs" (wreck fire, hidden until death)
// and "Missile", the carried missile's object, when the template has one.
class Truck : public RoadObject, public IDestructible {
public:
    // It wakes when the player's x is closer than this.
    static constexpr float kWakeDistance = 700.0f;

    engine::Sprite TruckBodyBurn;
    engine::SceneObject* BurnPs = nullptr;
    // Where the object manager's missile rides on the body, and its tilt there (degrees).
    static constexpr engine::Vec3 kMissileMount{10.5f, 11.5f, -0.1f};
    static constexpr float kMissileTilt = -8.0f;

    // The carried missile: a "Missile" child of the template, else loaded from the object
    // manager's missile template at Init; none when neither has one.
    sortie::Missile* Missile = nullptr;
    bool _firedMissile = false;
    // Seconds until launch once moving: 2 to 5, drawn at creation.
    float _fireDelay = 0.0f;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Truck; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void TickMove();
    void FireMissile();
};

}  // namespace sortie
