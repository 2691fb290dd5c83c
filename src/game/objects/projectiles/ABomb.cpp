/*
 * Flies a bomb whose fall is braked, and ends it in an ordinary impact or in a timed air burst.
 * Drop starts the parachute frames and sets the power; TickUpdate then tests the next position,
 * moves, brakes and checks the clock. Explode takes the bomb out of play before it sets off the
 * explosion, the damage, the sound and the camera shake.
 */
#include "game/objects/projectiles/ABomb.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"
#include "game/effects/ExplosionController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ProjectileLinks.h"

namespace sortie {

void ABomb::Awake() {
    if (ParachuteAnimation == nullptr) {
        if (engine::SceneObject* chute = Object().FindChild("Parachute"))
            ParachuteAnimation = chute->GetComponent<AnimationController>();
    }
}

void ABomb::Drop() {
    if (ParachuteAnimation != nullptr) {
        ParachuteAnimation->Reset();
        ParachuteAnimation->Play();
    }
    Power = kPower;
}

void ABomb::TickUpdate() {
    const float dt = kDeltaTime;
    Life += dt;
    const engine::Vec3 p = Position() + Direction * dt;
    // An impact ends the frame here, so the same bomb cannot burst in the air as well.
    if (Impact(p, CraterSize(BombDamageLevel), false))
        return;
    SetPosition(p);
    BallisticStep(dt);
    // Falling is negative y, so max limits it: -80 becomes -50, while -30 stays. It comes after
    // gravity, so this frame's gain cannot exceed the limit.
    if (Life > kParachuteOpens)
        Direction.y = std::max(Direction.y, -kMaxFallSpeed);
    if (Life > kBurstTime) {
        Explode();
        return;
    }
    Tick();
}

void ABomb::Explode() {
    projectile::Remove(*this);
    const engine::Vec3 at = Position();
    if (ObjectManager != nullptr && ObjectManager->ExplosionController != nullptr)
        ObjectManager->ExplosionController->InitExplosion(ExplosionType::Nuke, at, engine::Quat::Identity());
    if (Combat* combat = projectile::CombatOf(*this))
        combat->KillNearby(at, kBurstRadius, this);
    if (ObjectManager != nullptr && ObjectManager->NukeSound != nullptr &&
        GameCore::PersistantState.SoundFxEnabled)
        ObjectManager->NukeSound->Play();
    GameCore::ShakeCamera();
}

}  // namespace sortie
