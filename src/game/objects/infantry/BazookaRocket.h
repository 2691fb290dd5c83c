#pragma once
// The rocket of the bazooka rebel (and of the desert helicopter): flies straight with a random
// wobble, bursts on the player, the ground, an object or the water.

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/IProjectile.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Its position is its nose and "SmokePs" the trail at its tail. The collision points lie along
// the body more than 5 units behind the nose, so the rocket's own impact test never finds itself.
class BazookaRocket : public AceObject, public ICollidable, public IProjectile {
public:
    static constexpr float ThisSpeed = 141.0f;
    // Impacts are tested once it has flown clear of whoever fired it.
    static constexpr float kArmSeconds = 0.1f;
    static constexpr int kCraterRadius = 10;
    static constexpr int kWaterRadius = 5;
    static constexpr int kHitMargin = 3;

    engine::SceneObject* SmokePs = nullptr;
    // Degrees; it flies along −(cos Angle, sin Angle).
    double Angle = 0.0;
    float _life = 0.0f;
    // Wobble, degrees per second at most.
    float RandAmount = 0.0f;
    // Its own impacts skip this object.
    AceObject* Owner = nullptr;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::BazookaRocket; }
    using AceObject::Init;
    // Shows and starts the trail; a rocket is never counted among the enemies to destroy.
    void Init();
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;

    // The unit direction of flight for an angle.
    static engine::Vec3 FlightDirection(double angle);
};

}  // namespace sortie
