#pragma once
// The desert tank: the tank's drive and gun, twice the armour, a body that faces the way it
// drives, and half speed once badly damaged.

#include "engine/render/Sprite.h"
#include "game/objects/ground/Tank.h"

namespace sortie {

// Hit through its collision points, which ride on the body ("MainShape") so they tilt and
// mirror with it.
class DesertTank : public Tank {
public:
    static constexpr float kStartHp = 60.0f;
    static constexpr float kDamagedHp = 30.0f;
    static constexpr float kDamagedSpeed = 9.0f;

    engine::Sprite TankDamaged;

    ObjectKind Kind() const override { return ObjectKind::DesertTank; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void TookDamage() override;
    void SetDamaged();
};

}  // namespace sortie
