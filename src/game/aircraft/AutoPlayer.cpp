/*
 * Steers a menu aircraft from one random point to the next and, once it is shot down, lets it
 * tumble out of the scene. Init sets State to Moving, and Update then picks Fly or TickFall by
 * State unless the game is paused. Die only switches State to Dead; the removal itself happens
 * later, in TickFall. Both paths turn the object through ApplyRotationChange, which compares xRot
 * and zRot with the angles last applied.
 */
#include "game/aircraft/AutoPlayer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/core/WallSecondSeed.h"
#include "game/effects/Chemtrails.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;

}  // namespace

void AutoPlayer::Awake() {
    engine::SceneObject& self = Object();
    if (Chemtrails == nullptr)
        Chemtrails = self.GetComponentInChildren<sortie::Chemtrails>(true);
    if (CollisionPoints.empty()) {
        if (engine::SceneObject* markers = self.FindChild("CollisionPoints"))
            CollisionPoints = markers->Children();
    }
}

void AutoPlayer::Init(int) {
    AirSpeed = kAirSpeed;
    hp = static_cast<float>(kStartHp);
    ReloadTime = 6.0f;
    Random reload(WallSecondSeed(Clock));
    ReloadTimer = 6.0f * static_cast<float>(reload.NextDouble());
    // The sprite starts unturned; the template's heading is applied by the first steering step.
    Object().LocalRotation = engine::Quat::Identity();
    // ApplyRotationChange adds differences to the current rotation, so these must be zero whenever
    // the rotation is reset to identity.
    _previousXRot = 0.0f;
    _previousZRot = 0.0f;
    _targetPos.reset();
    Direction = engine::Vec3(-1.0f, 0.0f, 0.0f);
    State = ObjectState::Moving;
    _fireDelay = ReloadTimer;
    if (Chemtrails != nullptr)
        Chemtrails->AdjustParticles(kStartHp, _startHp);
}

bool AutoPlayer::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return PointWithinRadius(p, radius, kHitMargin);
}

engine::Vec3 AutoPlayer::GetRandomTargetPos() {
    Random& rand = GameCore::Rand;
    const float x = kTargetMinX + static_cast<float>(rand.Next(0, kTargetSpanX));
    const float y = static_cast<float>(rand.Next(0, kTargetSpanY));
    return engine::Vec3(x, y, kTargetDepth);
}

void AutoPlayer::ApplyRotationChange() {
    engine::SceneObject& self = Object();
    self.Rotate(engine::Vec3((xRot - _previousXRot) * kRad2Deg, 0.0f, 0.0f),
                engine::SceneObject::Space::Self);
    self.Rotate(engine::Vec3(0.0f, 0.0f, (zRot - _previousZRot) * kRad2Deg),
                engine::SceneObject::Space::World);
    _previousXRot = xRot;
    _previousZRot = zRot;
}

void AutoPlayer::Fly() {
    AirSpeed = kAirSpeed;
    Airplane::Move();
    if (_targetPos.has_value())
        MoveTowardsTarget();
    ApplyRotationChange();
    SetPosition(Position() + Direction * AirSpeed * kDeltaTime);
    // The first step after Init has no target, so it skips steering and draws one here. The
    // distance includes depth; 10000 squared units means within 100 units.
    if (!_targetPos.has_value() || (*_targetPos - Position()).SqrLength() < kArrivedSqr)
        _targetPos = GetRandomTargetPos();
}

void AutoPlayer::Update() {
    if (GameCore::GamePaused)
        return;
    if (State == ObjectState::Dead) {
        TickFall();
    } else if (State == ObjectState::Moving) {
        Fly();
    }
}

void AutoPlayer::TickFall() {
    const float dt = kDeltaTime;
    xRot += dt;
    zRot += dt;
    ApplyRotationChange();
    // Only y changes, so Direction stops being a unit vector and the fall speeds up: at
    // GlobalSpeed 1 the sink rate gains 5 x Speed each second.
    Direction.y -= 5.0f * GameCore::GlobalSpeed * dt;
    SetPosition(Position() + Direction * Speed * dt);
    if (Position().y >= kRemoveBelow)
        return;
    // The object may be gone after either call, so no member may be touched past this point.
    if (ObjectManager != nullptr) {
        ObjectManager->RemoveAceObject(*this);
    } else {
        GetScene().Destroy(Object());
    }
}

void AutoPlayer::Die(engine::Vec3, ObjectKind) {
    hp = 0.0f;
    if (Chemtrails != nullptr)
        Chemtrails->AdjustParticles(0, _startHp);
    State = ObjectState::Dead;
}

}  // namespace sortie
