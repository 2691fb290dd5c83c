/*
 * Runs a rack of bomb slots that count down independently while shots are taken from the first
 * ready one. SetCapacity must have built the slots before Tick or Fire has any effect.
 */
#include "game/weapons/BombReloadController.h"

#include <algorithm>

#include "game/effects/LightController.h"

namespace sortie {

void BombReloadController::SetMaxCapacity(int32_t n) {
    for (size_t i = 0; i < Lights.size(); ++i) {
        // The signed comparison makes a negative n hide every light instead of wrapping to a huge
        // count.
        if (Lights[i] != nullptr)
            Lights[i]->SetActive(static_cast<int64_t>(i) < n);
    }
    _maxCapacity = n;
}

void BombReloadController::SetCapacity(int32_t n) {
    _capacity = n;
    _bombSlots.clear();
    for (size_t i = 0; i < Lights.size(); ++i) {
        if (static_cast<int64_t>(i) >= n && Lights[i] != nullptr)
            Lights[i]->SetState(LightController::LightState::Unlit);
    }
    // A new slot adopts its light's state, so lights below n keep their colour. Slots beyond the
    // last light get null and still reload.
    for (int32_t i = 0; i < n; ++i) {
        const auto index = static_cast<size_t>(i);
        _bombSlots.emplace_back(index < Lights.size() ? Lights[index] : nullptr);
    }
}

void BombReloadController::IncreaseCapacity() {
    if (_capacity < _maxCapacity)
        SetCapacity(_capacity + 1);
}

void BombReloadController::Tick(float dt) {
    for (BombSlot& slot : _bombSlots) slot.Tick(dt);
}

bool BombReloadController::MayFire() const {
    return std::any_of(_bombSlots.begin(), _bombSlots.end(), [](const BombSlot& s) { return s.MayFire(); });
}

void BombReloadController::Fire() {
    for (BombSlot& slot : _bombSlots) {
        if (slot.MayFire()) {
            slot.Fire();
            return;
        }
    }
}

}  // namespace sortie
