/*
 * Keeps the missile idle on its carrier until Fire detaches it, takes its angle from the way it
 * was pointing and sets it Moving. From then on Update steers toward the player, advances one step
 * and tests the new point: first the player, then, once armed, ground and objects, then water.
 * Each strike ends the frame, since the missile may already be out of play.
 */
#include "game/objects/air/Missile.h"

#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/air/AirLinks.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr double kRad2Deg = 57.295779513082323;
constexpr double kDeg2Rad = 0.017453292519943295;
constexpr int kWaterBlast = 5;
constexpr int kCrater = 10;

}  // namespace

void Missile::Awake() {
    if (SmokePs == nullptr)
        SmokePs = Object().FindChild("Smoke");
    if (SmokePs != nullptr)
        SmokePs->SetActive(false);
}

bool Missile::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

// Angle 0 gives (-1, 0) and -90 gives (0, 1), straight up. Update and Fire negate or reverse their
// vectors to match this convention.
engine::Vec3 Missile::Heading() const {
    const double rad = Angle * kDeg2Rad;
    return engine::Vec3{-static_cast<float>(std::cos(rad)), -static_cast<float>(std::sin(rad)), 0.0f};
}

// DeltaAngle handles the wrap at 180: from 170 toward -170 with a step of 5 the difference is +20,
// so the result is 175. Within one step it returns the wanted angle exactly.
double Missile::TurnToward(double angle, float wanted, float step) {
    const float current = static_cast<float>(angle);
    const float delta = DeltaAngle(current, wanted);
    if (std::fabs(delta) <= step)
        return wanted;
    return current + (delta > 0.0f ? step : -step);
}

void Missile::ApplyRotation() {
    Object().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(Angle)});
}

void Missile::Fire() {
    // The way its nose points in the world: the carrier's tilt plus its own on the carrier (and
    // toward the right on a carrier mirrored to drive right).
    const engine::Vec3 nose = Object().TransformDirection({-1.0f, 0.0f, 0.0f});
    // Must be read while the missile is still a child, because the carrier's tilt and mirroring
    // are part of the transform. Both parts are negated to fit Heading: a nose pointing up, (0,
    // 1), gives -90.
    Angle = std::atan2(-static_cast<double>(nose.y), -static_cast<double>(nose.x)) * kRad2Deg;
    Object().SetParent(nullptr, true);
    ApplyRotation();
    if (SmokePs != nullptr) {
        SmokePs->SetActive(true);
        for (engine::ParticleEffect* ps : SmokePs->GetComponentsInChildren<engine::ParticleEffect>(true)) {
            // Clears particles left from before, so the trail starts at the launch point.
            ps->Clear();
            ps->Play();
        }
    }
    Life = 0.0f;
    State = ObjectState::Moving;
    Power = kPower;
}

void Missile::Update() {
    // Moving is set by Fire, so a missile still on its carrier neither ages nor steers.
    if (GameCore::GamePaused || State != ObjectState::Moving)
        return;
    const float dt = kDeltaTime;
    Life += dt;
    // A cloaked player is not tracked: the missile flies straight on along its last angle.
    if (Player != nullptr && !Player->Cloaked()) {
        // Points from the player to the missile, because flight goes against Angle. A missile 100
        // to the right of the player gets 0 and flies left.
        const engine::Vec3 from = Position() - Player->Position();
        const auto wanted = static_cast<float>(std::atan2(from.y, from.x) * kRad2Deg);
        Angle = TurnToward(Angle, wanted, kTurnRate * GameCore::GlobalSpeed * dt);
        ApplyRotation();
    }
    const engine::Vec3 heading = Heading();
    const engine::Vec3 p = Position() + heading * (ThisSpeed * GameCore::GlobalSpeed * dt);
    SetPosition(p);
    if (CollisionChecker == nullptr)
        return;
    Combat* combat = projectile::CombatOf(*this);
    // Tested before the arming check, so the player can be struck from the first moment of flight.
    if (CollisionChecker->IsCollisionWithPlayer(p)) {
        if (combat != nullptr) {
            combat->PlayerHit(*this);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    // Without this delay the missile could go off on its own launcher or the ground beside it.
    if (Life <= kArmingTime)
        return;
    bool ground = false;
    AceObject* hit = nullptr;
    // Never its own hit circles: the missile is itself one of the collidable objects.
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Missile, this)) {
        if (combat != nullptr) {
            combat->ExplodeAceObject(*this, kCrater);
            // With the launch Power of 120 the blast has radius 40 and strength 120.
            combat->HitByBombAt(p, Power / 3, static_cast<float>(Power), ObjectKind::Missile, heading);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    if (CollisionChecker->IsCollisionWithWater(p)) {
        if (combat != nullptr) {
            combat->Explode(*this, ObjectKind::Bomb, p, kWaterBlast, true, true, true, heading);
            combat->HitByBombAt(p, Power / 3, static_cast<float>(Power), ObjectKind::Missile, heading);
        }
        // Explode may already have taken the missile out of play, so it is removed here just when
        // it is still there.
        if (air::InPlay(*this))
            projectile::Remove(*this);
    }
}

}  // namespace sortie
