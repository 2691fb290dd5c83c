#pragma once
// A boss's strength on a boss level.

namespace sortie {

// Multipliers the boss applies to its own values; a fresh record is all zero.
struct BossUpgrade {
    float SpeedIncrease = 0;
    float HealthIncrease = 0;
    float FireRate = 0;
    float FireSpeedIncrease = 0;

    bool operator==(const BossUpgrade&) const = default;
};

}  // namespace sortie
