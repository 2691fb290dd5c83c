/*
 * Starts or stops the particle effects under an object and reports whether one is playing; a null
 * object is ignored and counts as not playing.
 */
#include "game/objects/infantry/EffectSwitch.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace sortie::infantry {

void SwitchEffect(engine::SceneObject* effect, bool on) {
    if (effect == nullptr)
        return;
    if (on)
        effect->SetActive(true);
    for (engine::ParticleEffect* ps : effect->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        if (!on) {
            // The object stays active, because hiding it would cut off particles that are still
            // fading.
            ps->Stop();
        } else if (!ps->IsPlaying()) {
            ps->Play();
        }
    }
}

bool EffectPlaying(const engine::SceneObject* effect) {
    if (effect == nullptr)
        return false;
    for (engine::ParticleEffect* ps : effect->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        if (ps->IsPlaying())
            return true;
    }
    return false;
}

}  // namespace sortie::infantry
