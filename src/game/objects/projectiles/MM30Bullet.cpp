/*
 * Flies the shell with the base class's movement and runs its tests in a fixed order: range,
 * ground, water, objects, player. The first that applies ends the frame, so Tick runs only for a
 * shell still in flight. Without a Combat, a shell that strikes ground, water or an object is
 * simply removed.
 */
#include "game/objects/projectiles/MM30Bullet.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void MM30Bullet::Update() {
    if (projectile::Paused())
        return;
    Fly(kDeltaTime);
    // Range comes first, so a shell that is spent on the frame it reaches a target vanishes
    // without a hit.
    if (Spent()) {
        projectile::Remove(*this);
        return;
    }
    if (CollisionChecker == nullptr)
        return;
    Combat* combat = projectile::CombatOf(*this);
    const engine::Vec3 at = Position();
    if (CollisionChecker->IsCollisionWithGround(at)) {
        if (combat != nullptr) {
            combat->MM30BulletHitGround(*this);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    if (CollisionChecker->IsCollisionWithWater(at)) {
        if (combat != nullptr) {
            combat->BulletHitWater(*this);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    // The object test gets the plain bullet's kind, so shells and bullets meet objects under the
    // same rules.
    if (AceObject* hit =
            CollisionChecker->CollisionWithObject(at, ObjectKind::AircraftBullet, Owner, false)) {
        if (combat != nullptr) {
            combat->BulletHitObject(*this, *hit);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    if (!OwnerIsPlayer() && combat != nullptr && CollisionChecker->IsCollisionWithPlayer(at)) {
        combat->PlayerHit(*this);
        return;
    }
    Tick();
}

}  // namespace sortie
