/*
 * Checks that WallSecondSeed turns a clock's time into whole Unix seconds held in a signed 32-bit
 * number. One test feeds it fixed times from a table, the other moves a single stepped clock
 * across a second's edge.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/WallSecondSeed.h"

namespace sortie {
namespace {

TEST(WallSecondSeedTest, WholeUnixSecondsWrappedToThirtyTwoBits) {
    struct Case {
        int64_t Ticks;
        int32_t Seed;
    };
    // The last row is 2^32 + 1 seconds, of which the low 32 bits leave 1; the row before it, 2^31,
    // comes out as the lowest int32_t.
    const Case cases[] = {
        {engine::kUnixEpochTicks, 0},
        // The seconds of the day count, not only those of the minute.
        {engine::TicksFromDate(2026, 12, 18, 10, 30, 17), 1'797'589'817},
        {engine::TicksFromDate(2026, 12, 18, 10, 31, 17), 1'797'589'877},
        // Part of a second does not move it.
        {engine::TicksFromDate(2026, 12, 18, 10, 31, 17) + 9'999'999, 1'797'589'877},
        {engine::TicksFromUnixSeconds(2'147'483'647), 2'147'483'647},
        // Past 2038 the count wraps instead of overflowing.
        {engine::TicksFromUnixSeconds(2'147'483'648), -2'147'483'647 - 1},
        {engine::TicksFromUnixSeconds(4'294'967'297), 1},
    };
    for (const Case& c : cases) {
        const engine::ClockService clock = engine::ClockService::Stepped(c.Ticks);
        EXPECT_EQ(WallSecondSeed(&clock), c.Seed) << c.Ticks;
    }
    // A null clock is allowed and gives 0.
    EXPECT_EQ(WallSecondSeed(nullptr), 0);
}

TEST(WallSecondSeedTest, FollowsTheClockAndIgnoresItsSeedOverride) {
    engine::ClockService clock =
        engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30, 17));
    // Were the override read, the seed would be 1.
    clock.SetSeedOverride(1);
    const int32_t first = WallSecondSeed(&clock);
    EXPECT_EQ(first, 1'797'589'817);
    // The clock starts exactly on second 17, so one step short of a full second stays within it
    // and the next step reaches 18.
    clock.AdvanceSteps(engine::ClockService::kStepsPerSecond - 1);
    EXPECT_EQ(WallSecondSeed(&clock), first);
    clock.AdvanceSteps(1);
    EXPECT_EQ(WallSecondSeed(&clock), first + 1);
}

}  // namespace
}  // namespace sortie
