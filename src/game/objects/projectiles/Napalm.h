#pragma once
// The napalm canister: tumbles down and bursts into fire where it lands.

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

// Burns everything within 75 units for 50 and cuts a small crater; after a second it can hit the
// aircraft that dropped it.
class Napalm : public AceObject, public IProjectile {
public:
    static constexpr float kSpin = 150.0f;
    static constexpr int kCrater = 15;
    static constexpr int kFireRadius = 75;
    static constexpr int kPower = 10;
    static constexpr int kHitMargin = 3;

    // Velocity, units per second.
    engine::Vec3 Direction;

    ObjectKind Kind() const override { return ObjectKind::Napalm; }
    void Update() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    // The release: upright, moving, power 10, its clock from zero.
    void Fire();

    double Angle() const { return _angle; }
    float LifeTime() const { return _life; }

private:
    double _angle = 0.0;
    float _life = 0.0f;
};

}  // namespace sortie
