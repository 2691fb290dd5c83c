/*
 * Runs the player's aircraft as a state machine: Tick picks the movement step from PlayerState and
 * then always ticks the weapons. SetAircraft comes before Init, which copies throttle and roll
 * from AirCraft, and NewLevel then starts the flight. Input only stores a heading or a target;
 * Move turns that into zRot, Direction and a new position, and afterwards checks crashes, ramming
 * and the bounds. Hit turns Moving into Falling when the hit points run out, and Die ends either
 * state.
 */
#include "game/aircraft/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/SoundEmitter.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/B2.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/effects/Chemtrails.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/input/IGamePadController.h"

namespace sortie {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kDeg2Rad = kPi / 180.0f;

// Takes off or adds a single turn, so the input must lie within three half-turns of zero; 181
// degrees becomes -179.
float WrapPi(float radians) {
    if (radians > kPi)
        return radians - 2.0f * kPi;
    if (radians < -kPi)
        return radians + 2.0f * kPi;
    return radians;
}

}  // namespace

void Player::Awake() {
    Airplane::Awake();
    engine::SceneObject& self = Object();
    for (size_t i = 0; i < Models.size(); ++i) {
        if (Models[i] == nullptr)
            Models[i] = self.FindChild(ToString(kAircraftTypes[i]));
    }
    engine::SceneObject* b2Model = Models[static_cast<size_t>(AircraftType::B2)];
    if (B2 == nullptr && b2Model != nullptr)
        B2 = b2Model->GetComponent<sortie::B2>();
    if (GenericFirePos == nullptr)
        GenericFirePos = self.FindChild("GenericFirePos");
    if (GenericMissileFirePos == nullptr)
        GenericMissileFirePos = self.FindChild("GenericMissileFirePos");
    if (CollisionPoints.empty()) {
        if (engine::SceneObject* markers = self.FindChild("CollisionPoints")) {
            CollisionPoints = markers->Children();
        }
    }
    if (Chemtrails == nullptr)
        Chemtrails = self.GetComponentInChildren<sortie::Chemtrails>(true);
    // The generic points must be bound by now, because they are the fallback until SetAircraft
    // finds a model's own.
    if (FirePos == nullptr)
        FirePos = GenericFirePos;
    if (MissileFirePos == nullptr)
        MissileFirePos = GenericMissileFirePos;
}

void Player::SetAircraft(const Aircraft& aircraft) {
    for (engine::SceneObject* model : Models) {
        if (model != nullptr)
            model->SetActive(false);
    }
    AirCraft = aircraft;
    const auto index = static_cast<size_t>(aircraft.Type);
    engine::SceneObject* model = index < Models.size() ? Models[index] : nullptr;
    // Back to the generic points first, or a model without its own markers would keep those of the
    // previous aircraft.
    FirePos = GenericFirePos;
    MissileFirePos = GenericMissileFirePos;
    if (model == nullptr)
        return;
    model->SetActive(true);
    if (engine::SceneObject* p = model->FindChild("FirePos"))
        FirePos = p;
    if (engine::SceneObject* p = model->FindChild("MissileFirePos"))
        MissileFirePos = p;
}

void Player::Init(int hitPoints) {
    _startHp = hp = startHp = static_cast<float>(hitPoints);
    const auto speedPerk = static_cast<float>(GameCore::PersistantState.PilotState.SpeedUpgrade);
    // Perk 0 gives 70, perk 2 gives 82 and perk 5 gives 100.
    Speed = speedPerk / 5.0f * 30.0f + 70.0f;
    UpdateDamageSmoke();
    _targetPos.reset();
    Direction = engine::Vec3(1.0f, 0.0f, 0.0f);
    _soundEmitter = Object().GetComponent<engine::SoundEmitter>();
    PlayerState = PlayerState::NoGame;
    AirSpeed = Speed;
    Throttle = AirCraft.Throttle;
    MaxRotate = AirCraft.RotateRate;
}

void Player::NewLevel() {
    PlayerState = PlayerState::Moving;
    ourPos = kLevelStart;
    SetPosition(ourPos);
    Object().LocalRotation = engine::Quat::Identity();
    // The applied angles are cleared together with the rotation; otherwise the next
    // ApplyRotationChange would turn the object by a stale difference.
    xRot = xRotTick = zRot = _previousXRot = _previousZRot = 0.0f;
    RotateState = RotateState::Straight;
    UpdateDamageSmoke();
}

void Player::Tick() {
    switch (PlayerState) {
        case PlayerState::Moving:
            Move();
            break;
        case PlayerState::Falling:
            TickFall();
            break;
        case PlayerState::EndLevel:
            EndLevel();
            break;
        case PlayerState::Dead:
        case PlayerState::NoGame:
        case PlayerState::Static:
            break;
    }
    TickFire();
}

// Only remembers the heading. Move follows it when no target is set and the control method steers
// by heading.
void Player::SetDirection(float angle) {
    if (PlayerState == PlayerState::Moving)
        _desiredDirection = angle;
}

void Player::SetTarget(engine::Vec3 point) {
    if (PlayerState != PlayerState::Moving)
        return;
    _targetPos = point;
    _rotationDirOverride.reset();
}

float Player::GetSpeed() const {
    return AirSpeed * AirCraft.Speed * GameCore::GlobalSpeed;
}

float Player::GetTurnRate() const {
    const auto turnPerk = static_cast<float>(GameCore::PersistantState.PilotState.TurnRateUpgrade);
    // The perk adds up to half: level 0 turns at 100 degrees per second, level 5 at 150, before
    // the aircraft's and the global factor.
    return GameCore::GlobalSpeed * AirCraft.TurnRate * (100.0f + turnPerk / 5.0f * 50.0f);
}

bool Player::SteersByHeading(ControlMethod method) {
    switch (method) {
        case ControlMethod::Joystick:
        case ControlMethod::LeftJoystick:
        case ControlMethod::MovingJoystick:
        case ControlMethod::GamePad:
        case ControlMethod::Keyboard:
            return true;
        default:
            return false;
    }
}

bool Player::ClearsBoundaryTarget(ControlMethod method) {
    switch (method) {
        case ControlMethod::GamePad:
        case ControlMethod::Joystick:
        case ControlMethod::LeftJoystick:
        case ControlMethod::MovingJoystick:
            return true;
        // Keyboard lands here although it steers by heading, so Move does not clear its target
        // when the aircraft is back in bounds. For target steering, clearing would erase the point
        // given to SetTarget.
        default:
            return false;
    }
}

float Player::TurnToward(float heading, float desired, float maxStepDegrees) {
    const float current = heading * kRad2Deg;
    const float wanted = desired * kRad2Deg;
    const float d = DeltaAngle(current, wanted);
    // Landing exactly on the wanted heading avoids swinging around it. From 0 toward 10 degrees at
    // 3 per step, the headings are 3, 6, 9 and then 10.
    if (std::fabs(d) < maxStepDegrees)
        return WrapPi(desired);
    const float turned = current + (d > 0.0f ? maxStepDegrees : -maxStepDegrees);
    return WrapPi(turned * kDeg2Rad);
}

void Player::ApplyRotationChange() {
    engine::SceneObject& self = Object();
    self.Rotate(engine::Vec3((xRot - _previousXRot) * kRad2Deg, 0.0f, 0.0f),
                engine::SceneObject::Space::Self);
    self.Rotate(engine::Vec3(0.0f, 0.0f, (zRot - _previousZRot) * kRad2Deg),
                engine::SceneObject::Space::World);
    _previousXRot = xRot;
    _previousZRot = zRot;
}

void Player::Move() {
    Airplane::Move();
    const float dt = kDeltaTime;
    const ControlMethod method = GameCore::PersistantState.ControlMethod;
    // A target wins over the heading, which is how a boundary correction overrides the player's
    // input.
    if (_targetPos.has_value()) {
        MoveTowardsTarget();
    } else if (SteersByHeading(method)) {
        zRot = TurnToward(zRot, _desiredDirection, GetTurnRate() * dt);
    }
    Direction = engine::Vec3(std::cos(zRot), std::sin(zRot), 0.0f);
    ApplyRotationChange();

    // The push keeps 30 percent of its strength per second whatever the step length: 100 fades to
    // 30, then to 9. Below a length of 0.00001 it is left as it is.
    if (_tempForce.SqrLength() >= 1e-10f)
        _tempForce *= std::pow(0.3f, dt);
    ourPos = Position() + Direction * (GetSpeed() * dt) + _tempForce * dt;
    SetPosition(ourPos);

    ReportCrashes();

    const float rammed = IsCollisionWithObject();
    if (rammed > 0.0f) {
        if (method == ControlMethod::GamePad && GameCore::PersistantState.VibrateEnabled &&
            GameCore::ChosenGamePadController != nullptr) {
            GameCore::ChosenGamePadController->PlayVibration(VibrationType::Heavy);
        }
        // Ramming costs at least 100 hit points, so a result of 20 still takes 100.
        Hit(std::max(rammed, 100.0f), _rammedKind);
    }

    // This check also advances the soft-ceiling timer, so it should run once per step. Being too
    // high takes precedence over being too far left.
    if (IsCollisionWithSky()) {
        const float ahead = std::fabs(zRot) < kPi / 2.0f ? 100.0f : -100.0f;
        // Both steering inputs get the descent, so heading steering carries on downward once the
        // target is dropped. At x 1000, y 550, flying right, the target is (1100, 480) and the
        // heading about -0.61 radians.
        _desiredDirection = std::atan2(kCorrectionAltitude - ourPos.y, ahead);
        _targetPos = engine::Vec3(ourPos.x + ahead, kCorrectionAltitude, 0.0f);
    } else if (OutOfBoundsLeft()) {
        _targetPos = engine::Vec3(ourPos.x + 200.0f, ourPos.y, 0.0f);
    } else if (ClearsBoundaryTarget(method)) {
        _targetPos.reset();
    }
}

void Player::TickFall() {
    Airplane::TickFall();
    ReportCrashes();
}

void Player::EndLevel() {
    const float dt = kDeltaTime;
    if (_targetPos.has_value())
        MoveTowardsTarget();
    if (AirCraft.Type != AircraftType::B52)
        xRot += 3.0f * dt;
    // Sets the rotation outright from the angles instead of adding differences, so the applied
    // angles go stale here until NewLevel clears them.
    Object().LocalRotation = engine::Quat::Euler(xRot * kRad2Deg, 0.0f, zRot * kRad2Deg);
    // The exit flight uses the nominal Speed times 6, without the aircraft's or the global factor:
    // 420 units per second at speed perk 0. Crashes, ramming and bounds are not checked.
    ourPos += Direction * (Speed * 6.0f * dt);
    SetPosition(ourPos);
}

void Player::ReportCrashes() {
    // Here GameCore is the member pointer; before a double colon the same name still means the
    // class.
    if (GameCore == nullptr)
        return;
    if (IsCollisionWithGround())
        GameCore->PlayerHitGround();
    if (IsCollisionWithWater())
        GameCore->PlayerHitWater();
}

// Falling and Static still lose hit points, but only Moving can turn into Falling, so the engine's
// crash call is made once per fall.
void Player::Hit(float hpLoss, ObjectKind by) {
    if (PlayerState == PlayerState::Dead || PlayerState == PlayerState::EndLevel ||
        PlayerState == PlayerState::NoGame) {
        return;
    }
    hp -= hpLoss;
    if (hpLoss > 0.0f) {
        const long left = std::lround(std::max(hp, 0.0f));
        GameCore::Log.Write(std::string("Player hit by ") + ToString(by) + " (" + std::to_string(left) +
                            " hit points left)");
    }
    UpdateDamageSmoke();
    if (GameCore::PersistantState.VibrateEnabled)
        VibrateDevice();
    if (hp <= 0.0f && PlayerState == PlayerState::Moving) {
        PlayerState = PlayerState::Falling;
        if (GameCore != nullptr && GameCore->PlaneEngineSoundController != nullptr) {
            GameCore->PlaneEngineSoundController->CrashEngine();
        }
    }
}

void Player::VibrateDevice() const {
    if (GameCore != nullptr)
        GameCore->VibrateDevice();
}

void Player::AddHp(float amount) {
    hp = std::min(hp + amount, _startHp);
    UpdateDamageSmoke();
}

// Raising both values keeps the damage ratio and lifts the cap used by AddHp: 60 of 100 becomes
// 120 of 200.
void Player::DoubleHp() {
    hp *= 2.0f;
    _startHp *= 2.0f;
    UpdateDamageSmoke();
}

void Player::XHp() {
    hp *= 10.0f;
    _startHp *= 10.0f;
    UpdateDamageSmoke();
}

void Player::Die() {
    if (PlayerState != PlayerState::Moving && PlayerState != PlayerState::Falling)
        return;
    Object().SetActive(false);
    PlayerState = PlayerState::Dead;
}

void Player::SetEndLevelState() {
    PlayerState = PlayerState::EndLevel;
    // Written directly because SetTarget refuses points outside state Moving, which has just been
    // left.
    _targetPos = ourPos + engine::Vec3(2000.0f, 0.0f, 0.0f);
}

void Player::SetStaticState() {
    PlayerState = PlayerState::Static;
}

bool Player::Cloaked() const {
    // The B2 pointer stays bound while another aircraft is flown, so the type has to be checked as
    // well as the flag.
    return AirCraft.Type == AircraftType::B2 && B2 != nullptr && B2->Cloaked;
}

// Must follow every change of hp or _startHp, since the smoke is set from the pair. Fractions are
// cut off, so 0.9 hit points count as 0.
void Player::UpdateDamageSmoke() {
    if (Chemtrails == nullptr)
        return;
    Chemtrails->AdjustParticles(static_cast<int>(std::trunc(hp)), static_cast<int>(std::trunc(_startHp)));
}

}  // namespace sortie
