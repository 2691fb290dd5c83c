/*
 * Keeps the belt as a fractional bullet count that Tick raises and Fire lowers, and derives the
 * lights from it. SetMaxCapacity comes before SetCapacity, because it sets the burst size that the
 * belt's fill is computed from.
 */
#include "game/weapons/MachineGunReloadController.h"

#include <algorithm>

#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/persistence/Saturating.h"

namespace sortie {

namespace {

using LightState = LightController::LightState;

void SetIfChanged(LightController* light, LightState state) {
    if (light != nullptr && light->State() != state)
        light->SetState(state);
}

}  // namespace

void MachineGunReloadController::ResetLights() {
    for (LightController* light : Lights) {
        if (light != nullptr)
            light->SetState(LightState::Unlit);
    }
}

void MachineGunReloadController::SetMaxCapacity(int32_t n) {
    FireBurst = SaturatingAdd(GameCore::PersistantState.PilotState.MgFireRateUpgrade, 8);
    for (size_t i = 0; i < Lights.size(); ++i) {
        if (Lights[i] != nullptr)
            Lights[i]->SetActive(static_cast<int64_t>(i) < n);
    }
    _maxCapacity = n;
}

// The lights are not touched here; they follow at the next Tick or Fire.
void MachineGunReloadController::SetCapacity(int32_t n) {
    _capacity = n;
    _ammoLeft = static_cast<float>(n * FireBurst);
}

void MachineGunReloadController::IncreaseCapacity() {
    // At the maximum nothing happens, so the belt is not refilled either.
    if (_capacity >= _maxCapacity)
        return;
    _capacity += 1;
    _ammoLeft = static_cast<float>(_capacity * FireBurst);
}

void MachineGunReloadController::Tick(float dt) {
    const PilotState& pilot = GameCore::PersistantState.PilotState;
    const float fireRate = static_cast<float>(pilot.MgFireRateUpgrade) / 5.0f * 2.0f;
    const float reload = static_cast<float>(pilot.MgReloadUpgrade) / 5.0f * 2.0f;
    // One tick adds only part of a bullet, 0.06 at 3 per second and dt 0.02, which is why the
    // count is a float.
    _ammoLeft += GameCore::GlobalSpeed * (3.0f + fireRate + reload) * dt;
    _ammoLeft = std::min(_ammoLeft, static_cast<float>(_capacity * FireBurst));
    UpdateLights();
}

void MachineGunReloadController::UpdateLights() {
    for (size_t i = 0; i < Lights.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        LightState state = LightState::Unlit;
        if (index < _capacity) {
            // With bursts of 8, capacity 2 and 10 bullets, light 0 needs 8 and is green, while
            // light 1 needs 16 and is yellow.
            const float full = static_cast<float>((index + 1) * FireBurst);
            state = _ammoLeft >= full ? LightState::Green : LightState::Yellow;
        }
        SetIfChanged(Lights[i], state);
    }
}

// Does not check the belt; below zero, MayFire stays false until Tick has made up the debt.
void MachineGunReloadController::Fire(int32_t n) {
    _ammoLeft -= static_cast<float>(n);
    UpdateLights();
}

}  // namespace sortie
