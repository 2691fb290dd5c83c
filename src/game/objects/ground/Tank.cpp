/*
 * Drives a tank along the road, turns its barrel toward the player or the escorted jeep, and
 * leaves a burning wreck when it dies. Update settles the target first, then acts on State: a
 * moving tank drives, aims and may fire, while a dead or inactive one only follows the ground.
 * _barrelRot is measured against the hull, so aiming and firing both take the slope and the
 * mirroring into account and must stay exact inverses. Die only changes the state and the looks;
 * it does not remove the tank.
 */
#include "game/objects/ground/Tank.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Shot.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;

// Folds back one turn, and only beyond a full circle: −365 becomes −5, but −315 stays as it is.
float WrapOnce(float a) {
    if (a > 360.0f)
        return a - 360.0f;
    if (a < -360.0f)
        return a + 360.0f;
    return a;
}

void PlayEffect(engine::SceneObject* effect, bool play) {
    if (effect == nullptr)
        return;
    // The object is activated before its particles are started. Stopping leaves it active, and an
    // effect already playing is not restarted.
    if (play)
        effect->SetActive(true);
    for (engine::ParticleEffect* ps : effect->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        if (!play) {
            ps->Stop();
        } else if (!ps->IsPlaying()) {
            ps->Play();
        }
    }
}

}  // namespace

void Tank::Awake() {
    // The base call comes first because it binds MainShape, which Body and the hit test rely on.
    RoadObject::Awake();
    Barrel = Object().FindChild("MainShape/Barrel");
    FirePos = Barrel != nullptr ? Barrel->FindChild("FirePos") : nullptr;
    BurnPs = Object().FindChild("BurnPs");
    if (BurnPs != nullptr)
        BurnPs->SetActive(false);
}

engine::SpriteRenderer* Tank::Body() const {
    return MainShape != nullptr ? MainShape->GetComponent<engine::SpriteRenderer>() : nullptr;
}

float Tank::ReloadTimeFor(GameMode mode, int level) {
    if (mode == GameMode::Levels)
        return 5.0f;
    // At level 5 this is 6 × 0.774, about 4.6 s, before FloorReload is applied.
    return FloorReload(static_cast<float>(6.0 * std::pow(0.95, level)));
}

void Tank::Init(int level) {
    MustBeDestroyed = true;
    Speed = 18.0f;
    State = ObjectState::Moving;
    ReloadTime = ReloadTimeFor(GameCore::GameMode, level);
    // Set before the base Init, which takes startHp from it. A derived tank that raises hp after
    // this call keeps the startHp of 30.
    hp = 30.0f;
    Points = 100;
    ReloadTimer = ReloadTime * static_cast<float>(GameCore::Rand.NextDouble());
    AceObject::Init(level);
}

bool Tank::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return ShapeWithinRadius(MainShape, p, radius, 15);
}

bool Tank::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

void Tank::Update() {
    if (GameCore::GamePaused || Player == nullptr || Player->PlayerState == PlayerState::NoGame)
        return;
    // escortAimed records that Target is the jeep. Only the pointers are compared, so a jeep that
    // no longer exists is not dereferenced, and Target is cleared before anything below can use
    // it.
    if (escortAimed != nullptr && EscortObject != escortAimed) {
        // The jeep is gone: back to the player.
        escortAimed = nullptr;
        Target = nullptr;
    }
    if (Target == nullptr)
        Target = &Player->Object();
    switch (State) {
        case ObjectState::Moving:
            Move();
            Tick();
            break;
        case ObjectState::Dead:
            DeadTime += kDeltaTime;
            // burnStopped makes the stop happen once, while the wreck goes on settling with the
            // ground.
            if (DeadTime > kBurnSeconds && !burnStopped) {
                burnStopped = true;
                PlayEffect(BurnPs, false);
            }
            AdjustY();
            Tick();
            break;
        case ObjectState::Inactive:
            AdjustY();
            Tick();
            break;
    }
}

void Tank::Move() {
    TickMove();
    ReloadTimer -= kDeltaTime;
    // Aiming comes before the shot because it may switch Target to the jeep. With the player
    // cloaked the barrel holds its angle.
    if (!PlayerCloaked())
        AdjustAim();
    if (ReloadTimer <= 0.0f && Target != nullptr) {
        const engine::Vec3 targetPos = Target->WorldPosition();
        const float d2 = (targetPos - Position()).SqrLength();
        // Beyond kReloadRange the timer stays expired, so the tank is ready as soon as the target
        // comes near. Inside it the reload restarts even if the target is out of firing range or
        // Fire holds back.
        if (d2 < kReloadRange * kReloadRange) {
            if (d2 < kFireRange * kFireRange)
                Fire(targetPos);
            ReloadTimer = ReloadTime;
        }
    }
    // A tank that drives into water blows up.
    if (CollisionChecker != nullptr && CollisionChecker->IsCollisionWithWater(Position()) &&
        ObjectManager != nullptr && ObjectManager->Combat != nullptr) {
        ObjectManager->Combat->Explode(*this, ObjectKind::Bomb, Position(), 10, true, true, true,
                                       engine::Vec3{});
    }
}

engine::Vec3 Tank::GetAimError() {
    const auto u1 = static_cast<float>(GameCore::Rand.NextDouble());
    const auto u2 = static_cast<float>(GameCore::Rand.NextDouble());
    return {u1 * 200.0f - 50.0f, u2 * 200.0f - 100.0f, 0.0f};
}

float Tank::WantedBarrelAngle(engine::Vec3 tank, engine::Vec3 aimPoint, float rotation, bool mirrored) {
    const engine::Vec3 d = aimPoint - tank;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // Turns the world angle into one against the hull. Facing left on a slope of 10, a target at
    // 120 gives −60, then −50; mirrored, a target at 60 gives −60, then −70.
    a = mirrored ? -a : a - 180.0f;
    a = WrapOnce(a);
    float b = mirrored ? a - rotation : rotation + a;
    b = WrapOnce(b);
    return std::clamp(b, -180.0f, 0.0f);
}

void Tank::AdjustAim() {
    // The miss is kept between shots, so the barrel settles on one point instead of jittering.
    if (!_aimError)
        _aimError = GetAimError();
    // The jeep takes precedence unless it is more than kReloadRange to the left; to the right no
    // distance rules it out. Once chosen it stays the target until EscortObject changes.
    if (EscortObject != nullptr && EscortObject->WorldPosition().x > Position().x - kReloadRange) {
        Target = EscortObject;
        escortAimed = EscortObject;
    }
    if (Target == nullptr)
        return;
    const float wanted =
        WantedBarrelAngle(Position(), Target->WorldPosition() + *_aimError, _rotation, Mirrored());
    const float step = kBarrelTurnRate * GameCore::GlobalSpeed * kDeltaTime;
    const float diff = DeltaAngle(_barrelRot, wanted);
    // The last step lands exactly on the wanted angle, which prevents overshoot.
    _barrelRot = std::fabs(diff) <= step ? wanted : _barrelRot + (diff > 0.0f ? step : -step);
    _barrelRot = std::clamp(_barrelRot, -180.0f, 0.0f);
    Aim(_barrelRot);
}

void Tank::Aim(float angle) {
    if (Barrel != nullptr)
        Barrel->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

engine::Vec3 Tank::ShotDirection(float barrelRot, float rotation, bool mirrored) {
    // Undoes WantedBarrelAngle. Unmirrored, −50 on a slope of 10 gives −60 and a flight direction
    // of (−0.5, 0.87), which is 120 degrees; mirrored, −70 gives 240 and (0.5, 0.87), which is 60.
    const float theta = ((mirrored ? 180.0f - barrelRot : barrelRot) - rotation) * kDeg2Rad;
    return engine::Vec3{-std::cos(theta), -std::sin(theta), 0.0f}.Normalized();
}

void Tank::Fire(engine::Vec3 targetPos) {
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead || PlayerCloaked())
        return;
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    // Against rising ground or an object the shell would hit at once: hold fire and keep the aim.
    if (CollisionChecker != nullptr && CollisionChecker->IsLineCollision(muzzle, targetPos))
        return;
    if (ObjectManager != nullptr && ShotTemplate != nullptr) {
        engine::SceneObject* made =
            ObjectManager->CreateFromTemplate(*ShotTemplate, muzzle, engine::Quat::Identity());
        if (Shot* shot = made != nullptr ? made->GetComponent<Shot>() : nullptr) {
            shot->Power = kShotPower;
            // Uses the barrel's actual angle, so a shell fired before the barrel has finished
            // turning goes where it points. The fields are filled in before the shell is
            // initialized and registered.
            shot->Direction =
                ShotDirection(_barrelRot, _rotation, Mirrored()) * static_cast<float>(_fireSpeed);
            shot->Owner = nullptr;
            ObjectManager->InitializeAceObject(*shot);
            ObjectManager->AddAceObject(*shot);
        }
    }
    // Reached only when the shot was not held back, so a blocked tank keeps its old miss.
    _aimError = GetAimError();
}

void Tank::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    // Tips the barrel 10 degrees below level, outside the range used for firing. It stays there
    // because a dead tank no longer aims; _barrelRot is left unchanged.
    Aim(10.0f);
    PlayEffect(BurnPs, true);
    if (engine::SpriteRenderer* body = Body(); body != nullptr && !TankBodyBurn.Empty())
        body->SpriteRef = TankBodyBurn;
}

}  // namespace sortie
