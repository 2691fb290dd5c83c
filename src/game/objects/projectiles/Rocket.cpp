/*
 * Flies a rocket frame by frame from launch to impact. Fire sets the angle and the Moving state
 * without which Update does nothing; SetTarget adds a lock and, given a template, a marker. Each
 * Update turns _angle toward the target, or lets a PureAA rocket without one wander, moves the
 * rocket, then tests the player, objects and ground, and water in that order. Rocket and marker
 * point at each other, so DropTarget cuts both links whenever a lock ends.
 */
#include "game/objects/projectiles/Rocket.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEmitter.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/LockMarker.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr double kRad2Deg = 57.29577951308232;
constexpr double kDeg2Rad = 0.017453292519943295;
constexpr int kWaterBlast = 5;
constexpr int kWaterDamageCap = 50;
constexpr int kMinBlast = 100;

}  // namespace

// Integer division: a PureAA rocket of power 64 does 12 to the ground or a grounded target, and
// the full 64 to an airborne one.
int Rocket::StrikeDamage(int power, bool pureAA, bool groundHit, bool targetAirborne) {
    if (pureAA && (groundHit || !targetAirborne))
        return power / 5;
    return power;
}

void Rocket::Awake() {
    if (SmokePs == nullptr)
        SmokePs = Object().FindChild("Smoke");
    if (FireRocket == nullptr)
        FireRocket = Object().GetComponent<engine::SoundEmitter>();
}

void Rocket::ApplyRotation() {
    Object().LocalRotation = engine::Quat::Euler(0.0f, 0.0f, static_cast<float>(_angle));
}

void Rocket::Fire(float angle) {
    // Clears any lock left from an earlier flight, so SetTarget has to come after Fire.
    DropTarget();
    _angle = angle;
    ApplyRotation();
    if (SmokePs != nullptr) {
        SmokePs->SetActive(true);
        if (auto* smoke = SmokePs->GetComponent<engine::ParticleEffect>()) {
            smoke->Clear();
            smoke->Play();
        }
    }
    State = ObjectState::Moving;
    if (FireRocket != nullptr && GameCore::PersistantState.SoundFxEnabled)
        FireRocket->Play();
}

void Rocket::SetTarget(AceObject* target) {
    DropTarget();
    _target = target;
    // Without a template the rocket still homes on its target, only unmarked.
    if (target == nullptr || !TargetLockTemplate)
        return;
    engine::SceneObject& marker = GetScene().Instantiate(TargetLockTemplate);
    _targetLock = &marker.AddComponent<LockMarker>();
    _targetLock->Owner = this;
    _targetLock->PlaceAt(*target);
}

void Rocket::DropTarget() {
    _target = nullptr;
    if (_targetLock != nullptr) {
        // Cut before the marker is destroyed, so it holds no pointer back to this rocket. Repeated
        // calls change nothing.
        _targetLock->Owner = nullptr;
        if (!_targetLock->Object().IsDestroyed())
            GetScene().Destroy(_targetLock->Object());
        _targetLock = nullptr;
    }
}

void Rocket::OnDestroy() {
    DropTarget();
    AceObject::OnDestroy();
}

void Rocket::SetSpriteOrder(int order) {
    if (auto* sprite = Object().GetComponentInChildren<engine::SpriteRenderer>())
        sprite->Order = order;
    if (SmokePs != nullptr) {
        if (auto* smoke = SmokePs->GetComponent<engine::ParticleEffect>()) {
            // Smoke is drawn one step above the rocket: order 5 gives 6.
            for (engine::ParticleEmitter& emitter : smoke->Emitters) emitter.Order = order + 1;
        }
    }
}

bool Rocket::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

bool Rocket::TargetInPlay() const {
    if (_target == nullptr || ObjectManager == nullptr)
        return false;
    const auto& live = ObjectManager->CollisionObjects();
    // Compares addresses only and never reads through _target, which may already be stale.
    return std::find(live.begin(), live.end(), _target) != live.end();
}

void Rocket::Update() {
    if (projectile::Paused() || State != ObjectState::Moving)
        return;
    const float dt = kDeltaTime;
    // A target taken out of play is let go rather than chased through a stale reference.
    if (_target != nullptr && !TargetInPlay())
        DropTarget();

    if (_target != nullptr) {
        // Measured from target to rocket, so _angle points opposite to the flight. With the target
        // straight to the left it is 0, and subtracting the heading below moves the rocket left.
        const engine::Vec3 from = Position() - _target->Position();
        const auto wanted = static_cast<float>(std::atan2(from.y, from.x) * kRad2Deg);
        const float current = static_cast<float>(_angle);
        const float delta = DeltaAngle(current, wanted);
        const float step = kTurnRate * GameCore::GlobalSpeed * dt;
        // Snaps to the wanted angle once within a step, which prevents swinging around it: from 10
        // toward 15 with a step of 2 it goes 12, 14, 15.
        _angle = std::fabs(delta) <= step ? wanted : current + (delta > 0.0f ? step : -step);
    } else if (PureAA) {
        _angle += (GameCore::Rand.NextDouble() - 0.5) * static_cast<double>(Flimisiness);
    }
    ApplyRotation();

    const auto rad = static_cast<float>(_angle * kDeg2Rad);
    const engine::Vec3 heading{std::cos(rad), std::sin(rad), 0.0f};
    const engine::Vec3 p = Position() - heading * (RocketSpeed * GameCore::GlobalSpeed * dt);
    SetPosition(p);

    Combat* combat = projectile::CombatOf(*this);
    if (CollisionChecker == nullptr)
        return;
    // The player's own rockets skip this test. Without combat, a hit here falls through to the
    // tests below.
    if (Owner != static_cast<AceObject*>(Player) && CollisionChecker->IsCollisionWithPlayer(p)) {
        if (combat != nullptr) {
            combat->PlayerHit(*this);
            return;
        }
    }
    bool ground = false;
    AceObject* hit = nullptr;
    if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Rocket, Owner)) {
        const int damage = StrikeDamage(Power, PureAA, ground, hit != nullptr && hit->IsAirborne);
        // The template's radius stays as configured: a pooled copy must not keep the last strike's.
        const int crater = CraterRadius.value_or(damage);
        if (combat != nullptr) {
            combat->ExplodeAceObject(*this, crater);
            // A weak strike still reaches 100 units but keeps its own damage: 12 damage gives
            // radius 100 and strength 12.
            combat->HitByBombAt(p, std::max(kMinBlast, damage), static_cast<float>(damage),
                                ObjectKind::Missile, heading);
        } else {
            projectile::Remove(*this);
        }
        return;
    }
    if (CollisionChecker->IsCollisionWithWater(p)) {
        if (combat != nullptr) {
            combat->Explode(*this, ObjectKind::Missile, p, kWaterBlast, true, true, true, heading);
            // Radius and damage are both capped here, and the 100 minimum does not apply: power 64
            // gives 50 for each, power 30 gives 30.
            const int r = std::min(Power, kWaterDamageCap);
            combat->HitByBombAt(p, r, static_cast<float>(r), ObjectKind::Missile, heading);
        }
        projectile::Remove(*this);
    }
}

}  // namespace sortie
