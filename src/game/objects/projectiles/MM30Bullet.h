#pragma once
// The 30 mm cannon shell: faster than a bullet, tested every frame, with its own ground impact.

#include "game/objects/projectiles/AircraftBullet.h"

namespace sortie {

class MM30Bullet : public AircraftBullet {
public:
    ObjectKind Kind() const override { return ObjectKind::MM30Bullet; }
    void Update() override;
};

}  // namespace sortie
