/*
 * Flies a rocket along its Angle and bursts it on whatever it meets. The code that creates it sets
 * Power, Owner and Angle and calls Init, which restarts _life and the trail. Each Update then
 * moves it, tests the new position against the player, then solid things, then water, and returns
 * at the first impact; only a rocket that hit nothing has its Angle changed for the next step.
 */
#include "game/objects/infantry/BazookaRocket.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/EffectSwitch.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr double kDeg2Rad = 0.017453292519943295;

}  // namespace

void BazookaRocket::Awake() {
    if (SmokePs == nullptr)
        SmokePs = Object().FindChild("SmokePs");
    if (SmokePs != nullptr)
        SmokePs->SetActive(false);
}

void BazookaRocket::Init() {
    _life = 0.0f;
    MustBeDestroyed = false;
    infantry::SwitchEffect(SmokePs, true);
}

bool BazookaRocket::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, kHitMargin);
}

// Angle 0 flies left, 90 straight down and 180 right.
engine::Vec3 BazookaRocket::FlightDirection(double angle) {
    const double rad = angle * kDeg2Rad;
    return {static_cast<float>(-std::cos(rad)), static_cast<float>(-std::sin(rad)), 0.0f};
}

void BazookaRocket::Update() {
    if (GameCore::GamePaused)
        return;
    _life += kDeltaTime;
    const engine::Vec3 dir = FlightDirection(Angle);
    engine::SceneObject& obj = Object();
    obj.SetWorldPosition(obj.WorldPosition() + dir * (ThisSpeed * GameCore::GlobalSpeed * kDeltaTime));
    obj.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(Angle)});
    if (CollisionChecker != nullptr && ObjectManager != nullptr && ObjectManager->Combat != nullptr) {
        sortie::Combat& combat = *ObjectManager->Combat;
        const engine::Vec3 p = obj.WorldPosition();
        if (CollisionChecker->IsCollisionWithPlayer(p)) {
            combat.PlayerHit(*this);
            return;
        }
        // _life runs in plain seconds while the movement scales with GlobalSpeed, so at speed 1
        // the rocket covers about 14 units before it arms. The player test above does not wait for
        // this.
        if (_life > kArmSeconds) {
            // Integer division: a Power of 40 gives a blast radius of 13.
            const int blast = Power / 3;
            const auto damage = static_cast<float>(Power);
            bool ground = false;
            AceObject* hit = nullptr;
            if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Missile, Owner)) {
                combat.ExplodeAceObject(*this, kCraterRadius);
                combat.HitByBombAt(p, blast, damage, ObjectKind::Missile, dir);
                return;
            }
            if (CollisionChecker->IsCollisionWithWater(p)) {
                combat.Explode(*this, ObjectKind::Bomb, p, kWaterRadius, true, true, true, dir);
                combat.HitByBombAt(p, blast, damage, ObjectKind::Missile, dir);
                ObjectManager->RemoveAceObject(*this);
                return;
            }
        }
    }
    // The factor lies in [−1, 1) and the changes add up, so the course drifts. A draw of 0.75 with
    // RandAmount 30 turns it at 15 degrees per second for this step.
    Angle += (2.0 * GameCore::Rand.NextDouble() - 1.0) * static_cast<double>(kDeltaTime) *
             static_cast<double>(RandAmount);
}

}  // namespace sortie
