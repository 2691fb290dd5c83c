#pragma once
// The bomb rack: slots that reload one by one, each with its light on the side panel.

#include <cstdint>
#include <vector>

#include "game/weapons/BombSlot.h"

namespace sortie {

class LightController;

// Slot i shows on light i. Every capacity change builds the slots anew.
class BombReloadController {
public:
    // Set by the panel's layout.
    std::vector<sortie::LightController*> Lights;

    // Shows lights 0 … n − 1 and hides the rest.
    void SetMaxCapacity(int32_t n);
    // n new slots (timers 0); the lights from n upward go unlit.
    void SetCapacity(int32_t n);
    // One more slot, up to the maximum; every slot is new, so the whole rack is ready next tick.
    void IncreaseCapacity();
    void Tick(float dt);
    // Some slot is ready.
    bool MayFire() const;
    // The first ready slot in order fires.
    void Fire();

    int32_t MaxCapacity() const { return _maxCapacity; }
    int32_t Capacity() const { return _capacity; }
    const std::vector<BombSlot>& Slots() const { return _bombSlots; }

private:
    int32_t _maxCapacity = 5;
    int32_t _capacity = 2;
    std::vector<BombSlot> _bombSlots;
};

}  // namespace sortie
