/*
 * Swings a gun's barrel toward the player and fires shells in pairs. While the game is not paused,
 * Update aims, counts the reload down, fires when the player is in range, then slides the barrels
 * back from recoil. Aiming and firing meet in two fields: _barrelRot, which a shell follows even
 * if the barrel has not caught up with its target, and _aimError, drawn when missing and cleared
 * by each shot. Awake sizes the recoil offsets to the barrels it finds, so both lists share an
 * index.
 */
#include "game/objects/desert/AAgun.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/desert/Occupants.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;

float WrapOnce(float a) {
    if (a > 360.0f)
        return a - 360.0f;
    if (a < -360.0f)
        return a + 360.0f;
    return a;
}

}  // namespace

// The short pause is fixed at construction from the global speed of that moment; Init does not
// work it out again.
AAgun::AAgun() : ReloadTimeShort(FloorReload(1.5f / GameCore::GlobalSpeed)) {}

void AAgun::Awake() {
    BarrelMount = Object().FindChild("BarrelMount");
    FirePos = Object().FindChild("FirePos");
    Gunner = Object().FindChild("Gunner");
    Barrels.clear();
    if (BarrelMount != nullptr) {
        for (engine::SceneObject* child : BarrelMount->Children()) {
            if (std::string_view(child->Name).starts_with("Barrel"))
                Barrels.push_back(child);
        }
    }
    BarrelOffset.assign(Barrels.size(), 0.0f);
}

float AAgun::ReloadTimeFor(GameMode mode, int level) {
    if (mode == GameMode::Levels)
        return 3.5f;
    // Endless shortens the wait by 5% a level: 6 s at level 0, about 3.6 s at level 10, before
    // FloorReload is applied.
    return FloorReload(static_cast<float>(6.0 * std::pow(0.95, level)));
}

void AAgun::Init(int level) {
    hp = 10.0f;
    Points = 150;
    Speed = 18.0f;
    MustBeDestroyed = true;
    State = ObjectState::Moving;
    ReloadTime = ReloadTimeFor(GameCore::GameMode, level);
    // A random part of the full reload, so guns set up together do not fire in step.
    ReloadTimer = ReloadTime * static_cast<float>(GameCore::Rand.NextDouble());
    AceObject::Init(level);
}

bool AAgun::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, 10);
}

void AAgun::Hit(AceObject& bullet) {
    // The front shield stops bullets; only those nearer the breech get through.
    if (CollisionPoints.size() >= 2 && CollisionPoints[0] != nullptr && CollisionPoints[1] != nullptr) {
        // Squared distances are enough to tell which point is nearer. A tie counts as a hit, and a
        // gun with fewer than two collision points takes every bullet.
        const engine::Vec3 at = bullet.Position();
        const float front = (at - CollisionPoints[0]->WorldPosition()).SqrLength();
        const float breech = (at - CollisionPoints[1]->WorldPosition()).SqrLength();
        if (breech > front)
            return;
    }
    AceObject::Hit(bullet);
}

bool AAgun::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

void AAgun::Update() {
    if (GameCore::GamePaused || Player == nullptr)
        return;
    if (State == ObjectState::Moving && !PlayerCloaked())
        AdjustAim();
    // The reload runs on while the player is cloaked or out of range, so a gun that has waited
    // long enough fires on the first frame both conditions clear.
    ReloadTimer -= kDeltaTime;
    if (ReloadTimer <= 0.0f && !PlayerCloaked() &&
        (Player->Position() - Position()).SqrLength() < kFireRange * kFireRange) {
        Fire();
    }
    MoveBarrels();
}

engine::Vec3 AAgun::GetAimError() {
    const auto u1 = static_cast<float>(GameCore::Rand.NextDouble());
    const auto u2 = static_cast<float>(GameCore::Rand.NextDouble());
    // The x range is not centred: two draws of 0.5 give (50, 0), so shots err to the right on
    // average.
    return {u1 * 200.0f - 50.0f, u2 * 200.0f - 100.0f, 0.0f};
}

float AAgun::WantedAngle(engine::Vec3 gun, engine::Vec3 aimPoint) {
    const engine::Vec3 d = aimPoint - gun;
    // The barrel is drawn pointing left, hence the half turn: a point straight above gives 90 −
    // 180 = −90, one up and to the left at 135 gives −45.
    const float a = WrapOnce(std::atan2(d.y, d.x) * kRad2Deg - 180.0f);
    return std::clamp(a, -180.0f, 0.0f);
}

void AAgun::AdjustAim() {
    if (Player == nullptr)
        return;
    if (!_aimError)
        _aimError = GetAimError();
    const engine::Vec3 aimPoint = Player->Position() + Player->Direction * kLead + *_aimError;
    const float wanted = WantedAngle(Position(), aimPoint);
    const float step = kBarrelTurnRate * GameCore::GlobalSpeed * kDeltaTime;
    const float diff = DeltaAngle(_barrelRot, wanted);
    // Within one step the angle snaps to the wanted one; otherwise the barrel would swing back and
    // forth across it.
    _barrelRot = std::fabs(diff) <= step ? wanted : _barrelRot + (diff > 0.0f ? step : -step);
    // The mount covers only the left quarter. For a player up and to the right the wanted angle
    // may be −135, and the barrel waits upright at −90.
    _barrelRot = std::clamp(_barrelRot, -90.0f, 0.0f);
    Aim(_barrelRot);
}

void AAgun::Aim(float angle) {
    if (BarrelMount != nullptr)
        BarrelMount->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

engine::Vec3 AAgun::ShotDirection(float barrelRot) {
    // Angle 0 gives (−1, 0) and −90 gives (0, 1), matching the way the barrel is drawn.
    const float theta = barrelRot * kDeg2Rad;
    return engine::Vec3{-std::cos(theta), -std::sin(theta), 0.0f}.Normalized();
}

void AAgun::Fire() {
    // Leaving here keeps the expired timer, so Update tries again on each frame the player stays
    // in range.
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead)
        return;
    ReloadTimer = ReloadTimeShort;
    // _shotsFired is also the index of the barrel that recoils: 0, then 1. The bounds test lets a
    // template with fewer barrels still fire.
    if (_shotsFired >= 0 && static_cast<size_t>(_shotsFired) < BarrelOffset.size())
        BarrelOffset[static_cast<size_t>(_shotsFired)] = kRecoil;
    ++_shotsFired;
    // Shells go in pairs, one from each barrel, then the long reload.
    if (_shotsFired >= 2) {
        _shotsFired = 0;
        ReloadTimer = ReloadTime;
    }
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    if (ObjectManager != nullptr && ShotTemplate != nullptr) {
        engine::SceneObject* made =
            ObjectManager->CreateFromTemplate(*ShotTemplate, muzzle, engine::Quat::Identity());
        if (AAShot* shot = made != nullptr ? made->GetComponent<AAShot>() : nullptr) {
            // The fuse is timed to the player's present distance, not to the lead point: 650 units
            // give 5 s.
            shot->ExplodeTimer = (Player->Position() - muzzle).Length() / kFuseSpeed;
            shot->Direction = ShotDirection(_barrelRot) * 0.8f * static_cast<float>(_fireSpeed);
            shot->Power = kShotPower;
            shot->Owner = nullptr;
            ObjectManager->InitializeAceObject(*shot);
            ObjectManager->AddAceObject(*shot);
        }
    }
    // The next AdjustAim draws a new miss, so the two shells of a pair do not share one.
    _aimError.reset();
}

void AAgun::MoveBarrels() {
    for (size_t i = 0; i < Barrels.size() && i < BarrelOffset.size(); ++i) {
        // A full recoil of 12 units takes 0.6 s to return, and the floor at 0 keeps a barrel from
        // sliding past its rest position.
        BarrelOffset[i] = std::max(0.0f, BarrelOffset[i] - kRecoilReturn * kDeltaTime);
        if (Barrels[i] != nullptr)
            Barrels[i]->LocalPosition.x = BarrelOffset[i];
    }
}

void AAgun::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    if (ObjectManager == nullptr)
        return;
    const engine::Vec3 gun = Position();
    // Both positions are read before the gun is removed. The blast is centred on the gun, so the
    // gunner's offset from it sets the side he is hit from.
    const engine::Vec3 post = Gunner != nullptr ? Gunner->WorldPosition() : gun;
    if (AceObject* gunner = PostRebel(*ObjectManager, post, ObjectType::Rebel, false))
        gunner->HitByBomb(gun, kGunnerBlast, ObjectKind::Bomb, engine::Vec3{});
    ObjectManager->RemoveAceObject(*this);
}

}  // namespace sortie
