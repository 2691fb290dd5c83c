/*
 * Swaps an aircraft's smoke trail according to the share of health left. AdjustParticles asks
 * TrailFor which trail object fits and acts only when that differs from the active one. No trail
 * is active at first, so the first call just starts one.
 */
#include "game/effects/Chemtrails.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace sortie {

using engine::ParticleEffect;
using engine::SceneObject;

void Chemtrails::Awake() {
    SceneObject& self = Object();
    if (PS100 == nullptr)
        PS100 = self.FindChild("PS100");
    if (PS60 == nullptr)
        PS60 = self.FindChild("PS60");
    if (PS40 == nullptr)
        PS40 = self.FindChild("PS40");
    if (PS20 == nullptr)
        PS20 = self.FindChild("PS20");
}

SceneObject* Chemtrails::TrailFor(int hp, int startHp) const {
    // Without a starting value there is nothing to measure against: the clean trail.
    if (startHp == 0) {
        return PS100;
    }
    // Divided as floats: 99 of 100 is a hair above 0.99 and keeps the clean trail.
    const float f = static_cast<float>(hp) / static_cast<float>(startHp);
    // The widened float is compared with double limits, so exact fractions fall on the upper side:
    // 30 of 100 becomes about 0.30000001 and gives PS40, not PS20.
    const double ratio = f;
    if (ratio < 0.3)
        return PS20;
    if (ratio < 0.6)
        return PS40;
    if (ratio < 0.99)
        return PS60;
    return PS100;
}

void Chemtrails::AdjustParticles(int hp, int startHp) {
    SceneObject* wanted = TrailFor(hp, startHp);
    // Repeated calls within the same health band leave the running effects alone instead of
    // restarting them.
    if (wanted == _activeTrail)
        return;
    if (_activeTrail != nullptr) {
        for (ParticleEffect* effect : _activeTrail->GetComponentsInChildren<ParticleEffect>(true)) {
            effect->SetLooping(false);
            effect->Stop();
        }
    }
    // The wanted trail may be null when its child was not found; the old one is then stopped and
    // nothing plays.
    _activeTrail = wanted;
    if (_activeTrail != nullptr) {
        for (ParticleEffect* effect : _activeTrail->GetComponentsInChildren<ParticleEffect>(true)) {
            effect->SetLooping(true);
            effect->Play();
        }
    }
}

}  // namespace sortie
