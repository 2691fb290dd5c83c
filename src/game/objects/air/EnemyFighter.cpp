/*
 * Runs one fighter as a small state machine: while Moving, each tick steers, flies and then
 * handles the guns, and once Dead it falls until it strikes something. Steering has two layers, a
 * goal kind chosen on a timer and a goal point refreshed each tick from that kind, with collision
 * and ground checks able to override both. The heading in zRot ties the parts together, since it
 * turns the sprite and sets the line of fire. Init must run before the first Update, because it
 * matches zRot, Direction and the remembered sprite angles to one another.
 */
#include "game/objects/air/EnemyFighter.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/core/WallSecondSeed.h"
#include "game/effects/Chemtrails.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/AirLinks.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRad2Deg = 57.29578f;
// Closer than this (squared 300) the fighter may circle; farther it chases.
constexpr float kChaseDistanceSq = 90000.0f;
constexpr float kLowPoint = 250.0f;
constexpr float kLookAhead = 100.0f;
constexpr float kShortLookAhead = 40.0f;
constexpr float kRiseAhead = 200.0f;

}  // namespace

void EnemyFighter::Awake() {
    if (FirePos == nullptr)
        FirePos = Object().FindChild("FirePos");
    if (Chemtrails == nullptr)
        Chemtrails = Object().GetComponentInChildren<sortie::Chemtrails>(true);
}

// Integer division, so the bonus grows one point every seven levels: level 20 gives 2 + 50 = 52.
int EnemyFighter::HitPointsFor(int level) {
    return level / 7 + 50;
}

float EnemyFighter::ReloadTimeFor(GameMode mode, int level) {
    if (mode == GameMode::Levels)
        return 6.0f;
    // In the other modes the wait shrinks by a fifth per level: level 3 gives 6 × 0.512 = 3.07 s
    // before FloorReload is applied.
    return FloorReload(static_cast<float>(6.0 * std::pow(0.8, level)));
}

void EnemyFighter::Init(int level) {
    MustBeDestroyed = true;
    Speed = 68.0f;
    _startHp = HitPointsFor(level);
    hp = static_cast<float>(_startHp);
    ReloadTime = ReloadTimeFor(GameCore::GameMode, level);
    // A local generator keeps this draw out of the shared GameCore::Rand sequence.
    Random clockDraw(WallSecondSeed(Clock));
    ReloadTimer = ReloadTime * static_cast<float>(clockDraw.NextDouble());
    Object().LocalRotation = engine::Quat::Identity();
    xRot = 0.0f;
    _previousXRot = 0.0f;
    // Stays 0 although zRot starts at pi: the sprite is drawn facing right, so the first
    // TurnSprite sees a change of 180 degrees and turns it to the left.
    _previousZRot = 0.0f;
    Points = 500;
    _targetPos.reset();
    engine::Vec3 p = Position();
    p.y = kCruiseY;
    SetPosition(p);
    Direction = engine::Vec3{-1.0f, 0.0f, 0.0f};
    zRot = kPi;
    State = ObjectState::Moving;
    _fireDelay = ReloadTimer;
    // Needs hp and _startHp, so it must come after both are set.
    UpdateTrail();
    AirSpeed = Speed;
    Throttle = 1.3f;
    AceObject::Init(level);
}

void EnemyFighter::UpdateTrail() {
    if (Chemtrails != nullptr)
        Chemtrails->AdjustParticles(projectile::Trunc(hp), _startHp);
}

void EnemyFighter::Hit(AceObject& bullet) {
    // The base class goes first so that the trail is drawn from the hit points left after the hit.
    AceObject::Hit(bullet);
    UpdateTrail();
}

void EnemyFighter::HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile,
                             engine::Vec3 projectileDir) {
    AceObject::HitByBomb(p, damage, projectile, projectileDir);
    UpdateTrail();
}

bool EnemyFighter::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

bool EnemyFighter::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

engine::SceneObject* EnemyFighter::NearJeep() const {
    // The test is one-sided: with the fighter at x 3000, any jeep beyond x 2000 qualifies, however
    // far to the right it is.
    if (EscortObject != nullptr && EscortObject->WorldPosition().x > Position().x - kFarX)
        return EscortObject;
    return nullptr;
}

void EnemyFighter::Update() {
    if (GameCore::GamePaused || Player == nullptr)
        return;
    if (State == ObjectState::Moving) {
        Move();
        TickFire();
    } else if (State == ObjectState::Dead) {
        TickFall();
    }
}

// Later tests override earlier ones, so a distant player wins over the height limit, which wins
// over the random choice. This is also where Rise and AvoidCollision end, when a new goal kind
// replaces them. With no goal point yet, or one exactly on the jeep, the random step is skipped
// and the kind stays as it was.
void EnemyFighter::SelectTarget() {
    const double u = GameCore::Rand.NextDouble();
    const bool atJeep = EscortObject != nullptr && _targetPos && *_targetPos == EscortObject->WorldPosition();
    if (_targetPos && !atJeep) {
        const float aboveGround =
            CollisionChecker != nullptr
                ? _targetPos->y -
                      static_cast<float>(CollisionChecker->GetHeight(projectile::Trunc(_targetPos->x)))
                : _targetPos->y;
        // Below is picked only with room under the goal: a goal at y 400 over ground at 200 has
        // 200 of clearance, less than 250, so the answer is Above whatever the draw.
        _target = u < 0.5 || aboveGround < kLowPoint ? Target::Above : Target::Below;
    }
    if (Position().y > static_cast<float>(CollisionChecker::kWorldSizeY))
        _target = Target::Below;
    if (Player != nullptr && (Player->Position() - Position()).SqrLength() > kChaseDistanceSq)
        _target = Target::Player;
}

bool EnemyFighter::GroundAhead(engine::Vec3& lookAhead) const {
    if (CollisionChecker == nullptr)
        return false;
    // The far point is tried first, and the near one catches a ridge that the far point has
    // already passed over. lookAhead is written only when the result is true.
    for (const float d : {kLookAhead, kShortLookAhead}) {
        const engine::Vec3 p = Position() + Direction * d;
        if (p.y < static_cast<float>(CollisionChecker->GetHeight(projectile::Trunc(p.x)))) {
            lookAhead = p;
            return true;
        }
    }
    return false;
}

void EnemyFighter::Move() {
    const float dt = kDeltaTime;
    const bool cloaked = PlayerCloaked();
    _targetTimer -= dt;
    if (_targetTimer <= 0.0f) {
        _targetTimer = SwitchTargetDelay;
        SelectTarget();
        if (cloaked) {
            const auto n1 = static_cast<float>(GameCore::Rand.Next(0, 300));
            const auto n2 = static_cast<float>(GameCore::Rand.Next(0, 300));
            // With the player hidden, the goal is a random spot up to 150 away on each axis; it
            // holds until the next timer expiry because the tracking switch below is skipped.
            _targetPos = Position() + engine::Vec3{n1 - 150.0f, n2 - 150.0f, 0.0f};
        }
    }
    const engine::Vec3 playerPos = Player->Position();
    if (!cloaked) {
        switch (_target) {
            case Target::Below:
                _targetPos = playerPos - engine::Vec3{0.0f, kOrbit, 0.0f};
                break;
            case Target::Above:
                _targetPos = playerPos + engine::Vec3{0.0f, kOrbit, 0.0f};
                break;
            case Target::Player:
                if (engine::SceneObject* jeep = NearJeep()) {
                    _targetPos = jeep->WorldPosition();
                } else {
                    _targetPos = playerPos;
                }
                break;
            // These two keep the goal point that was set when the manoeuvre began, instead of
            // following the player.
            case Target::Rise:
            case Target::AvoidCollision:
                break;
        }
    }
    const bool chasing = _target == Target::Player || _target == Target::Above || _target == Target::Below;
    // Far from the player only the goal's x is kept and its height becomes 500, so the approach is
    // level.
    if (_targetPos && chasing && std::fabs(Position().x - playerPos.x) > kFarX)
        _targetPos = engine::Vec3{_targetPos->x, kCruiseY, 0.0f};
    // A climb already under way is left alone until SelectTarget changes the goal. Dodging skips
    // only the head-on test, so ground ahead can still turn a dodge into a climb.
    if (_target != Target::Rise) {
        if (_target != Target::AvoidCollision &&
            Player->IsCollision(Position() + Direction * kLookAhead, kLookAhead)) {
            // Head-on: pass behind the player instead.
            _targetPos = playerPos - Player->Direction * kLookAhead;
            _target = Target::AvoidCollision;
        }
        engine::Vec3 look;
        if (GroundAhead(look)) {
            if (!_targetPos)
                _targetPos = look;
            // Only the height is replaced; the goal's x stays, so the fighter climbs while still
            // heading the same way.
            _targetPos->y =
                static_cast<float>(CollisionChecker->GetHeight(projectile::Trunc(look.x + kRiseAhead)));
            _target = Target::Rise;
        }
    }

    Airplane::Move();
    if (_targetPos)
        MoveTowardsTarget();
    TurnSprite();
    SetPosition(Position() + Direction * GetSpeed() * dt);
    // Comes last so that the crash test judges the position just reached.
    CheckCollisionGroundWater();
}

void EnemyFighter::TurnSprite() {
    engine::SceneObject& obj = Object();
    // Only the change since the last call is applied: zRot going from 3.14 to 3.0 turns the sprite
    // about -8 degrees. Roll is about the sprite's own long axis and heading about the world's z,
    // so the two spaces can't be swapped. Any reset of the sprite's rotation must reset the
    // remembered angles too.
    obj.Rotate(engine::Vec3{(xRot - _previousXRot) * kRad2Deg, 0.0f, 0.0f}, engine::SceneObject::Space::Self);
    obj.Rotate(engine::Vec3{0.0f, 0.0f, (zRot - _previousZRot) * kRad2Deg},
               engine::SceneObject::Space::World);
    _previousXRot = xRot;
    _previousZRot = zRot;
}

float EnemyFighter::GetTurnRate() const {
    const float rate = Speed * GameCore::GlobalSpeed;
    // Emergencies turn twice as tightly: at Speed 68 and GlobalSpeed 1 the rate goes from 68 to
    // 136.
    return _target == Target::Rise || _target == Target::AvoidCollision ? rate * 2.0f : rate;
}

float EnemyFighter::GetSpeed() const {
    // Right after Init, at GlobalSpeed 1, this is 68 × 1.6 = 108.8 units per second.
    return AirSpeed * 1.6f * GameCore::GlobalSpeed;
}

void EnemyFighter::TickFall() {
    Airplane::TickFall();
    // Below the world the fall has already taken it away.
    if (air::InPlay(*this))
        CheckCollisionGroundWater();
}

void EnemyFighter::CheckCollisionGroundWater() {
    if (CollisionChecker == nullptr)
        return;
    const engine::Vec3 p = Position();
    const bool inGround = CollisionChecker->IsCollisionWithGround(p);
    const bool inWater = CollisionChecker->IsCollisionWithWater(p);
    // The dry blast is asked for only when the ground test succeeds, so a fall into open water
    // gives just the wet one.
    if (inGround || inWater)
        air::Crash(*this, p, inGround, inWater);
}

void EnemyFighter::TickFire() {
    // Returning here also freezes the timers, so the wait resumes where it stopped.
    if (Player == nullptr || Player->PlayerState == PlayerState::Dead)
        return;
    const float dt = kDeltaTime;
    _fireDelay -= dt;
    if (_fireDelay <= 0.0f) {
        // Each wait is a fresh random share of ReloadTime, so 6 s means anything from almost 0 to
        // 6 s between bursts.
        _fireDelay = ReloadTime * static_cast<float>(GameCore::Rand.NextDouble());
        ReloadTimer = _fireDelay;
        _fireController.Activate(kBurst, FloorReload(0.032f / GameCore::GlobalSpeed));
    }
    _fireController.Tick(dt);
    if (!_fireController.ReadyToFire())
        return;
    _fireController.Fire();
    const auto u1 = static_cast<float>(GameCore::Rand.NextDouble());
    const auto u2 = static_cast<float>(GameCore::Rand.NextDouble());
    const engine::Vec3 muzzle = FirePos != nullptr ? FirePos->WorldPosition() : Position();
    if (ObjectManager != nullptr) {
        // The muzzle point is scattered by up to 1.5 on each axis to spread the burst. The angle
        // is the fighter's heading, so it hits only what it is flying at.
        ObjectManager->AddEnemyBullet(muzzle + engine::Vec3{u1 * 3.0f - 1.5f, u2 * 3.0f - 1.5f, 0.0f},
                                      zRot * kRad2Deg, this, static_cast<float>(_fireSpeed));
    }
}

void EnemyFighter::Die(engine::Vec3, ObjectKind) {
    // Only the state changes here; the next Update starts the fall, and the blast waits for the
    // impact.
    State = ObjectState::Dead;
}

}  // namespace sortie
