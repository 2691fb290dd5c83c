/*
 * Runs a foot soldier as a state machine: Update calls one tick method for the current state, and
 * the Enter methods and the two deaths switch states. A walker patrols, steps back to kneel for a
 * volley and steps forward again; a standing post fires from where it is. ReloadTimer spaces the
 * volleys and _shotReloadTime the shots within one. Die leads either to a burning run that ends in
 * DieFire or to a thrown fall, and both deaths set State to Dead while their ticks go on moving
 * the body.
 */
#include "game/objects/infantry/Soldier.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/core/WallSecondSeed.h"
#include "game/effects/AnimationController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/infantry/EffectSwitch.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

// Truncation toward zero that stays defined far outside any level.
int Column(float x) {
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

bool SameSprite(const engine::Sprite& a, const engine::Sprite& b) {
    return a.Tex == b.Tex && a.Region == b.Region && a.Pivot == b.Pivot && a.PixelsPerUnit == b.PixelsPerUnit;
}

}  // namespace

void Soldier::Awake() {
    engine::SceneObject& self = Object();
    // The boss star is a sprite too; the soldier's own sprite comes before it.
    for (engine::SpriteRenderer* r : self.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (r->Object().Name != "BossStar") {
            spritePart = r;
            break;
        }
    }
    // The walk animation is looked for on the same object as the chosen sprite, so the star's
    // object is never used for it.
    if (spritePart != nullptr)
        walking = spritePart->Object().GetComponent<AnimationController>();
    if (BurnPs == nullptr)
        BurnPs = self.FindChild("BurnPs");
    // Stays hidden until ShowFlames switches it on.
    if (BurnPs != nullptr)
        BurnPs->SetActive(false);
}

// Outside Levels each level takes a fifth off the wait: 10 s at level 0, 8 at level 1, 5.12 at
// level 3, before FloorReload is applied.
float Soldier::ReloadTimeFor(GameMode mode, int level) {
    if (mode == GameMode::Levels)
        return 10.0f;
    return FloorReload(static_cast<float>(10.0 * std::pow(0.8, level)));
}

void Soldier::Init(int level) {
    MustBeDestroyed = true;
    Speed = 7.0f;
    hp = 2.95f;
    ShotPauseDelay = FloorReload(0.75f / GameCore::GlobalSpeed);
    ReloadTime = ReloadTimeFor(GameCore::GameMode, level);
    // Soldiers made within the same wall-clock second share their start delay.
    Random delay(WallSecondSeed(Clock));
    ReloadTimer = ReloadTime * static_cast<float>(delay.NextDouble());
    Face();
    Points = 50;
    AceObject::Init(level);
}

// A burning runner is still Running here, so it can be hit; once it is falling or lying, nothing
// finds it.
bool Soldier::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (_state == SoldierState::Dying || _state == SoldierState::DyingFire || _state == SoldierState::Dead)
        return false;
    return PointWithinRadius(p, radius, kHitMargin);
}

bool Soldier::PlayerPresent() const {
    return Player != nullptr;
}

bool Soldier::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

// Having no player counts as dead, so callers need no check of their own.
bool Soldier::PlayerDead() const {
    return Player == nullptr || Player->PlayerState == PlayerState::Dead;
}

engine::Vec3 Soldier::PlayerPosition() const {
    return Player != nullptr ? Player->Object().WorldPosition() : engine::Vec3{};
}

// Squares are compared to avoid a root. The null test comes first because PlayerPosition gives the
// origin when there is no player.
bool Soldier::PlayerWithin(float range) const {
    return Player != nullptr && (PlayerPosition() - Position()).SqrLength() < range * range;
}

void Soldier::Update() {
    if (GameCore::GamePaused || Player == nullptr || Player->PlayerState == PlayerState::NoGame)
        return;
    switch (_state) {
        case SoldierState::Moving:
            TickMove();
            break;
        case SoldierState::Firing:
            TickFire();
            break;
        case SoldierState::Running:
            TickRun();
            break;
        case SoldierState::Dying:
            TickDie();
            break;
        case SoldierState::DyingFire:
            TickDieFire();
            break;
        case SoldierState::Standing:
            TickStand();
            break;
        case SoldierState::Dead:
            break;
    }
    // Counted only on ticks that get past the pause check, so the slope tests in MoveInSlope keep
    // pace with game time.
    ++frames;
    Tick();
}

void Soldier::Face() {
    Object().SetLocalEulerAngles({0.0f, _direction < 0 ? 180.0f : 0.0f, 0.0f});
}

// The 5-unit step in the new direction takes it away from the spot that made it turn.
void Soldier::FlipDirection() {
    _direction = -_direction;
    Face();
    engine::Vec3 p = Position();
    p.x += 5.0f * static_cast<float>(_direction);
    SetPosition(p);
}

void Soldier::MoveInSlope() {
    const auto dir = static_cast<float>(_direction);
    // The ground is probed only on every kSlopeFrames-th frame; in between, the last
    // _speedModifier stays in use.
    if (frames % kSlopeFrames == 0 && CollisionChecker != nullptr) {
        const sortie::CollisionChecker& checker = *CollisionChecker;
        const float x = Position().x;
        const float slope = checker.GetSlope(Column(x));
        // Looks one unit ahead for a slope too steep to walk, in either sense. The water test
        // below looks further, 10 units at speed 1 and more at higher speeds.
        if (std::fabs(checker.GetSlope(Column(x + dir))) > kMaxSlope) {
            FlipDirection();
        } else {
            const float ahead = x + GameCore::GlobalSpeed * 10.0f * dir;
            if (!checker.AboveWater(Column(ahead))) {
                FlipDirection();
            } else if (_direction < 0 && x < kLeftTurn) {
                FlipDirection();
            } else if (_direction > 0 && x >= static_cast<float>(checker.LevelWidth()) - kRightTurnFromEnd) {
                FlipDirection();
            }
        }
        // Uses _direction after any flip. A slope of 30 gives about 1.17 going right and 0.83
        // going left.
        _speedModifier = _direction > 0 ? 1.0f + slope / 180.0f : 1.0f - slope / 180.0f;
    }
    engine::Vec3 p = Position();
    // Reads _direction afresh instead of dir, because the checks above may have turned the soldier
    // round.
    p.x += kDeltaTime * Speed * _speedModifier * static_cast<float>(_direction);
    SetPosition(p);
    AdjustY();
}

void Soldier::TickMove() {
    MoveInSlope();
    // Runs only while walking or standing, so the pause between volleys does not include the
    // volley itself. It keeps falling while the player is out of range, and the soldier then fires
    // as soon as the player comes near.
    ReloadTimer -= kDeltaTime;
    if (ReloadTimer < 0.0f && PlayerWithin(kSightRange) && !PlayerCloaked()) {
        EnterFireState();
        ReloadTimer = ReloadTime;
    }
}

void Soldier::TickStand() {
    ReloadTimer -= kDeltaTime;
    // A post keeps firing at a cloaked aircraft.
    if (ReloadTimer < 0.0f && PlayerWithin(kSightRange)) {
        // Tells EnterFireState to leave the position alone and TickFire to return to Standing
        // instead of Moving.
        wasStanding = true;
        EnterFireState();
        ReloadTimer = ReloadTime;
    }
}

// For a walker, the step back made here is undone by the step forward in EnterMoveState; both
// scale x by _direction, which must not change during the volley.
void Soldier::EnterFireState() {
    _shotsFired = 0;
    _state = SoldierState::Firing;
    _shotReloadTime = 0.0f;
    if (!PlayerDead()) {
        if (!wasStanding) {
            SetPosition(Position() - engine::Vec3{_fireAdjustment.x * static_cast<float>(_direction),
                                                  _fireAdjustment.y, 0.0f});
        }
        SetSprite(FireSprite[0]);
        SetWalking(false);
    } else if (!wasStanding) {
        // No step back was taken, so the state is set directly; EnterMoveState would push the
        // soldier forward.
        _state = SoldierState::Moving;
    }
}

// _shotReloadTime starts at 0, so the first tick fires at once. After kVolley shots one more full
// pause passes before the soldier leaves the state.
void Soldier::TickFire() {
    _shotReloadTime -= kDeltaTime;
    if (_shotReloadTime < 0.0f) {
        if (_shotsFired >= kVolley) {
            if (wasStanding) {
                EnterStandState();
            } else {
                EnterMoveState();
            }
            return;
        }
        FireShot();
        SetSprite(FireSprite[1]);
        _shotReloadTime = ShotPauseDelay;
        ++_shotsFired;
    }
    // The recoil pose shows for the first quarter of the pause: with a pause of 0.75 s, until the
    // timer falls below 0.5625.
    if (_shotReloadTime < 0.75f * ShotPauseDelay)
        SetSprite(FireSprite[0]);
}

void Soldier::FireShot() {
    if (ObjectManager == nullptr || SoldierShotTemplate == nullptr || !*SoldierShotTemplate)
        return;
    const auto dir = static_cast<float>(_direction);
    // The error shifts both the muzzle and the flight. Facing right with no error, e is 1: the
    // shot starts 27 units ahead and 20 up and flies along (1, 2). With an error of 0.5, e is 1.5:
    // it starts 32 ahead and flies along (0.6, 0.8).
    const float e = _aimError + dir;
    const engine::Vec3 at = Position() + engine::Vec3{10.0f * e + 17.0f * dir, 20.0f, 0.0f};
    engine::SceneObject* made =
        ObjectManager->CreateFromTemplate(*SoldierShotTemplate, at, engine::Quat::Identity());
    Shot* shot = made != nullptr ? made->GetComponent<Shot>() : nullptr;
    if (shot == nullptr)
        return;
    shot->Power = kShotPower;
    // Normalizing first keeps the speed the same whatever the error.
    shot->Direction = engine::Vec3{e, 2.0f, 0.0f}.Normalized() * static_cast<float>(_fireSpeed / 2);
    shot->Owner = nullptr;
    ObjectManager->InitializeAceObject(*shot);
    ObjectManager->AddAceObject(*shot);
}

void Soldier::EnterMoveState() {
    _state = SoldierState::Moving;
    SetWalking(true);
    SetPosition(Position() +
                engine::Vec3{_fireAdjustment.x * static_cast<float>(_direction), _fireAdjustment.y, 0.0f});
}

void Soldier::EnterStandState() {
    _state = SoldierState::Standing;
    SetSprite(FireSprite[0]);
}

void Soldier::EnterRunningState() {
    _state = SoldierState::Running;
    // Multiplies the current speed, so it must be entered only once; Die does so only from Moving.
    Speed *= 5.0f;
    ShowFlames(true);
    SetWalking(false);
    SetSprite(RunningSprite[0]);
}

void Soldier::TickRun() {
    MoveInSlope();
    RunTimer += kDeltaTime;
    DeathTimer += kDeltaTime;
    if (DeathTimer > kBurnSeconds) {
        // TickDieFire counts with the same timer, so it starts again from zero. Returning at once
        // keeps the running frames from replacing the sprite DieFire sets.
        DeathTimer = 0.0f;
        DieFire();
        return;
    }
    const size_t frame = RunTimer < 0.1f ? 0 : RunTimer < 0.2f ? 1 : RunTimer < 0.3f ? 2 : 3;
    SetSprite(RunningSprite[frame]);
    // Taking off 0.4 instead of resetting keeps the remainder: 0.43 carries 0.03 into the next
    // cycle of four frames.
    if (RunTimer >= 0.4f)
        RunTimer -= 0.4f;
}

void Soldier::Die(engine::Vec3 hitPoint, ObjectKind projectile) {
    if (_state == SoldierState::Moving && projectile == ObjectKind::Napalm) {
        if (GameCore::Rand.NextDouble() < kRunChance) {
            // Runs off burning; still alive, so it can be hit again.
            EnterRunningState();
            return;
        }
        // Napalm victims that do not run fall blackened.
        Tint(0.0f, 0.0f, 0.0f);
    }
    if (_state == SoldierState::Running)
        ShowFlames(false);
    SetFall(hitPoint, projectile);
}

// dx is the soldier's x minus the hit's, and serves directly as sideways speed. A bomb 30 units to
// the left gives dx 30, a throw of (30, 70) and a turn of -50 degrees per second; a bullet there
// lifts by 40 instead. Beyond 100 units a blast gives no lift, and the turn never drops below 20.
// A dx of 0 counts as a throw to the right.
Soldier::Fall Soldier::FallFrom(float dx, ObjectKind projectile) {
    const float distance = std::fabs(dx);
    const bool blast = projectile == ObjectKind::Bomb || projectile == ObjectKind::Missile;
    const float up = blast ? std::max(0.0f, 100.0f - distance) : 40.0f;
    const float away = dx >= 0.0f ? 1.0f : -1.0f;
    return {engine::Vec3{dx, up, 0.0f}, -away * std::max(20.0f, 80.0f - distance)};
}

void Soldier::SetFall(engine::Vec3 hitPoint, ObjectKind projectile) {
    _state = SoldierState::Dying;
    State = ObjectState::Dead;
    SetSprite(FallingSprite);
    SetWalking(false);
    const Fall fall = FallFrom(Position().x - hitPoint.x, projectile);
    FallDirection = fall.Direction;
    _fallRotationChange = fall.RotationChange;
}

void Soldier::TickDie() {
    DeathTimer += kDeltaTime;
    SetPosition(Position() + FallDirection * kDeltaTime);
    FallDirection.y -= 100.0f * GameCore::GlobalSpeed * kDeltaTime;
    // Ground is tested only on the way down, or a body thrown up from the ground would stop at
    // once. Once landed, the pull makes y negative again each tick and this test clears it, so the
    // body falls on if the ground beneath it goes.
    if (FallDirection.y < 0.0f && CollisionChecker != nullptr &&
        CollisionChecker->IsCollisionWithGround(Position())) {
        // Landed: it lies still.
        FallDirection = engine::Vec3{};
    } else {
        _fallRotation += _fallRotationChange * kDeltaTime;
    }
    // This also sets the y angle to 0, so a soldier that faced left is no longer mirrored while it
    // tumbles.
    Object().SetLocalEulerAngles({0.0f, 0.0f, _fallRotation});
}

void Soldier::DieFire() {
    _state = SoldierState::DyingFire;
    State = ObjectState::Dead;
    SetSprite(RunningSprite[1]);
    _fallRotationChange = 300.0f;
    ShowFlames(false);
    SetWalking(false);
    Tint(0.0f, 0.0f, 0.0f);
}

void Soldier::TickDieFire() {
    DeathTimer += kDeltaTime;
    // It sinks down to lie along the slope, the shorter way round.
    const float slope = CollisionChecker != nullptr ? CollisionChecker->GetSlope(Column(Position().x)) : 0.0f;
    // On level ground it lies at -90; a slope of 10 makes that -100.
    const float target = -90.0f - slope;
    const float step = _fallRotationChange * kDeltaTime;
    const float diff = DeltaAngle(_fallRotation, target);
    // Within one step of the target it snaps there, so it cannot swing back and forth around it.
    // At 300 degrees per second, a quarter turn takes 0.3 s.
    _fallRotation = std::fabs(diff) <= step ? target : _fallRotation + (diff > 0.0f ? step : -step);
    Object().SetLocalEulerAngles({0.0f, 0.0f, _fallRotation});
}

void Soldier::SetSprite(const engine::Sprite& sprite) {
    if (spritePart == nullptr)
        return;
    engine::Sprite shown = sprite;
    // The kneeling poses are drawn for a walker that has stepped back by the fire adjustment; a
    // post never steps, so its pose is drawn that much further on.
    const bool kneeling = SameSprite(sprite, FireSprite[0]) || SameSprite(sprite, FireSprite[1]);
    const engine::Vec2 size = sprite.SizeUnits();
    // The pivot is a fraction of the sprite's size, so the adjustment is divided by it; an empty
    // sprite is left out to avoid dividing by zero.
    if (kneeling && AtPost() && size.x > 0.0f && size.y > 0.0f) {
        shown.Pivot.x += _fireAdjustment.x / size.x;
        shown.Pivot.y += _fireAdjustment.y / size.y;
    }
    // Compares the shifted copy, since that is what the renderer holds; the ticks call this
    // repeatedly and only a change is written.
    if (!SameSprite(spritePart->SpriteRef, shown))
        spritePart->SpriteRef = shown;
}

void Soldier::SetWalking(bool on) {
    if (walking == nullptr)
        return;
    if (on) {
        walking->Play();
    } else {
        walking->Stop();
    }
}

void Soldier::SetSpriteOrder(int order) {
    if (spritePart != nullptr)
        spritePart->Order = order;
}

void Soldier::ShowFlames(bool on) {
    infantry::SwitchEffect(BurnPs, on);
}

void Soldier::Tint(float r, float g, float b) {
    if (spritePart != nullptr)
        spritePart->Tint = engine::Color(r, g, b, 1.0f);
}

}  // namespace sortie
