/*
 * Gives bombs their shared flight and impact handling. Update stops on pause and otherwise calls
 * the virtual TickUpdate, which derived bombs replace while reusing Impact and BallisticStep. Each
 * frame tests the next position first, and only a bomb that struck nothing moves there and has its
 * velocity and tilt updated.
 */
#include "game/objects/projectiles/Bomb.h"

#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

int Bomb::CraterSize(int damageLevel) {
    // Level 3 gives 4.5 + 10 = 14.5, cut to 14; Impact adds 5 for the blast, making 19.
    return projectile::Trunc(1.5f * static_cast<float>(damageLevel) + 10.0f);
}

int Bomb::HeavyCraterSize(int damageLevel) {
    return projectile::Trunc(1.5f * static_cast<float>(damageLevel) + 30.0f);
}

void Bomb::SetTilt(float degrees) {
    // _tilt and the drawn rotation change together here; setting the rotation alone would be
    // undone by the next ballistic step.
    _tilt = degrees;
    Object().LocalRotation = engine::Quat::Euler(0.0f, 0.0f, degrees);
}

void Bomb::Update() {
    if (projectile::Paused())
        return;
    TickUpdate();
}

void Bomb::BallisticStep(float dt) {
    projectile::DragAndGravity(Direction, dt);
    SetTilt(projectile::TiltTowardZero(_tilt, kLevelOutRate * dt));
}

bool Bomb::Impact(engine::Vec3 p, int size, bool craterOnAnyHit) {
    if (CollisionChecker == nullptr)
        return false;
    Combat* combat = projectile::CombatOf(*this);
    bool ground = false;
    AceObject* hit = nullptr;
    // Height zero is a floor: reaching it sets the bomb off even when the collision test finds
    // nothing.
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Bomb, nullptr) || p.y <= 0.0f) {
        projectile::Remove(*this);
        if (combat != nullptr) {
            // An object hit normally leaves no crater, but the blast follows either way.
            if (ground || craterOnAnyHit)
                combat->CreateCrater(p, size);
            combat->ExplodeBomb(p, size + 5, this, false, ground);
        }
        return true;
    }
    if (CollisionChecker->IsCollisionWithWater(p)) {
        // In water there is a blast but no crater, whatever craterOnAnyHit says.
        projectile::Remove(*this);
        if (combat != nullptr)
            combat->ExplodeBomb(p, size + 5, this, true, true);
        return true;
    }
    return false;
}

void Bomb::TickUpdate() {
    const float dt = kDeltaTime;
    Life += dt;
    const engine::Vec3 p = Position() + Direction * dt;
    if (Impact(p, CraterSize(BombDamageLevel), false))
        return;
    // After a second the aircraft can be hit by its own bomb.
    if (Life > 1.0f && CollisionChecker != nullptr && CollisionChecker->IsCollisionWithPlayer(p)) {
        if (Combat* combat = projectile::CombatOf(*this)) {
            combat->PlayerHit(*this);
            return;
        }
    }
    // Velocity changes after the move, so this frame's gravity first shows in the next frame's
    // position.
    SetPosition(p);
    BallisticStep(dt);
    Tick();
}

}  // namespace sortie
