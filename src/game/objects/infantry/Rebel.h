#pragma once
// The desert campaign's rifleman: a soldier with a quicker volley, a random slant to its shots,
// no burning run, and cover while it stands at a house's window.

#include "game/objects/infantry/Soldier.h"

namespace sortie {

// Inside a house only bullets reach it; the house's fall kills it.
class Rebel : public Soldier {
public:
    bool InHouse = false;

    ObjectKind Kind() const override { return ObjectKind::Rebel; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;
};

}  // namespace sortie
