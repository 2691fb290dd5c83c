#pragma once
// The class identity of a world object, used as the projectile kind of hit tests and damage.

#include <cstdint>

namespace sortie {

// One value per class of world object. A kind names the run-time class exactly (a cluster bomb
// is not a Bomb by identity); IsKindOf also accepts the base classes.
enum class ObjectKind : int32_t {
    None = 0,
    AceObject,
    Airplane,
    Player,
    EnemyFighter,
    AutoPlayer,
    RoadObject,
    Tank,
    BigTank,
    DesertTank,
    Truck,
    Jeep,
    Soldier,
    Rebel,
    BazookaRebel,
    MachineGunner,
    Base,
    Shot,
    Helicopter,
    BigHeli,
    DesertHeli,
    Bird,
    BirdFlock,
    Missile,
    Bomb,
    ABomb,
    GuidedBomb,
    Mine,
    ClusterBomb,
    Rocket,
    Napalm,
    AircraftBullet,
    MM30Bullet,
    Ship,
    Boat,
    AAgun,
    AAShot,
    BazookaRocket,
    House,
    Tree,
    Ashes,
    Powerup,
    WreckPart,
    WallExplosion,
    Count,
};

// The direct base class of a kind; None for AceObject itself, None and out-of-range values.
ObjectKind BaseKindOf(ObjectKind kind);
// True when `kind` is `ancestor` or derives from it. Nothing derives from None.
bool IsKindOf(ObjectKind kind, ObjectKind ancestor);
const char* ToString(ObjectKind kind);

}  // namespace sortie
