/*
 * A Soldier with its own pace, volley timing and aim error; Init overwrites values that
 * Soldier::Init has just set, so the base call must stay first.
 */
#include "game/objects/infantry/Rebel.h"

#include "game/core/GameCore.h"
#include "game/core/Random.h"

namespace sortie {

void Rebel::Init(int level) {
    Soldier::Init(level);
    Speed = 11.0f;
    ShotPauseDelay = FloorReload(0.25f / GameCore::GlobalSpeed);
    MustBeDestroyed = true;
    // From -1 up to 1, drawn once per Init, so all its shots share one slant.
    _aimError = (static_cast<float>(GameCore::Rand.NextDouble()) - 0.5f) * 2.0f;
}

bool Rebel::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const {
    if (InHouse && collisionObject != ObjectKind::AircraftBullet)
        return false;
    return Soldier::IsWithinRadius(p, radius, collisionObject);
}

// Goes straight to SetFall, so napalm never starts the burning run.
void Rebel::Die(engine::Vec3 hitPoint, ObjectKind projectile) {
    if (_state == SoldierState::Moving && projectile == ObjectKind::Napalm)
        Tint(0.0f, 0.0f, 0.0f);
    SetFall(hitPoint, projectile);
}

}  // namespace sortie
