/*
 * Drops a spinning canister that turns into fire on its first contact. Fire resets the clock,
 * angle, state and power, and Update does nothing until the state is Moving. Each frame moves the
 * canister, applies drag and gravity, then tests solid hits, water and the player in that order,
 * so at most one outcome happens per frame.
 */
#include "game/objects/projectiles/Napalm.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Napalm::Fire() {
    _angle = 0.0;
    // A pooled canister starts its clock again, so it cannot hit the aircraft as it leaves.
    _life = 0.0f;
    Object().LocalRotation = engine::Quat::Identity();
    State = ObjectState::Moving;
    Power = kPower;
}

bool Napalm::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

void Napalm::Update() {
    if (projectile::Paused() || State != ObjectState::Moving)
        return;
    const float dt = kDeltaTime;
    _life += dt;
    _angle -= static_cast<double>(kSpin * dt);
    const engine::Vec3 p = Position() + Direction * dt;
    SetPosition(p);
    projectile::DragAndGravity(Direction, dt);
    // The drawn angle is cut to whole degrees, so -12.7 shows as -12, while _angle keeps the
    // fraction and slow frames still add up.
    Object().LocalRotation = engine::Quat::Euler(0.0f, 0.0f, static_cast<float>(std::trunc(_angle)));
    if (CollisionChecker == nullptr)
        return;
    Combat* combat = projectile::CombatOf(*this);
    bool ground = false;
    AceObject* hit = nullptr;
    // Ground, objects and the floor at height zero are treated alike: each leaves a crater and a
    // fire.
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Napalm, nullptr) || p.y <= 0.0f) {
        if (combat != nullptr)
            combat->CreateCrater(p, kCrater);
        projectile::Remove(*this);
        if (combat != nullptr)
            combat->ExplodeNapalm(p, kFireRadius, this, false);
    } else if (CollisionChecker->IsCollisionWithWater(p)) {
        // Water gets the same fire radius but no crater, and the last argument tells Combat which
        // case it is.
        projectile::Remove(*this);
        if (combat != nullptr)
            combat->ExplodeNapalm(p, kFireRadius, this, true);
    } else if (_life > 1.0f && CollisionChecker->IsCollisionWithPlayer(p)) {
        // Reached only after a second of flight.
        if (combat != nullptr)
            combat->PlayerHit(*this);
    }
}

}  // namespace sortie
