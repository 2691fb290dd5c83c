#include "game/objects/desert/DesertTank.h"

#include "engine/render/SpriteRenderer.h"

namespace sortie {

void DesertTank::Init(int level) {
    Tank::Init(level);
    flipShapeWithDirection = true;
    // startHp stays the tank's, as for the big tank: the repair perk pays by it.
    hp = kStartHp;
    MustBeDestroyed = true;
}

bool DesertTank::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

void DesertTank::TookDamage() {
    if (hp <= kDamagedHp)
        SetDamaged();
}

void DesertTank::SetDamaged() {
    if (engine::SpriteRenderer* body = Body(); body != nullptr && !TankDamaged.Empty())
        body->SpriteRef = TankDamaged;
    Speed = kDamagedSpeed;
}

}  // namespace sortie
