/*
 * Flight maths shared by aircraft: Move animates the roll and settles the air speed,
 * MoveTowardsTarget turns the heading toward a set point, and TickFall tumbles a shot-down
 * aircraft until it drops out of the level. Move and MoveTowardsTarget change angles, Direction
 * and AirSpeed but leave the position alone, so the caller has to apply them; TickFall moves the
 * object itself.
 */
#include "game/objects/Airplane.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.0174532924f;
// Chance per frame of starting a roll wobble to each side.
constexpr double kWobbleChance = 0.003;

}  // namespace

Airplane::Airplane() = default;
Airplane::~Airplane() = default;

void Airplane::Move() {
    const float dt = kDeltaTime;
    switch (RotateState) {
        case sortie::RotateState::TurnAround: {
            // 2 radians per second, so a half turn from 0 to π takes about 1.57 s; snapping inside
            // the last step keeps the roll from swinging around its target.
            const float step = 2.0f * dt;
            if (std::fabs(xRotTarget - xRot) <= step) {
                xRot = xRotTarget;
                RotateState = sortie::RotateState::Straight;
            } else {
                xRot += xRotTarget > xRot ? step : -step;
            }
            break;
        }
        case sortie::RotateState::Left:
        case sortie::RotateState::Right: {
            xRotTick += dt;
            // Half a sine wave over 3 s: the lean starts at 0, peaks at MaxRotate after 1.5 s and
            // is back near 0 when the tick passes 3.
            const float wobble = MaxRotate * std::sin(xRotTick / 3.0f * kPi);
            xRot = RotateState == sortie::RotateState::Left ? xRotTarget + wobble : xRotTarget - wobble;
            if (xRotTick > 3.0f) {
                xRotTick = 0.0f;
                RotateState = sortie::RotateState::Straight;
            }
            break;
        }
        case sortie::RotateState::Straight:
            if (GameCore::Rand.NextDouble() < kWobbleChance) {
                RotateState = sortie::RotateState::Left;
                xRotTick = 0.0f;
            } else if (GameCore::Rand.NextDouble() < kWobbleChance) {
                RotateState = sortie::RotateState::Right;
                xRotTick = 0.0f;
            }
            break;
    }

    // The band between −0.3 and 0.3 keeps a near-vertical flight from flipping the aircraft.
    if (Direction.x > 0.3f && xDir == -1) {
        xDir = 1;
        xRotTarget = 0.0f;
        RotateState = sortie::RotateState::TurnAround;
    } else if (Direction.x < -0.3f && xDir == 1) {
        xDir = -1;
        xRotTarget = kPi;
        RotateState = sortie::RotateState::TurnAround;
    }

    // Climbing costs speed, diving gains it; the throttle pulls back toward cruise.
    AirSpeed += Direction.y * -30.0f * dt;
    // Floor for a long climb: 7.2 for a Speed of 18.
    if (AirSpeed < 0.4f * Speed)
        AirSpeed = 0.4f * Speed;
    // Above cruise the loss grows with the excess: 10 units too fast costs 2.5 + 1 = 3.5 units per
    // second.
    if (AirSpeed > Speed)
        AirSpeed -= 2.5f * dt + 0.1f * (AirSpeed - Speed) * dt;
    if (AirSpeed < Speed)
        AirSpeed += Throttle * 6.0f * dt;
}

float Airplane::GetTurnRate() const {
    return GameCore::GlobalSpeed * TurnRate;
}

void Airplane::TickFall() {
    const float dt = kDeltaTime;
    engine::SceneObject& obj = Object();
    xRot += dt;
    zRot += dt;
    // Rotate adds to the present rotation, so it gets just the change since the last frame; the
    // full angle would spin ever faster.
    obj.Rotate(engine::Vec3{(xRot - _previousXRot) * kRad2Deg, 0.0f, 0.0f}, engine::SceneObject::Space::Self);
    obj.Rotate(engine::Vec3{0.0f, 0.0f, (zRot - _previousZRot) * kRad2Deg},
               engine::SceneObject::Space::World);
    _previousXRot = xRot;
    _previousZRot = zRot;

    Direction.y -= dt * GameCore::GlobalSpeed;
    if (_tempForce.SqrLength() >= 1e-10f)
        _tempForce *= std::pow(0.3f, dt);
    obj.LocalPosition += Direction * AirSpeed * dt * GameCore::GlobalSpeed + _tempForce * dt;
    // Removal stays last, since it switches the object off or has the scene destroy it.
    if (obj.LocalPosition.y < -400.0f && ObjectManager != nullptr)
        ObjectManager->RemoveAceObject(*this);
}

void Airplane::MoveTowardsTarget() {
    if (!_targetPos)
        return;
    const engine::Vec3 toTarget = *_targetPos - Position();
    if (toTarget.SqrLength() < 25.0f) {
        _targetPos.reset();
        return;
    }
    const float wanted = std::atan2(toTarget.y, toTarget.x) * kRad2Deg;
    float heading = zRot * kRad2Deg;
    const float diff = DeltaAngle(heading, wanted);
    // With GlobalSpeed 1 a target 90° off takes 0.9 s; the snap below stops the heading from
    // overshooting.
    const float step = GetTurnRate() * kDeltaTime;
    if (std::fabs(diff) < step) {
        heading = wanted;
    } else {
        heading += diff > 0.0f ? step : -step;
    }
    zRot = heading * kDeg2Rad;
    Direction = engine::Vec3{std::cos(zRot), std::sin(zRot), 0.0f};
}

}  // namespace sortie
