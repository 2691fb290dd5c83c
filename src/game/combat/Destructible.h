#pragma once
// What combat asks of a world object that has a death of its own.

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/objects/ObjectKind.h"

namespace sortie {

// A class with its own death (a wreck, a fall, a burning base) implements it; combat calls Die
// once the object's effects are shown. An object without it is simply removed when it dies.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual void Die(engine::Vec3 hitPoint, ObjectKind projectile) = 0;
};

// A projectile that names the explosion it ends in (a rocket's is configured in its template).
class IOwnExplosion {
public:
    virtual ~IOwnExplosion() = default;
    virtual ExplosionType OwnExplosion() const = 0;
};

}  // namespace sortie
