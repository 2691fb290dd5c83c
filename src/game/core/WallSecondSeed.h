#pragma once
// The seed of the generators that the game seeds with the current wall-clock second.

#include <cstdint>

namespace sortie::engine {
class ClockService;
}

namespace sortie {

// Whole seconds since the Unix epoch (UTC) as the clock service reads them, wrapped to 32 bits
// so the seed stays defined past 2038; 0 without a clock. Objects made within the same second
// draw alike.
int32_t WallSecondSeed(const engine::ClockService* clock);

}  // namespace sortie
