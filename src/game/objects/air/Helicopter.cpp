/*
 * Flies a helicopter by a simple feedback loop: each tick picks a goal, turns the distance to it
 * into a wanted tilt and lift, and lets Move integrate these into velocity and position. Aiming
 * and firing follow in the same tick and rely on the aim direction stored just before. Act holds
 * the order of these steps and the states, from parked through flying to falling. Subclasses
 * change the weapon through BurstLength and Launch while the flight code stays shared.
 */
#include "game/objects/air/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/AirLinks.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;
// The escort jeep draws helicopters that are less than this far ahead of it.
constexpr float kEscortRange = 1000.0f;
constexpr float kGoalAhead = 300.0f;
constexpr float kGoalRightMargin = 1100.0f;
constexpr float kGroundLookAhead = 200.0f;

}  // namespace

// The gap is fixed at construction, so a later change of GlobalSpeed does not alter it.
Helicopter::Helicopter() : ReloadTimeShort(FloorReload(0.24f / GameCore::GlobalSpeed)) {}

void Helicopter::Awake() {
    if (MainShape == nullptr)
        MainShape = Object().FindChild("MainShape");
    if (Gun == nullptr)
        Gun = Object().FindChild("Gun");
    // Gun has to be resolved first, because the muzzle is looked up among the gun's children.
    if (FirePos == nullptr && Gun != nullptr)
        FirePos = Gun->FindChild("FirePos");
    if (BurnPs == nullptr)
        BurnPs = Object().FindChild("BurnPs");
    if (BurnPs != nullptr)
        BurnPs->SetActive(false);
}

float Helicopter::HitPointsFor(int level, bool boss) {
    // Both divisions drop the remainder: level 15 gives 20 + 7 = 27, and a boss at level 45 gives
    // 20 + 2 = 22.
    return static_cast<float>(20 + (boss ? level / 20 : level / 2));
}

float Helicopter::ReloadTimeFor(GameMode mode, int level) {
    if (mode == GameMode::Levels)
        return 4.0f;
    // Level 2 gives 5 × 0.64 = 3.2 s before FloorReload is applied.
    return FloorReload(static_cast<float>(5.0 * std::pow(0.8, level)));
}

void Helicopter::Init(int level) {
    MustBeDestroyed = true;
    Speed = 65.0f;
    AdjustY();
    ReloadTime = ReloadTimeFor(GameCore::GameMode, level);
    State = ObjectState::Inactive;
    ReloadTimer = ReloadTime * static_cast<float>(GameCore::Rand.NextDouble());
    Points = 250;
    // IsBoss must already be set when Init runs, or the ordinary hit points are used.
    hp = HitPointsFor(level, IsBoss);
    AceObject::Init(level);
}

bool Helicopter::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

bool Helicopter::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

bool Helicopter::PlayerDead() const {
    return Player == nullptr || Player->PlayerState == PlayerState::Dead;
}

void Helicopter::Update() {
    if (GameCore::GamePaused)
        return;
    Act();
}

void Helicopter::Act() {
    if (Player == nullptr)
        return;
    // Only the pointers are compared, and this happens before Target is read, so a jeep that has
    // been removed is never dereferenced.
    if (escortFollowed != nullptr && EscortObject != escortFollowed) {
        // The jeep is gone: back to the player.
        escortFollowed = nullptr;
        Target = nullptr;
    }
    if (Target == nullptr)
        Target = &Player->Object();
    // One-sided, so a jeep anywhere to the right also counts. Once chosen, the jeep stays the
    // target even if it drops out of range; only a change of EscortObject releases it.
    if (EscortObject != nullptr && EscortObject->WorldPosition().x > Position().x - kEscortRange) {
        Target = EscortObject;
        escortFollowed = EscortObject;
    }
    // Stops everything below, including the fall of a wreck.
    if (Player->PlayerState == PlayerState::NoGame)
        return;
    switch (State) {
        case ObjectState::Inactive:
            // Waking is one-way: moving off again does not park the helicopter.
            if (std::fabs(Position().x - Target->WorldPosition().x) < kWakeDistance) {
                State = ObjectState::Moving;
                lastSeenX = Player->Position().x;
            }
            break;
        case ObjectState::Moving:
            // Sets the tilt and lift that Move consumes, so it has to run first; likewise
            // AdjustAim must precede Fire, which launches along the stored direction.
            CalculateThrottleAndAngle();
            Move();
            if (!PlayerCloaked())
                AdjustAim();
            // The timer keeps running while the player is cloaked, so a shot may be due the moment
            // the cloak ends.
            ReloadTimer -= kDeltaTime;
            if (ReloadTimer <= 0.0f && !PlayerCloaked())
                Fire();
            Tick();
            break;
        case ObjectState::Dead:
            TickDie();
            Tick();
            break;
    }
}

float Helicopter::ThrottleFor(float wantedY, float y, float dirY) {
    // At the wanted height and at rest this gives 0.5; 100 below gives 1 and 100 above gives 0.
    // Vertical velocity counts as 80 units of height per unit, so climbing at 1 through the wanted
    // height already cuts the lift to 0.1 and damps the overshoot.
    return std::clamp(((wantedY - y - 80.0f * dirY) / 100.0f + 1.0f) * 0.5f, 0.0f, 1.0f);
}

float Helicopter::TargetAngleFor(float goalX, float x, float dirX) {
    // Velocity is subtracted so that the body leans back before the goal: 50 short of it at rest
    // gives 15 degrees, but at velocity 1 it gives (50 - 80) / 100 × 30 = -9, which brakes.
    const float k = (goalX - x - 80.0f * dirX) / 100.0f;
    if (k < -1.0f)
        return -kMaxTilt;
    return kMaxTilt * std::min(k, 1.0f);
}

void Helicopter::CalculateThrottleAndAngle() {
    _changeYTimer -= kDeltaTime;
    // The timer starts at 0, so the first call already draws a height; otherwise _targetY would
    // stay 0 for a whole period.
    if (_changeYTimer < 0.0f) {
        _changeYTimer = ChangeYTime;
        _targetY = 100.0f + static_cast<float>(GameCore::Rand.Next(0, 200));
    }
    const bool cloaked = PlayerCloaked();
    float goalX = lastSeenX;
    if (!cloaked) {
        lastSeenX = Player->Position().x;
        const float levelWidth =
            CollisionChecker != nullptr ? static_cast<float>(CollisionChecker->LevelWidth()) : 0.0f;
        // The goal leads the target by 300 but stops 1100 short of the right edge: in a level 5000
        // wide it never passes x 3900.
        goalX = std::min(Target->WorldPosition().x + kGoalAhead, levelWidth - kGoalRightMargin);
    }
    const engine::Vec3 p = Position();
    float wantedY = _targetY;
    if (CollisionChecker != nullptr) {
        // The terrain is sampled 200 beyond the goal in the direction of flight, so the climb
        // starts before the slope is reached.
        const float lookX = Direction.x >= 0.0f ? goalX + kGroundLookAhead : goalX - kGroundLookAhead;
        const int h = CollisionChecker->GetHeight(projectile::Trunc(lookX));
        wantedY += static_cast<float>(std::max(h, CollisionChecker->WaterLevel()));
    }
    // Applied after the ground height is added, so the ceiling wins over high terrain.
    wantedY = std::min(kCeiling, wantedY);
    // With the default Weight 50 and Throttle 120, an upright helicopter at GlobalSpeed 1 hovers
    // at a setting of 50 / 120 = 0.417, so it settles about 17 units above wantedY.
    _throttle = ThrottleFor(wantedY, p.y, Direction.y);
    _targetAngle = cloaked ? 0.0f : TargetAngleFor(goalX, p.x, Direction.x);
}

void Helicopter::Move() {
    const float dt = kDeltaTime;
    const float gs = GameCore::GlobalSpeed;
    const float turn = AngleTurnSpeed * dt;
    const float diff = DeltaAngle(_angle, _targetAngle);
    // Takes the wanted angle exactly once it is within one step; otherwise the body would jitter
    // around it.
    _angle = std::fabs(diff) <= turn ? _targetAngle : _angle + (diff > 0.0f ? turn : -turn);

    float s = std::sin(_angle * kDeg2Rad);
    const float c = std::cos(_angle * kDeg2Rad);
    const float pull = 0.02f * dt;
    if (s > 0.0f)
        s -= pull;
    if (s < 0.0f)
        s += pull;
    Direction.x += s * dt * gs;
    // Lift and weight both carry dt twice: the climb answers to the square of the frame time.
    Direction.y += (dt * Throttle * _throttle * c * gs - Weight * dt) * dt * gs;
    Direction.x = std::clamp(Direction.x, -MaxXSpeed, MaxXSpeed);
    // The tighter limit wins: with the default MaxXSpeed of 10 the bound is 2, which at Speed 65
    // is 130 units per second.
    Direction.x = std::clamp(Direction.x, -2.0f, 2.0f);
    Direction.z = 0.0f;

    SetPosition(Position() + Direction * dt * Speed);
    if (MainShape != nullptr)
        MainShape->SetLocalEulerAngles({0.0f, 0.0f, -_angle});

    if (CollisionChecker == nullptr)
        return;
    const engine::Vec3 p = Position();
    const bool inWater = CollisionChecker->IsCollisionWithWater(p);
    // The ground is tested 2 units above the position, so a flying helicopter may skim the
    // surface; a falling one is tested at its exact position.
    if (inWater || CollisionChecker->IsCollisionWithGround(p + engine::Vec3{0.0f, 2.0f, 0.0f}))
        air::Crash(*this, p, true, inWater);
}

engine::Vec3 Helicopter::AimPoint() const {
    // Needs both Target and Player, which AdjustAim checks before calling. The lead follows the
    // player's heading, so a plane flying left is aimed at 100 to its left.
    if (Target == &Player->Object())
        return Player->Position() + Player->Direction * 100.0f;
    return Target->WorldPosition() + engine::Vec3{50.0f, 0.0f, 0.0f};
}

void Helicopter::AdjustAim() {
    if (Target == nullptr || Player == nullptr)
        return;
    const engine::Vec3 d = AimPoint() - Position();
    const float a = std::atan2(d.y, d.x) * kRad2Deg;
    // The gun is drawn pointing down, which is -90 degrees, so 90 is added: an aim of 0 then
    // points it right.
    if (Gun != nullptr)
        Gun->SetWorldRotation(engine::Quat::Euler({0.0f, 0.0f, a + 90.0f}));
    _aimDir = engine::Vec3{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad), 0.0f};
    _aimAngle = a - 180.0f;
}

void Helicopter::Fire() {
    // The timer is left expired, so firing resumes at once if the player is back in play.
    if (PlayerDead())
        return;
    ReloadTimer = ReloadTimeShort;
    _shotsFired += 1;
    // A burst of 6 has five short gaps and then one full ReloadTime. The count advances before the
    // template check, so the rhythm is the same when nothing can be launched.
    if (_shotsFired >= BurstLength()) {
        _shotsFired = 0;
        ReloadTimer = ReloadTime;
    }
    if (ObjectManager == nullptr || Shot == nullptr)
        return;
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    Launch(ObjectManager->CreateFromTemplate(*Shot, muzzle, engine::Quat::Identity()));
}

void Helicopter::Launch(engine::SceneObject* made) {
    auto* bullet = made != nullptr ? made->GetComponent<AircraftBullet>() : nullptr;
    if (bullet == nullptr)
        return;
    // The bullet is fully armed before it is initialised and added to the manager. ObjectManager
    // is not tested here because Fire has already done so.
    bullet->Power = kShotPower;
    bullet->Speed = 3.0f;
    bullet->Direction = _aimDir.Normalized() * 0.8f * static_cast<float>(_fireSpeed);
    bullet->Owner = this;
    bullet->DistanceTraveled = 0.0f;
    bullet->ResetFlight();
    bullet->TurnModel(_aimAngle + 180.0f);
    ObjectManager->InitializeAceObject(*bullet);
    ObjectManager->AddAceObject(*bullet);
}

void Helicopter::Die(engine::Vec3, ObjectKind) {
    State = ObjectState::Dead;
    if (MainShape != nullptr) {
        if (auto* body = MainShape->GetComponent<engine::SpriteRenderer>();
            body != nullptr && !BodyBurn.Empty())
            body->SpriteRef = BodyBurn;
        for (AnimationController* anim : MainShape->GetComponentsInChildren<AnimationController>(true))
            anim->Stop();
    }
    if (BurnPs != nullptr) {
        BurnPs->SetActive(true);
        for (engine::ParticleEffect* ps : BurnPs->GetComponentsInChildren<engine::ParticleEffect>(true)) {
            // Effects that began playing when the object was activated are not started again.
            if (!ps->IsPlaying())
                ps->Play();
        }
    }
}

void Helicopter::TickDie() {
    const float dt = kDeltaTime;
    // The wreck keeps its sideways velocity and gains 1 downward per second in units of Speed:
    // from a hover, at GlobalSpeed 1, it falls at 65 units per second after one second.
    Direction.y -= dt * GameCore::GlobalSpeed;
    SetPosition(Position() + Direction * dt * Speed);
    if (CollisionChecker == nullptr)
        return;
    const engine::Vec3 p = Position();
    const bool inWater = CollisionChecker->IsCollisionWithWater(p);
    if (inWater || CollisionChecker->IsCollisionWithGround(p))
        air::Crash(*this, p, true, inWater);
}

}  // namespace sortie
