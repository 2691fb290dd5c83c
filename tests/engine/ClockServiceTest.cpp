/*
 * Pins down a clock that runs in two modes: stepped, where time moves only through AdvanceSteps at
 * 300 steps a second, and real, which reads the system clock and time zone. UTC ticks are the base
 * reading; local time adds an offset to them, and the wall second and the seed are derived from
 * them. A seed override replaces the derived seed, and a tap can answer readings in the clock's
 * place, with its answers held to a sane range.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"

namespace sortie::engine {
namespace {

TEST(ClockServiceTest, SteppedTimeMovesOnlyBySteps) {
    const int64_t start = TicksFromDate(2026, 12, 23, 12, 0, 0);
    ClockService clock = ClockService::Stepped(start);
    EXPECT_TRUE(clock.IsStepped());
    EXPECT_EQ(clock.UtcNowTicks(), start);
    EXPECT_EQ(clock.UtcNowTicks(), start);  // reading does not move it

    // A tick is 100 ns, so a step is 33333.33 ticks. Adding a rounded 33333 for each step would
    // leave 300 steps 100 ticks short of a second, so the clock has to keep the step count and
    // convert the total.
    clock.AdvanceSteps(300);
    EXPECT_EQ(clock.UtcNowTicks(), start + kTicksPerSecond);

    // One step at a time adds up to exactly one second too: no drift from 1/300 s rounding.
    for (int i = 0; i < 300; ++i) clock.AdvanceSteps(1);
    EXPECT_EQ(clock.UtcNowTicks(), start + 2 * kTicksPerSecond);

    clock.AdvanceSteps(1);
    EXPECT_EQ(clock.UtcNowTicks(), start + 2 * kTicksPerSecond + kTicksPerSecond / 300);

    // A negative count is ignored: stepped time never runs backwards.
    clock.AdvanceSteps(-1000);
    EXPECT_EQ(clock.UtcNowTicks(), start + 2 * kTicksPerSecond + kTicksPerSecond / 300);

    // A long run stays exact.
    clock.AdvanceSteps(300LL * 86400 * 365 - 601);
    // So far 300 + 300 + 1 = 601 steps have counted, which the call above subtracts, so the total
    // is exactly 365 days of steps. That is about 9.46 billion, beyond 32 bits, hence the LL in
    // the product.
    EXPECT_EQ(clock.UtcNowTicks(), start + 365 * kTicksPerDay);
}

TEST(ClockServiceTest, SteppedLocalTimeUsesTheFixedOffset) {
    const struct {
        int64_t Offset;
        int Day, Hour;
    } cases[] = {
        {0, 23, 22},
        {2 * kTicksPerHour, 24, 0},
        {-11 * kTicksPerHour, 23, 11},
        {5 * kTicksPerHour + 30 * kTicksPerMinute, 24, 3},
    };
    for (const auto& c : cases) {
        // UTC is 22:00 on the 23rd. Two hours east is 00:00 on the 24th, eleven hours west 11:00
        // on the 23rd, and five and a half hours east 03:30 on the 24th, so the offset must carry
        // into the day as well as the hour.
        ClockService clock = ClockService::Stepped(TicksFromDate(2026, 12, 23, 22, 0, 0), c.Offset);
        EXPECT_EQ(clock.LocalNowTicks() - clock.UtcNowTicks(), c.Offset);
        EXPECT_EQ(clock.UtcOffsetTicks(), c.Offset);
        const CivilDateTime local = DateFromTicks(clock.LocalNowTicks());
        EXPECT_EQ(local.Day, c.Day) << c.Offset;
        EXPECT_EQ(local.Hour, c.Hour) << c.Offset;
        EXPECT_EQ(DateFromTicks(clock.UtcNowTicks()).Hour, 22);
    }
}

TEST(ClockServiceTest, WallSecondFollowsSteppedTime) {
    ClockService clock = ClockService::Stepped(TicksFromDate(2000, 1, 1));
    // 946684800 is the Unix time of 2000-01-01 00:00 UTC. After 299 of 300 steps the second is
    // still the old one, as fractions are cut off and not rounded.
    EXPECT_EQ(clock.WallSecond(), 946684800);
    clock.AdvanceSteps(299);
    EXPECT_EQ(clock.WallSecond(), 946684800);
    clock.AdvanceSteps(1);
    EXPECT_EQ(clock.WallSecond(), 946684801);
}

TEST(ClockServiceTest, SteppedSeedIsReproducibleAndMovesWithTime) {
    const int64_t start = TicksFromDate(2026, 12, 23, 9, 15, 0);
    ClockService a = ClockService::Stepped(start);
    ClockService b = ClockService::Stepped(start);
    EXPECT_EQ(a.ClockSeed(), b.ClockSeed());
    const int32_t before = a.ClockSeed();
    a.AdvanceSteps(300);
    // One second later, as a wrapping 32-bit millisecond count.
    EXPECT_EQ(static_cast<uint32_t>(a.ClockSeed()) - static_cast<uint32_t>(before), 1000u);
    // Dividing ticks by 10000 gives milliseconds, of which the low 32 bits are kept. The
    // difference above is taken unsigned so that it stays 1000 even where the count wraps between
    // the two readings.
    EXPECT_EQ(a.ClockSeed(), static_cast<int32_t>(static_cast<uint32_t>((start + kTicksPerSecond) / 10000)));
}

TEST(ClockServiceTest, SeedOverrideWinsInBothModes) {
    ClockService stepped = ClockService::Stepped(TicksFromDate(2026, 1, 1));
    ClockService real = ClockService::Real();
    const int32_t derived = stepped.ClockSeed();
    // Zero is a real seed here, not a sign for "no override"; only nullopt clears it. The extremes
    // show that the value passes through unchanged.
    for (int32_t seed : {0, 42, -7, INT32_MIN}) {
        stepped.SetSeedOverride(seed);
        real.SetSeedOverride(seed);
        EXPECT_EQ(stepped.ClockSeed(), seed);
        EXPECT_EQ(real.ClockSeed(), seed);
    }
    stepped.SetSeedOverride(std::nullopt);
    EXPECT_EQ(stepped.ClockSeed(), derived);
    EXPECT_FALSE(stepped.SeedOverride().has_value());
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string before setenv runs, because the pointer from getenv may no longer
        // be valid once the variable changes.
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own reading of TZ; tzset makes it take the new value. TZ belongs
        // to the whole process, so the scope should stay short.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            // An unset TZ and an empty one mean different things, so a variable that was not there
            // is removed again and not set to "".
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at the start.
    std::optional<std::string> previous;
};

TEST(ClockServiceTest, RealModeReadsTheSystemClockAndTimeZone) {
    ClockService clock = ClockService::Real();
    EXPECT_FALSE(clock.IsStepped());
    const int64_t before = clock.UtcNowTicks();
    EXPECT_GE(DateFromTicks(before).Year, 2024);
    // These steps would be a full hour on a stepped clock, so the check below fails if they moved
    // the real one.
    clock.AdvanceSteps(300 * 3600);  // no effect on real time
    EXPECT_LT(clock.UtcNowTicks() - before, kTicksPerHour);

    // POSIX TZ "XYZ-3" is three hours east of UTC.
    {
        ScopedTimeZone tz("XYZ-3");
        EXPECT_EQ(clock.UtcOffsetTicks(), 3 * kTicksPerHour);
        // Local and UTC are two separate readings with real time passing between them, hence the
        // minute of tolerance.
        const int64_t diff = clock.LocalNowTicks() - clock.UtcNowTicks();
        EXPECT_NEAR(static_cast<double>(diff), static_cast<double>(3 * kTicksPerHour),
                    static_cast<double>(kTicksPerMinute));
    }
    {
        ScopedTimeZone tz("UTC0");
        EXPECT_EQ(clock.UtcOffsetTicks(), 0);
    }
    EXPECT_EQ(clock.WallSecond(), UnixSecondsFromTicks(clock.UtcNowTicks()));
}

// A tap (a replay) answering what no clock gives: the readings come out held to what one could,
// so local time and every difference taken from them stay well inside 64 bits.
TEST(ClockServiceTest, TappedReadingsAreHeldToWhatAClockGives) {
    // Gives the same answer to every kind of reading, so a single wild value reaches both the UTC
    // time and the offset.
    struct Wild : IClockTap {
        int64_t Answer = 0;
        int64_t OnReading(ClockReading, int64_t) override { return Answer; }
    };
    ClockService clock = ClockService::Stepped(TicksFromDate(2026, 1, 1));
    Wild tap;
    clock.SetTap(&tap);
    for (const int64_t wild : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        tap.Answer = wild;
        const int64_t utc = clock.UtcNowTicks();
        const int64_t offset = clock.UtcOffsetTicks();
        EXPECT_TRUE(ClockService::IsSaneReading(ClockReading::UtcNow, utc));
        EXPECT_TRUE(ClockService::IsSaneReading(ClockReading::UtcOffset, offset));
        const int64_t local = clock.LocalNowTicks();
        EXPECT_EQ(local, utc + offset);
        // The seed is clamped, not cut to 32 bits: cutting would turn the largest 64-bit value
        // into -1 and the smallest into 0. The two calls that follow only have to cope with the
        // extreme dates.
        EXPECT_EQ(clock.ClockSeed(),
                  wild > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min());
        (void)DateFromTicks(local);
        (void)clock.WallSecond();
    }
    clock.SetTap(nullptr);
    // The bounds: the year 1 to the last tick of the year 9999, a day either way.
    EXPECT_TRUE(ClockService::IsSaneReading(ClockReading::UtcNow, TicksFromDate(10000, 1, 1) - 1));
    // The upper bound excludes the first tick of year 10000, while the offset range includes a
    // full day at either end. Tick 0 is the start of year 1, so -1 lies before it.
    EXPECT_FALSE(ClockService::IsSaneReading(ClockReading::UtcNow, TicksFromDate(10000, 1, 1)));
    EXPECT_FALSE(ClockService::IsSaneReading(ClockReading::UtcNow, -1));
    EXPECT_TRUE(ClockService::IsSaneReading(ClockReading::UtcOffset, -kTicksPerDay));
    EXPECT_FALSE(ClockService::IsSaneReading(ClockReading::UtcOffset, kTicksPerDay + 1));
}

}  // namespace
}  // namespace sortie::engine
