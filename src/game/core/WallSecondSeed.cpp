/*
 * Keeps the low 32 bits of the clock's second, so 2147483648 becomes the seed -2147483648.
 */
#include "game/core/WallSecondSeed.h"

#include "engine/time/ClockService.h"

namespace sortie {

int32_t WallSecondSeed(const engine::ClockService* clock) {
    if (clock == nullptr)
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(clock->WallSecond())));
}

}  // namespace sortie
