/*
 * Moves a bullet each frame and spreads its tests over time: ground and objects are checked every
 * frame; range, water and the player every third. The first test that succeeds ends the frame, and
 * hits are handed to Combat. Fly, Spent and OwnerIsPlayer also serve classes derived from this
 * one.
 */
#include "game/objects/projectiles/AircraftBullet.h"

#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void AircraftBullet::Awake() {
    if (Model == nullptr)
        Model = Object().FindChild("Model");
}

void AircraftBullet::TurnModel(float angle) {
    if (Model != nullptr)
        Model->SetLocalEulerAngles(engine::Vec3{-angle, 90.0f, 0.0f});
}

bool AircraftBullet::Spent() const {
    // The range grows with the game speed: at a GlobalSpeed of 1.5 a bullet flies 1500 units.
    return DistanceTraveled > 1000.0f * GameCore::GlobalSpeed;
}

bool AircraftBullet::OwnerIsPlayer() const {
    // The null test keeps a bullet without an owner from counting as the player's when Player is
    // null too.
    return Owner != nullptr && Owner == static_cast<const AceObject*>(Player);
}

void AircraftBullet::Fly(float dt) {
    SetPosition(Position() + Direction * (Speed * dt));
    // This equals the path flown only while Direction has unit length.
    DistanceTraveled += Speed * dt;
}

void AircraftBullet::Update() {
    if (projectile::Paused())
        return;
    Fly(kDeltaTime);
    const int64_t frame = _frame++;
    Combat* combat = projectile::CombatOf(*this);
    const engine::Vec3 at = Object().LocalPosition;
    // The count starts at 0, so this block runs on frames 2, 5, 8 and so on.
    if (frame % 3 == 2) {
        if (Spent()) {
            projectile::Remove(*this);
            return;
        }
        if (CollisionChecker != nullptr && CollisionChecker->IsCollisionWithWater(at)) {
            if (combat != nullptr)
                combat->BulletHitWater(*this);
            return;
        }
        if (!OwnerIsPlayer() && CollisionChecker != nullptr && CollisionChecker->IsCollisionWithPlayer(at) &&
            combat != nullptr) {
            combat->PlayerHit(*this);
            return;
        }
        Tick();
        // If Tick took the bullet out of play, it must not go on to hit something below.
        if (!Object().ActiveSelf() || Object().IsDestroyed())
            return;
    }
    if (CollisionChecker == nullptr)
        return;
    if (CollisionChecker->IsCollisionWithGround(at)) {
        if (combat != nullptr) {
            combat->BulletHitGround(*this);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    if (AceObject* hit =
            CollisionChecker->CollisionWithObject(at, ObjectKind::AircraftBullet, Owner, false)) {
        if (combat != nullptr) {
            combat->BulletHitObject(*this, *hit);
        } else {
            projectile::Remove(*this);
        }
    }
}

}  // namespace sortie
