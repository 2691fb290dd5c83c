/*
 * Each unpaused tick aims the barrel, times the shots and animates the belt and the gunner.
 * AdjustAim turns the player's position and heading into _aimAngle and _readyToFire, which
 * FireShot and AnimateAmmo read, so within TickMove aiming has to come before firing. Angles count
 * from level left and go negative as the gun rises. Die leaves the Moving state, which ends aiming
 * and firing, and passes the blow on to a newly created Soldier.
 */
#include "game/objects/infantry/MachineGunner.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/infantry/EffectSwitch.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;

int Column(float x) {
    // Converting a float outside int's range is undefined, so such columns are pinned. The test is
    // negated to catch NaN too, which fails both comparisons and ends at the negative limit.
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

engine::SpriteRenderer* RendererOf(engine::SceneObject* obj) {
    return obj != nullptr ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void MachineGunner::Awake() {
    engine::SceneObject& self = Object();
    if (SoldierSprite == nullptr)
        SoldierSprite = RendererOf(self.FindChild("Soldier"));
    if (AmmoSprite == nullptr)
        AmmoSprite = RendererOf(self.FindChild("Ammo"));
    if (Barrel == nullptr)
        Barrel = self.FindChild("Barrel");
    // Searched for under Barrel, so Barrel has to be bound first. Without a FirePos, Muzzle falls
    // back to the post's own position.
    if (FirePos == nullptr && Barrel != nullptr)
        FirePos = Barrel->FindChild("FirePos");
    if (SmokePs == nullptr)
        SmokePs = self.FindChild("SmokePs");
    if (ShellPs == nullptr)
        ShellPs = self.FindChild("ShellPs");
}

void MachineGunner::Init(int level) {
    MustBeDestroyed = true;
    hp = 10.0f;
    // A higher global speed shortens the interval: 0.7 s at speed 1, 0.35 s at speed 2, before
    // FloorReload is applied.
    FireTime = FloorReload(0.7f / GameCore::GlobalSpeed);
    Object().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Points = 100;
    AceObject::Init(level);
}

bool MachineGunner::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (_state == SoldierState::Dying || _state == SoldierState::Dead)
        return false;
    return PointWithinRadius(p, radius, kHitMargin);
}

void MachineGunner::Update() {
    if (GameCore::GamePaused || Player == nullptr || Player->PlayerState == PlayerState::NoGame)
        return;
    if (_state == SoldierState::Moving)
        TickMove();
    Tick();
}

void MachineGunner::TickMove() {
    // Runs on the _readyToFire left by the tick before, since AdjustAim comes later.
    AnimateAmmo();
    // While the player is cloaked, the angle and _readyToFire keep their last values.
    if (Player != nullptr && !Player->Cloaked())
        AdjustAim();
    TickFire();
    AdjustY();
}

engine::Vec3 MachineGunner::Muzzle() const {
    return FirePos != nullptr ? FirePos->WorldPosition() : Position();
}

// atan2 gives -180 to 180, so the result runs from -360 to 0. A point level to the left gives 180
// - 180 = 0, one 45 degrees up on the left 135 - 180 = -45, and one 45 degrees down on the left
// -135 - 180 = -315.
float MachineGunner::AimAngleTo(engine::Vec3 muzzle, engine::Vec3 aimPoint) {
    const engine::Vec3 d = aimPoint - muzzle;
    float a = std::atan2(d.y, d.x) * kRad2Deg - 180.0f;
    if (a > 360.0f) {
        a -= 360.0f;
    } else if (a < -360.0f) {
        a += 360.0f;
    }
    return a;
}

// Accepts up to 70 degrees above level left and, since -360 is level again, up to 65 below it
// (-295).
bool MachineGunner::InFront(float aimAngle) {
    return !(aimAngle > -295.0f && aimAngle < -70.0f);
}

// The band the gun cannot reach is split at -180, straight behind: -45 becomes -40 and -315
// becomes -325. InFront is wider than these limits, so a player 60 degrees up is still fired at,
// with the gun held at 40.
float MachineGunner::ClampAim(float a) {
    if (a > -180.0f && a < -40.0f)
        return -40.0f;
    if (a > -325.0f && a <= -180.0f)
        return -325.0f;
    return a;
}

// Undoes the 180 taken off in AimAngleTo: 0 gives (-1, 0), level left, and -40 gives about (-0.77,
// 0.64).
engine::Vec3 MachineGunner::ShotDirection(float aimAngle) {
    const float theta = (aimAngle + 180.0f) * kDeg2Rad;
    return engine::Vec3{std::cos(theta), std::sin(theta), 0.0f}.Normalized();
}

void MachineGunner::AdjustAim() {
    if (Player == nullptr)
        return;
    const engine::Vec3 player = Player->Object().WorldPosition();
    const engine::Vec3 aimPoint = player + Player->Direction * kLead;
    float a = AimAngleTo(Muzzle(), aimPoint);
    _readyToFire = true;
    // Range is measured from the post to the player itself, while the angle is taken from the
    // muzzle to the led point. InFront needs the angle before ClampAim, which would move every
    // angle out of the refused band.
    if ((player - Position()).SqrLength() > kRange * kRange || !InFront(a))
        _readyToFire = false;
    a = ClampAim(a);
    _aimAngle = a;
    // Init has turned the post half round about y, which mirrors local z turns, hence the minus
    // sign.
    if (Barrel != nullptr)
        Barrel->SetLocalEulerAngles({0.0f, 0.0f, -a});
}

void MachineGunner::TickFire() {
    _fireTimer -= kDeltaTime;
    // The timer goes on falling while the player is cloaked, so a shot is due as soon as the cloak
    // ends.
    if (_fireTimer < 0.0f && Player != nullptr && !Player->Cloaked()) {
        _fireTimer = FireTime;
        FireShot();
    }
    // The firing pose lasts for the first fifth of the interval: with FireTime 0.7, while the
    // timer is at 0.56 or more.
    const int pose = _fireTimer >= 0.8f * FireTime ? 1 : 0;
    if (pose != _currentFireImage) {
        _currentFireImage = pose;
        if (SoldierSprite != nullptr)
            SoldierSprite->SpriteRef = Pose[static_cast<size_t>(pose)];
    }
}

void MachineGunner::FireShot() {
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead)
        return;
    if (!_readyToFire) {
        infantry::SwitchEffect(SmokePs, false);
        infantry::SwitchEffect(ShellPs, false);
        return;
    }
    // The smoke rides on the barrel, so it already points where the gun does.
    if (!infantry::EffectPlaying(SmokePs))
        infantry::SwitchEffect(SmokePs, true);
    // Started only when idle, so a steady stream of shots does not restart the effect.
    if (!infantry::EffectPlaying(ShellPs))
        infantry::SwitchEffect(ShellPs, true);
    if (ObjectManager == nullptr || ShotTemplate == nullptr || !*ShotTemplate)
        return;
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(*ShotTemplate, Muzzle(), engine::Quat::Identity());
    Shot* shot = made != nullptr ? made->GetComponent<Shot>() : nullptr;
    if (shot == nullptr)
        return;
    shot->Direction = ShotDirection(_aimAngle) * static_cast<float>(_fireSpeed / 2);
    shot->Power = kShotPower;
    shot->Owner = this;
    ObjectManager->InitializeAceObject(*shot);
    ObjectManager->AddAceObject(*shot);
}

// A quarter of a second for each frame as the timer runs down from 1: 0.6 shows frame 1, 0.2 frame
// 3.
int MachineGunner::AmmoFrameFor(float ammoTimer) {
    if (ammoTimer > 0.75f)
        return 0;
    if (ammoTimer > 0.5f)
        return 1;
    if (ammoTimer > 0.25f)
        return 2;
    return 3;
}

void MachineGunner::AnimateAmmo() {
    if (!_readyToFire)
        return;
    _ammoTimer -= kDeltaTime;
    int frame = 0;
    if (_ammoTimer < 0.0f) {
        _ammoTimer = AmmoAnimationTime;
    } else {
        frame = AmmoFrameFor(_ammoTimer);
    }
    if (frame != _currentAmmoImage) {
        _currentAmmoImage = frame;
        if (AmmoSprite != nullptr)
            AmmoSprite->SpriteRef = Ammo[static_cast<size_t>(frame)];
    }
}

void MachineGunner::Die(engine::Vec3 hitPoint, ObjectKind projectile) {
    _state = SoldierState::Dying;
    State = ObjectState::Dead;
    if (SoldierSprite != nullptr) {
        SoldierSprite->SpriteRef = Pose[2];
        SoldierSprite->Object().SetWorldRotation(engine::Quat::Euler({0.0f, 180.0f, 0.0f}));
    }
    engine::Vec3 p = Position();
    p.y += 2.0f;
    SetPosition(p);
    if (AmmoSprite != nullptr)
        AmmoSprite->Object().SetActive(false);
    if (Barrel != nullptr)
        Barrel->SetActive(false);
    infantry::SwitchEffect(SmokePs, false);
    infantry::SwitchEffect(ShellPs, false);
    if (ObjectManager == nullptr)
        return;
    // The crew is thrown off by what destroyed the gun.
    AceObject* crew = ObjectManager->CreateAceObject(Column(p.x), ObjectType::Soldier, 0);
    // The cast also gives null when no crew was created. Soldier::Die picks the fall from the hit
    // point and projectile.
    if (auto* soldier = dynamic_cast<Soldier*>(crew))
        soldier->Die(hitPoint, projectile);
}

}  // namespace sortie
