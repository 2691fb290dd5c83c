/*
 * Polls an effect on a countdown and switches its object off once nothing in it is alive. Update
 * feeds Tick a fixed step, except during a pause.
 */
#include "game/effects/ParticleAutoDestroyer.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/EffectClock.h"

namespace sortie {

void ParticleAutoDestroyer::Awake() {
    ps = Object().GetComponent<engine::ParticleEffect>();
}

void ParticleAutoDestroyer::Update() {
    if (GameCore::GamePaused)
        return;
    Tick(effects::kStepSeconds);
}

void ParticleAutoDestroyer::Tick(float dt) {
    aliveCheckTimer -= dt;
    // The timer starts at 0, so the first Tick with a positive step checks at once.
    if (aliveCheckTimer >= 0.0f) {
        return;
    }
    // Without an effect on the object itself, it is never switched off here.
    if (ps != nullptr && !Alive()) {
        Object().SetActive(false);
    }
    aliveCheckTimer = 1.0f;
}

bool ParticleAutoDestroyer::Alive() const {
    if (ps->IsAlive()) {
        return true;
    }
    for (const engine::ParticleEffect* effect :
         Object().GetComponentsInChildren<engine::ParticleEffect>(true)) {
        if (effect->IsAlive()) {
            return true;
        }
    }
    return false;
}

}  // namespace sortie
