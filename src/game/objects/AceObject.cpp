/*
 * Gives world objects their default life cycle: Init fixes the starting health and muzzle speed,
 * SetBoss then scales both, and the hit methods lower hp until the object manager is asked to
 * destroy the object. Damage methods end in one of two ways, a destroy request or TookDamage, and
 * ignore objects already dead. Ground placement and the bounds check need the collision checker
 * and do nothing without it. The hit-test helpers share one distance rule and differ only in the
 * centre they measure from.
 */
#include "game/objects/AceObject.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ICollidable.h"
#include "game/objects/IProjectile.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

// Truncation toward zero that stays defined for positions far outside any level.
int TruncToInt(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also lands here
    // and gives -2,000,000,000. Casting such a float to int would be undefined.
    if (!(v > -2.0e9f && v < 2.0e9f))
        return v > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(v);
}

}  // namespace

AceObject::AceObject() = default;
AceObject::~AceObject() = default;

void AceObject::OnDestroy() {
    if (ObjectManager != nullptr)
        ObjectManager->Forget(*this);
}

uint8_t AceObject::LearnMarkers() const {
    uint8_t learned = kMarkersKnown;
    if (dynamic_cast<const ICollidable*>(this) != nullptr)
        learned |= kCollidableMarker;
    if (dynamic_cast<const IProjectile*>(this) != nullptr)
        learned |= kProjectileMarker;
    // The known bit keeps the stored value non-zero even for a class with neither interface, so
    // the casts are not repeated for it.
    markers = learned;
    return learned;
}

void AceObject::Hit(AceObject& bullet) {
    if (State == ObjectState::Dead)
        return;
    hp -= static_cast<float>(bullet.Power);
    if (hp < 0.0f) {
        // Without a manager a killing hit still lowers hp, but neither destroys the object nor
        // calls TookDamage.
        if (ObjectManager != nullptr) {
            ObjectManager->DestroyAceObject(*this, bullet.Position(), ObjectKind::AircraftBullet,
                                            engine::Vec3{});
        }
    } else {
        TookDamage();
    }
}

void AceObject::HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir) {
    if (State == ObjectState::Dead)
        return;
    hp -= damage;
    if (hp <= 0.0f) {
        if (ObjectManager != nullptr)
            ObjectManager->DestroyAceObject(*this, p, projectile, projectileDir);
    } else {
        TookDamage();
    }
}

void AceObject::HitByNapalm(engine::Vec3 p, float damage) {
    // Its own rule, not HitByBomb: classes that change how blasts hurt them keep the fire default.
    if (State == ObjectState::Dead)
        return;
    hp -= damage;
    if (hp <= 0.0f) {
        if (ObjectManager != nullptr)
            ObjectManager->DestroyAceObject(*this, p, ObjectKind::Napalm, engine::Vec3{});
    } else {
        TookDamage();
    }
}

void AceObject::AdjustY() {
    if (CollisionChecker == nullptr)
        return;
    // A reference, so the assignment moves the object itself; only y changes.
    engine::Vec3& pos = Object().LocalPosition;
    pos.y = CollisionChecker->GetMediumHeight(TruncToInt(pos.x), 2) + 2.0f;
}

void AceObject::Tick() {
    if (CollisionChecker == nullptr || ObjectManager == nullptr)
        return;
    if (CollisionChecker->IsOutOfBounds(Object().LocalPosition))
        ObjectManager->RemoveAceObject(*this);
}

bool AceObject::IsWithinRadius(engine::Vec3, int, ObjectKind) const {
    return false;
}

void AceObject::Init(int level) {
    // hp must already hold its full value here, since GetHpFraction divides by this copy.
    startHp = hp;
    int s = 0;
    if (GameCore::GameMode == GameMode::Levels) {
        // Level 100 gives 50 + 9 = 59 here, but 50 + 30 = 80 in the other modes.
        s = 50 + static_cast<int>(static_cast<double>(level) * 0.3 * 0.3);
    } else {
        s = 50 + TruncToInt(static_cast<float>(level) * 0.3f);
    }
    // The cap comes before GlobalSpeed is applied, so the final muzzle speed can exceed 120.
    if (s > 120)
        s = 120;
    _fireSpeed = TruncToInt(GameCore::GlobalSpeed * static_cast<float>(s));
}

// Run it after Init, which would otherwise overwrite the scaled muzzle speed.
void AceObject::SetBoss(sortie::BossUpgrade& bossUpgrade, int level) {
    IsBoss = true;
    if (BossStar != nullptr)
        BossStar->SetActive(true);
    if (IsKindOf(ObjectKind::EnemyFighter)) {
        bossUpgrade.SpeedIncrease = 1.0f;
        bossUpgrade.FireRate = 1.0f;
        bossUpgrade.FireSpeedIncrease = 1.0f;
    }
    _fireSpeed = TruncToInt(bossUpgrade.FireSpeedIncrease * static_cast<float>(_fireSpeed));
    if (IsKindOf(ObjectKind::Ship))
        _fireSpeed = std::min(_fireSpeed, 130);
    if (IsKindOf(ObjectKind::Helicopter))
        _fireSpeed = std::min(_fireSpeed, 180);
    ReloadTime = FloorReload(ReloadTime / bossUpgrade.FireRate);
    // These changes go through the reference into the caller's record. A helicopter with 5 drops
    // to 1 and is then raised to 2; a ship with 9 keeps 3.
    if (IsKindOf(ObjectKind::Ship))
        bossUpgrade.HealthIncrease /= 3.0f;
    if (IsKindOf(ObjectKind::Helicopter))
        bossUpgrade.HealthIncrease /= 5.0f;
    if (bossUpgrade.HealthIncrease < 2.0f)
        bossUpgrade.HealthIncrease = 2.0f;
    hp *= bossUpgrade.HealthIncrease;
    // A soldier with 10 hp and a multiplier of 2 gets 100, or 200 above level 15.
    if (IsKindOf(ObjectKind::Soldier)) {
        hp *= 5.0f;
        if (level > 15)
            hp *= 2.0f;
    }
    if (hp < 50.0f)
        hp = 50.0f;
    // Taken after every health change, so the boss starts at a fraction of 1.
    startHp = hp;
    Speed *= bossUpgrade.SpeedIncrease;
    if (auto* sprite = Object().GetComponentInChildren<engine::SpriteRenderer>()) {
        sprite->Tint = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    }
    BossUpgrade = bossUpgrade;
}

bool AceObject::WithinRadiusOf(engine::Vec3 centre, engine::Vec3 p, int radius, int margin) {
    const auto r = static_cast<float>(radius + margin);
    const engine::Vec3 d = p - centre;
    // Besides sparing the distance sum, this rejects a negative r, whose square would look like a
    // valid reach.
    if (std::fabs(d.x) > r || std::fabs(d.y) > r)
        return false;
    // With r = 15, an offset of (9, 12, 0) gives 225 < 225 and misses.
    return d.SqrLength() < r * r;
}

bool AceObject::PointWithinRadius(engine::Vec3 p, int radius, int margin) const {
    return WithinRadiusOf(Position(), p, radius, margin);
}

bool AceObject::ShapeWithinRadius(const engine::SceneObject* mainShape, engine::Vec3 p, int radius,
                                  int margin) {
    return mainShape != nullptr && WithinRadiusOf(mainShape->WorldPosition(), p, radius, margin);
}

bool AceObject::CollisionPointsWithinRadius(engine::Vec3 p, int radius, int margin) const {
    const engine::SceneObject& root = Object();
    const engine::Vec3 centre = Position();
    const auto reach = static_cast<float>(radius + margin);
    return std::any_of(CollisionPoints.begin(), CollisionPoints.end(), [&](const engine::SceneObject* point) {
        // The early check must only rule out points the exact test would reject too; the rest pay
        // for a world position.
        return point != nullptr && !point->SurelyFartherThan(p, reach, root, centre) &&
               WithinRadiusOf(point->WorldPosition(), p, radius, margin);
    });
}

void AceObject::SetPosition(engine::Vec3 p) {
    Object().SetWorldPosition(p);
}

}  // namespace sortie
