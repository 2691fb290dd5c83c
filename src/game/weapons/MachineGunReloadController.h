#pragma once
// The machine-gun belt: refills continuously, is spent in bursts, one light per burst.

#include <cstdint>
#include <vector>

namespace sortie {

class LightController;

// Light i is green while the belt holds i + 1 bursts, yellow while that burst is still
// refilling, unlit beyond the capacity.
class MachineGunReloadController {
public:
    // Set by the panel's layout.
    std::vector<sortie::LightController*> Lights;
    // Bullets per burst.
    int32_t FireBurst = 5;

    // Every light unlit (the panel's creation).
    void ResetLights();
    // FireBurst = gun fire-rate perk + 8; shows lights 0 … n − 1 and hides the rest.
    void SetMaxCapacity(int32_t n);
    // A full belt of n bursts.
    void SetCapacity(int32_t n);
    // One more burst, up to the maximum, and a full belt.
    void IncreaseCapacity();
    // Refills 3 bullets per second without perks, up to 7, times GlobalSpeed.
    void Tick(float dt);
    void UpdateLights();
    bool MayFire() const { return _ammoLeft >= static_cast<float>(FireBurst); }
    void Fire(int32_t n);

    float _ammoLeft = 0.0f;

    int32_t MaxCapacity() const { return _maxCapacity; }
    int32_t Capacity() const { return _capacity; }

private:
    int32_t _maxCapacity = 4;
    int32_t _capacity = 1;
};

}  // namespace sortie
