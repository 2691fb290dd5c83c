/*
 * Picks the generator seed from the mode first and the campaign second, so an Endless run ignores
 * campaign, level and date alike.
 */
#include "game/core/LevelSeed.h"

#include "engine/time/DateTime.h"

namespace sortie {

LevelSeed ComputeLevelSeed(Campaign campaign, GameMode mode, int32_t levelNumber, int64_t localTicks,
                           std::optional<int32_t> clockSeed) {
    LevelSeed result;
    if (mode == GameMode::Endless) {
        result.Seed = clockSeed;
        return result;
    }
    switch (campaign) {
        case Campaign::Normal:
            result.Seed = levelNumber;
            break;
        case Campaign::DailyMission: {
            int64_t timeOfDay = localTicks % engine::kTicksPerDay;
            // The remainder takes the sign of the ticks; adding a day makes negative input round
            // down to its own midnight too.
            if (timeOfDay < 0) {
                timeOfDay += engine::kTicksPerDay;
            }
            const int64_t midnight = localTicks - timeOfDay;
            // One day is 8640 units of 100,000,000 ticks, so consecutive days differ by 8640
            // before the wrap at 1,000,000.
            const auto day = static_cast<int32_t>(midnight / 100'000'000 % 1'000'000);
            result.Seed = day;
            result.DailyLevel = day;
            break;
        }
        default:
            // Wraps like 32-bit arithmetic for the very largest level numbers.
            result.Seed = static_cast<int32_t>(static_cast<uint32_t>(levelNumber) + 1'000'000u);
            break;
    }
    return result;
}

}  // namespace sortie
