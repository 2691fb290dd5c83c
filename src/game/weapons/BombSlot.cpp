/*
 * Steps a slot from unlit through yellow to green as its timer runs out; firing sends it back to
 * yellow.
 */
#include "game/weapons/BombSlot.h"

#include "game/core/GameCore.h"

namespace sortie {

BombSlot::BombSlot(sortie::LightController* light) : LightController(light) {
    if (light != nullptr)
        state = light->State();
}

void BombSlot::Tick(float dt) {
    _reloadTimer -= dt;
    if (state == LightState::Unlit)
        Show(LightState::Yellow);
    // A new slot passes through yellow and is ready within the same tick.
    if (state == LightState::Yellow && _reloadTimer <= 0.0f)
        Show(LightState::Green);
}

void BombSlot::Fire() {
    const auto perk = static_cast<float>(GameCore::PersistantState.PilotState.BombReloadUpgrade);
    // Speed and perk are read once per shot, so later changes leave a running reload alone. Perk 5
    // at speed 1 gives 1.5 seconds.
    _reloadTimer = (2.5f - perk / 5.0f) / GameCore::GlobalSpeed;
    Show(LightState::Yellow);
}

void BombSlot::Show(LightState s) {
    state = s;
    if (LightController != nullptr)
        LightController->SetState(s);
}

}  // namespace sortie
