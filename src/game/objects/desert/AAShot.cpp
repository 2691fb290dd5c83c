/*
 * Flies a flak shell and decides how it ends. Update moves it, then tests in order the player,
 * ground or objects, water, distance behind the player and the fuse, returning at the first that
 * applies. A direct hit goes straight to PlayerHit, while the other strikes and the fuse pass
 * through Explode, which shows the burst, deals area damage and takes the shell out of play.
 */
#include "game/objects/desert/AAShot.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void AAShot::Update() {
    if (GameCore::GamePaused)
        return;
    const float dt = kDeltaTime;
    const float speed = GameCore::GlobalSpeed;
    // The drag always acts against the sideways motion. Near zero it can flip the sign, but by no
    // more than one frame's drag.
    const float s = Direction.x > 0.0f ? 1.0f : -1.0f;
    Direction.x -= s * dt * speed;
    Direction.y -= 10.0f * dt * speed;
    engine::SceneObject& obj = Object();
    obj.LocalPosition = obj.LocalPosition + Direction * (ThisSpeed * dt);
    const engine::Vec3 p = obj.LocalPosition;
    sortie::Combat* combat = ObjectManager != nullptr ? ObjectManager->Combat : nullptr;

    // Without a checker or combat the shell hits nothing and ends by its fuse or by falling
    // behind.
    if (CollisionChecker != nullptr && combat != nullptr) {
        if (CollisionChecker->IsCollisionWithPlayer(p)) {
            combat->PlayerHit(*this);
            return;
        }
        bool ground = false;
        AceObject* hit = nullptr;
        if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Shot, Owner)) {
            combat->CreateCrater(p, kCraterRadius);
            Explode();
            return;
        }
        if (CollisionChecker->IsCollisionWithWater(p)) {
            Explode();
            return;
        }
    }
    if (Player != nullptr && p.x < Player->Position().x - kBehindPlayer) {
        if (ObjectManager != nullptr)
            ObjectManager->RemoveAceObject(*this);
        return;
    }
    // Scaled by the global speed, so the fuse keeps pace with the drag and fall above.
    ExplodeTimer -= dt * speed;
    if (ExplodeTimer < 0.0f) {
        Explode();
        return;
    }
    Tick();
}

void AAShot::Explode() {
    const engine::Vec3 p = Position();
    if (Explosion != nullptr && ObjectManager != nullptr) {
        if (engine::SceneObject* burst =
                ObjectManager->CreateFromTemplate(*Explosion, p, engine::Quat::Identity())) {
            for (engine::ParticleEffect* ps : burst->GetComponentsInChildren<engine::ParticleEffect>(true))
                ps->Play();
        }
    }
    sortie::Combat* combat = ObjectManager != nullptr ? ObjectManager->Combat : nullptr;
    if (combat != nullptr)
        combat->HitByBombAt(p, kBurstRadius, static_cast<float>(Power), ObjectKind::AAShot, Direction);
    // The distance is compared squared to avoid a root: a player 50 away gives 2500, under 3600,
    // and is hit and shoved.
    if (Player != nullptr && (Player->Position() - p).SqrLength() < kShoveDistanceSq && combat != nullptr) {
        const engine::Vec3 away = (Player->Position() - p).Normalized();
        // PlayerHit takes the shell out of play.
        combat->PlayerHit(*this);
        Player->_tempForce = away * kShoveSpeed;
        // Returning here keeps the shell from being removed a second time below.
        return;
    }
    if (ObjectManager != nullptr)
        ObjectManager->RemoveAceObject(*this);
}

}  // namespace sortie
