#pragma once
// The big tank: four times the armour, faster shells, and half speed once badly damaged.

#include "engine/render/Sprite.h"
#include "game/objects/ground/Tank.h"

namespace sortie {

class BigTank : public Tank {
public:
    static constexpr float kDamagedHp = 75.0f;

    engine::Sprite TankDamaged;

    ObjectKind Kind() const override { return ObjectKind::BigTank; }
    void Init(int level) override;
    void TookDamage() override;
    void SetDamaged();
};

}  // namespace sortie
