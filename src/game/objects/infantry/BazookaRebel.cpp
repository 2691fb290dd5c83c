/*
 * Gives a soldier a kneeling phase in which it aims and launches one rocket. TickFire turns it
 * toward the player, then SetAim points the bazooka, counts down _aimTime, tests the line with
 * LineBlocked and calls FireRocket, after which EnterMoveState ends the phase. The Enter methods
 * call one another, and wasStanding decides the outcome: a walking rebel moves on, while a
 * standing one begins another, longer aim. ShowFiring swaps the walking and kneeling figures to
 * match.
 */
#include "game/objects/infantry/BazookaRebel.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;

}  // namespace

void BazookaRebel::Awake() {
    Soldier::Awake();
    engine::SceneObject& self = Object();
    if (MoveObject == nullptr)
        MoveObject = self.FindChild("MoveObject");
    if (FireObject == nullptr)
        FireObject = self.FindChild("FireObject");
    if (FireObject != nullptr) {
        if (Barrel == nullptr)
            Barrel = FireObject->FindChild("Barrel");
        if (Head == nullptr)
            Head = FireObject->FindChild("Head");
        FireObject->SetActive(false);
    }
    if (FirePos == nullptr && Barrel != nullptr)
        FirePos = Barrel->FindChild("FirePos");
}

void BazookaRebel::Init(int level) {
    Soldier::Init(level);
    Speed = 8.0f;
    MustBeDestroyed = true;
}

bool BazookaRebel::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const {
    // Inside a house only aircraft bullets can hit it; blasts and other projectiles are ignored.
    if (InHouse && collisionObject != ObjectKind::AircraftBullet)
        return false;
    return Soldier::IsWithinRadius(p, radius, collisionObject);
}

void BazookaRebel::ShowFiring(bool firing) {
    if (FireObject != nullptr)
        FireObject->SetActive(firing);
    if (MoveObject != nullptr)
        MoveObject->SetActive(!firing);
}

void BazookaRebel::EnterFireState() {
    // Recorded before _state is overwritten below, because EnterMoveState later needs to know that
    // this rebel does not walk.
    if (_state == SoldierState::Standing)
        wasStanding = true;
    ShowFiring(true);
    _shotsFired = 0;
    _state = SoldierState::Firing;
    // Gives 0.75 to 2.25 seconds; with the extra wait from EnterStandState it is 6.75 to 8.25.
    _aimTime = 0.75f + 1.5f * static_cast<float>(GameCore::Rand.NextDouble());
    // Without the wasStanding test a standing rebel would recurse forever: EnterMoveState calls
    // EnterStandState, which comes straight back here.
    if (PlayerDead() && !wasStanding)
        EnterMoveState();
}

void BazookaRebel::EnterStandState() {
    _state = SoldierState::Standing;
    EnterFireState();
    // Must follow EnterFireState, which sets _aimTime afresh.
    _aimTime += kPostWait;
}

void BazookaRebel::EnterMoveState() {
    if (wasStanding) {
        EnterStandState();
        return;
    }
    _state = SoldierState::Moving;
    ShowFiring(false);
}

void BazookaRebel::TickFire() {
    if (Player != nullptr) {
        const float px = PlayerPosition().x;
        const float x = Position().x;
        if ((px < x && _direction > 0) || (px > x && _direction < 0))
            FlipDirection();
    }
    SetAim();
}

// For a target up and to the left at 135 degrees, facing left gives 135 − 180 = −45, an upward
// aim. Down and to the left at −135 gives −315, which DeltaAngle wraps to 45, a downward aim.
float BazookaRebel::AimAngleFor(engine::Vec3 rebel, engine::Vec3 aimPoint, bool facingLeft) {
    const engine::Vec3 d = aimPoint - rebel;
    const float a = std::atan2(d.y, d.x) * kRad2Deg;
    // Facing left, a target below the horizon lies past −180; it is the same small downward aim.
    return facingLeft ? DeltaAngle(0.0f, a - 180.0f) : -a;
}

// The rocket flies along −(cos, sin) of its angle, so an aim of −45 stays −45 facing left and
// becomes 225 facing right; both climb.
float BazookaRebel::RocketAngleFor(float aimAngle, bool facingLeft) {
    return facingLeft ? aimAngle : 180.0f - aimAngle;
}

engine::Vec3 BazookaRebel::Muzzle() const {
    return FirePos != nullptr ? FirePos->WorldPosition() : Position();
}

bool BazookaRebel::LineBlocked(engine::Vec3 from, engine::Vec3 to) const {
    if (CollisionChecker == nullptr)
        return false;
    // The checker's line test, except that the rebel's own body (whose hit circle reaches past
    // its muzzle) does not stand in its way.
    const engine::Vec3 step = (to - from) / 100.0f;
    // Tests points from 0 to 9 hundredths of the line. With the player 500 units away they lie 5
    // apart and end 45 from the muzzle; obstacles farther on do not hold back the shot.
    for (int k = 0; k < 10; ++k) {
        const engine::Vec3 p = from + step * static_cast<float>(k);
        if (CollisionChecker->IsCollisionWithGround(p) ||
            CollisionChecker->CollisionWithObject(p, ObjectKind::AceObject, this, false) != nullptr) {
            return true;
        }
    }
    return false;
}

void BazookaRebel::SetAim() {
    // A cloaked player freezes the aim and the countdown alike; both resume where they stopped.
    if (Player == nullptr || PlayerCloaked())
        return;
    const engine::Vec3 player = PlayerPosition();
    const float a = AimAngleFor(Position(), player + Player->Direction * kLead, _direction < 0);
    _aimAngle = a;
    // Beyond the limits the bazooka stops at 70 degrees and the phase ends. For a standing rebel
    // that restarts the long wait.
    if (a < -kMaxAim || a > kMaxAim) {
        _aimAngle = std::clamp(a, -kMaxAim, kMaxAim);
        EnterMoveState();
    }
    if (Barrel != nullptr)
        Barrel->SetLocalEulerAngles({0.0f, 0.0f, -_aimAngle});
    if (Head != nullptr)
        Head->SetLocalEulerAngles({0.0f, 0.0f, -2.0f / 3.0f * _aimAngle});
    _aimTime -= kDeltaTime * GameCore::GlobalSpeed;
    if (_aimTime <= 0.0f) {
        // The line is tested to where the player is now, although the barrel points kLead ahead
        // along the flight direction.
        if (!LineBlocked(Muzzle(), player) && PlayerWithin(kSightRange)) {
            FireRocket();
            EnterMoveState();
        } else {
            _aimTime += kRetry;
        }
    }
}

void BazookaRebel::FireRocket() {
    if (PlayerCloaked() || ObjectManager == nullptr || RocketTemplate == nullptr || !*RocketTemplate)
        return;
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(*RocketTemplate, Muzzle(), engine::Quat::Identity());
    BazookaRocket* rocket = made != nullptr ? made->GetComponent<BazookaRocket>() : nullptr;
    if (rocket == nullptr)
        return;
    rocket->Power = kRocketPower;
    // With no owner to skip, the rocket relies on its arming delay to get clear of the rebel.
    rocket->Owner = nullptr;
    ObjectManager->InitializeAceObject(*rocket);
    rocket->Angle = RocketAngleFor(_aimAngle, _direction < 0);
    rocket->Init();
    ObjectManager->AddAceObject(*rocket);
}

void BazookaRebel::Die(engine::Vec3 hitPoint, ObjectKind projectile) {
    if (_state == SoldierState::Moving && projectile == ObjectKind::Napalm)
        Tint(0.0f, 0.0f, 0.0f);
    ShowFiring(false);
    SetFall(hitPoint, projectile);
}

void BazookaRebel::SetSpriteOrder(int order) {
    // Both figures get the order, so it still holds when ShowFiring swaps them.
    for (engine::SceneObject* figure : {MoveObject, FireObject}) {
        if (figure == nullptr)
            continue;
        for (engine::SpriteRenderer* r : figure->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->Order = order;
    }
    Soldier::SetSpriteOrder(order);
}

}  // namespace sortie
