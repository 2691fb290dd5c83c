/*
 * Extends Helicopter with more hit points and a second weapon. While the state is Moving, a reload
 * timer opens a salvo in RocketFireController, and Update launches a rocket each time the
 * controller is ready. Sight is tested only when a salvo starts, so one under way goes on after
 * the body turns away.
 */
#include "game/objects/air/BigHeli.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie {

namespace {

constexpr float kRad2Deg = 57.29578f;

}  // namespace

void BigHeli::Awake() {
    Helicopter::Awake();
    if (RocketFirePos == nullptr)
        RocketFirePos = Object().FindChild("RocketFirePos");
}

float BigHeli::HitPointsFor(int level, bool boss) {
    float hp = Helicopter::HitPointsFor(level, boss) * 1.2f;
    // A scaled value of 216 is cut to 200, while a boss keeps 216.
    if (hp > kMaxHp && !boss)
        hp = kMaxHp;
    return hp;
}

void BigHeli::Init(int level) {
    Helicopter::Init(level);
    AngleTurnSpeed = 15.0f;
    Weight = 60.0f;
    MaxXSpeed = 13.0f;
    Throttle = 160.0f;
    ChangeYTime = 5.0f;
    hp *= 1.2f;
    if (hp > kMaxHp && !IsBoss)
        hp = kMaxHp;
    // Copied last so that it matches the scaled and capped hp.
    startHp = hp;
}

void BigHeli::Update() {
    if (GameCore::GamePaused)
        return;
    if (State == ObjectState::Moving) {
        RocketFireController.Tick(kDeltaTime);
        if (RocketFireController.ReadyToFire())
            FireRocket();
        RocketReloadTimer -= kDeltaTime;
        // Out of sight the timer stays below zero, so a salvo opens on the first frame the sight
        // test passes. It restarts when the salvo opens, so the 8 seconds include the salvo
        // itself.
        if (RocketReloadTimer < 0.0f && PlayerInSight()) {
            RocketReloadTimer = RocketReloadTime;
            RocketFireController.Activate(kSalvo, kSalvoDelay);
        }
    }
    Act();
}

bool BigHeli::PlayerInSight() const {
    if (Target == nullptr || Player == nullptr)
        return false;
    // Cloaking hides only the player's own object; another Target can still be sighted.
    if (Target == &Player->Object() && Player->Cloaked())
        return false;
    const engine::Vec3 d = AimPoint() - Position();
    // An aim point straight to the left gives 180 + 180 = 360, the same heading as _angle 0.
    const float a = std::atan2(d.y, d.x) * kRad2Deg + 180.0f;
    return std::fabs(DeltaAngle(-_angle, a)) < kSightCone;
}

void BigHeli::FireRocket() {
    if (ObjectManager != nullptr && RocketTemplate != nullptr) {
        const engine::Vec3 at = RocketFirePos != nullptr ? RocketFirePos->WorldPosition() : Position();
        engine::SceneObject* made =
            ObjectManager->CreateFromTemplate(*RocketTemplate, at, engine::Quat::Identity());
        if (Rocket* rocket = made != nullptr ? made->GetComponent<Rocket>() : nullptr) {
            rocket->Fire(-_angle);
            rocket->RocketSpeed = kRocketSpeed;
            rocket->Power = kRocketPower;
            ObjectManager->InitializeAceObject(*rocket);
            rocket->Owner = this;
            made->LocalPosition.z = 0.0f;
            // Alternate rockets in front of and behind the body.
            rocket->SetSpriteOrder(RocketFireController.ShotsLeft() % 2 == 1 ? 5 : 2);
            ObjectManager->AddAceObject(*rocket);
        }
    }
    // Called even when no rocket was made, so the controller advances the same way without a
    // template.
    RocketFireController.Fire();
}

}  // namespace sortie
