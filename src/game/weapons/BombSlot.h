#pragma once
// One bomb slot of the rack: reloads on its own and shows its state on its light.

#include "game/effects/LightController.h"

namespace sortie {

// Readiness is the light's state: unlit (new), yellow (reloading), green (ready). The slot keeps
// that state itself and mirrors it onto its light, so a rack with fewer lights than slots still
// reloads.
class BombSlot {
public:
    using LightState = sortie::LightController::LightState;

    // Binds the light (may be null); the slot starts in the light's current state.
    explicit BombSlot(sortie::LightController* light = nullptr);

    sortie::LightController* LightController = nullptr;

    void Tick(float dt);
    // Starts the reload: (2.5 − bomb-reload perk / 5) / GlobalSpeed seconds.
    void Fire();
    bool MayFire() const { return state == LightState::Green; }
    LightState State() const { return state; }
    float ReloadTimer() const { return _reloadTimer; }

private:
    void Show(LightState s);

    float _reloadTimer = 0.0f;
    LightState state = LightState::Unlit;
};

}  // namespace sortie
