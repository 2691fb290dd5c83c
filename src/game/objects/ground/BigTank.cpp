/*
 * Layers heavier armour, faster shells and a damaged stage at 75 hp or less over the shared tank.
 */
#include "game/objects/ground/BigTank.h"

#include "engine/render/SpriteRenderer.h"

namespace sortie {

void BigTank::Init(int level) {
    Tank::Init(level);
    // Must follow Tank::Init, which sets 30.
    hp = 120.0f;
    MustBeDestroyed = true;
    _fireSpeed = static_cast<int>(static_cast<double>(_fireSpeed) * 1.2);
}

void BigTank::TookDamage() {
    if (hp <= kDamagedHp)
        SetDamaged();
}

void BigTank::SetDamaged() {
    if (engine::SpriteRenderer* body = Body(); body != nullptr && !TankDamaged.Empty())
        body->SpriteRef = TankDamaged;
    Speed = 9.0f;
}

}  // namespace sortie
