/*
 * Runs the mine as a state machine: Fall hands over to Bounce at the first contact, Bounce to Trap
 * once it meets ground, and Trap sets it off when an enemy is close. Water ends either of the
 * moving states through Sink. The inherited Update still handles pausing, but this TickUpdate uses
 * neither Impact nor the player test of the plain bomb. Arm has to run before a used mine is
 * launched again, since it resets the state.
 */
#include "game/objects/projectiles/Mine.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Mine::Awake() {
    if (LightTrap == nullptr)
        LightTrap = Object().FindChild("LightTrap");
    if (LightTrap != nullptr)
        LightTrap->SetActive(false);
}

void Mine::Arm() {
    MineState = sortie::MineState::Falling;
    BounceRotSpeed = 0.0f;
    _frame = 0;
    if (LightTrap != nullptr)
        LightTrap->SetActive(false);
}

void Mine::TickUpdate() {
    Life += kDeltaTime;
    switch (MineState) {
        case sortie::MineState::Falling:
            Fall();
            break;
        case sortie::MineState::Bouncing:
            Bounce();
            break;
        case sortie::MineState::Trap:
            Trap();
            break;
    }
    ++_frame;
    // The state step may have removed the mine, and a removed mine must not tick.
    if (Object().ActiveSelf() && !Object().IsDestroyed())
        Tick();
}

void Mine::Sink(engine::Vec3 p) {
    projectile::Remove(*this);
    if (Combat* combat = projectile::CombatOf(*this))
        combat->ExplodeBomb(p, kWaterBlast, this, true, true);
}

void Mine::Fall() {
    const float dt = kDeltaTime;
    SetTilt(_tilt + kFallSpin * dt);
    const engine::Vec3 p = Position() + Direction * dt;
    SetPosition(p);
    projectile::DragAndGravity(Direction, dt);
    if (CollisionChecker == nullptr)
        return;
    bool ground = false;
    AceObject* hit = nullptr;
    // Ground and objects both start the bounce; only water sinks the mine at once.
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Bomb, nullptr)) {
        SetBounce();
    } else if (CollisionChecker->IsCollisionWithWater(p)) {
        Sink(p);
    }
}

void Mine::SetBounce() {
    // Life is restarted because Bounce measures its grace period with it.
    Life = 0.0f;
    MineState = sortie::MineState::Bouncing;
    Direction.y = kBounceSpeed;
    const float slope =
        CollisionChecker != nullptr ? CollisionChecker->GetSlope(projectile::Trunc(Position().x)) : 0.0f;
    // The tilt as the rotation reports it, in [0, 360).
    float tilt = std::fmod(_tilt, 360.0f);
    if (tilt < 0.0f)
        tilt += 360.0f;
    // With a tilt of -150 and a slope of 10, the tilt reads as 210 and r is 200. The spin becomes
    // -800 degrees per second, which turns through r in a quarter of a second.
    float r = tilt - slope;
    if (r < 0.0f)
        r += 360.0f;
    // Spins back so that it lands flat on the slope.
    BounceRotSpeed = -4.0f * r;
}

void Mine::Bounce() {
    const float dt = kDeltaTime;
    SetTilt(_tilt + BounceRotSpeed * dt);
    const engine::Vec3 p = Position() + Direction * dt;
    SetPosition(p);
    Direction.y -= 140.0f * GameCore::GlobalSpeed * dt;
    // TickUpdate has already added this frame's time, so the 0.25 grace is over after about 0.125
    // s. Without it the mine could settle at the spot it is just leaving.
    Life += dt;
    if (Life <= kBounceGrace || CollisionChecker == nullptr)
        return;
    bool ground = false;
    AceObject* hit = nullptr;
    // Only ground stops the bounce; after touching an object the mine flies on, unless it is in
    // water.
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Bomb, nullptr) && ground) {
        SetTrap();
    } else if (CollisionChecker->IsCollisionWithWater(p)) {
        Sink(p);
    }
}

void Mine::SetTrap() {
    MineState = sortie::MineState::Trap;
    const float slope =
        CollisionChecker != nullptr ? CollisionChecker->GetSlope(projectile::Trunc(Position().x)) : 0.0f;
    // The spin depends on time in the air and rarely ends exactly level, so the final tilt is set
    // outright.
    SetTilt(-slope);
}

void Mine::Trap() {
    if (_frame % 3 != 0 || ObjectManager == nullptr)
        return;
    const engine::Vec3 at = Position();
    const AceObject* target = ObjectManager->FindClosestEnemyAt(at.x);
    if (target == nullptr)
        return;
    // Only the horizontal distance counts; the target's height plays no part.
    const float distance = std::fabs(target->Position().x - at.x);
    // Once lit, the light stays on even if the target moves away; Arm switches it off again.
    if (LightTrap != nullptr && !LightTrap->ActiveSelf() && distance < kLightDistance)
        LightTrap->SetActive(true);
    if (distance < kTriggerDistance) {
        // Raised before the blast, which receives this mine. Arm does not reset Power, so a new
        // launch has to set it.
        Power *= 10;
        projectile::Remove(*this);
        // Level 2 gives a crater of 33 and a blast of 38.
        const int radius = HeavyCraterSize(BombDamageLevel);
        if (Combat* combat = projectile::CombatOf(*this)) {
            combat->CreateCrater(at, radius);
            combat->ExplodeBomb(at, radius + 5, this, false, true);
        }
    }
}

}  // namespace sortie
