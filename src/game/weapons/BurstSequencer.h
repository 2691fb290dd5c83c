#pragma once
// The shared clock of a salvo that leaves over several frames, one shot at a time.

#include <cstdint>

namespace sortie {

// Counts the shots still to come and the time until the next one may leave. The owner ticks it
// every frame and fires at most once per frame while ReadyToFire.
class BurstSequencer {
public:
    explicit BurstSequencer(float shotDelay = 0.0f) : ShotDelay(shotDelay) {}

    // Seconds between two shots of the salvo.
    float ShotDelay = 0.0f;

    void Tick(float dt) { _shotTimer -= dt; }
    bool ReadyToFire() const { return _shotTimer < 0.0f && _shotsToFire > 0; }
    void Fire() {
        _shotTimer = ShotDelay;
        _shotsToFire -= 1;
    }
    int32_t ShotsLeft() const { return _shotsToFire; }
    float ShotTimer() const { return _shotTimer; }

protected:
    int32_t _shotsToFire = 0;
    float _shotTimer = 0.0f;
};

}  // namespace sortie
