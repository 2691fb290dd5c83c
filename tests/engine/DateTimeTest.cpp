/*
 * Checks the calendar arithmetic between ticks and civil dates. A tick is 100 nanoseconds and tick
 * 0 is midnight on 1 January of year 1, in the Gregorian calendar extended backwards.
 * TicksFromDate and DateFromTicks are tested against known values and then against each other over
 * three thousand years. The other tests cover values before tick 0, fields out of range, cutting
 * to midnight and Unix seconds, where rounding goes towards the past.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

namespace sortie::engine {
namespace {

// DayOfYear counts from 1, DayOfWeek from 0 for Sunday.
struct KnownDate {
    int Year, Month, Day, Hour, Minute, Second;
    int64_t Ticks;
    int DayOfYear;
    int DayOfWeek;
};

TEST(DateTimeTest, KnownDatesBothWays) {
    // Leap years show in the day of the year: 1 March 1900 is 31 + 28 + 1 = 60, and 29 February
    // 2000 is 31 + 29 = 60 as well. The last day of 2000 is therefore number 366.
    const KnownDate cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 1, 4},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, 60, 4},  // 1900 is not a leap year
        {2000, 1, 1, 0, 0, 0, 630822816000000000, 1, 6},
        {2000, 2, 29, 12, 0, 0, 630874224000000000, 60, 2},
        {2000, 12, 31, 0, 0, 0, 631138176000000000, 366, 0},
        {2026, 12, 23, 7, 30, 15, 639336078150000000, 357, 3},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 365, 5},
    };
    for (const KnownDate& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Year << "-" << k.Month << "-" << k.Day);
        EXPECT_EQ(TicksFromDate(k.Year, k.Month, k.Day, k.Hour, k.Minute, k.Second), k.Ticks);
        const CivilDateTime c = DateFromTicks(k.Ticks);
        EXPECT_EQ(c.Year, k.Year);
        EXPECT_EQ(c.Month, k.Month);
        EXPECT_EQ(c.Day, k.Day);
        EXPECT_EQ(c.Hour, k.Hour);
        EXPECT_EQ(c.Minute, k.Minute);
        EXPECT_EQ(c.Second, k.Second);
        EXPECT_EQ(c.Millisecond, 0);
        EXPECT_EQ(c.DayOfYear, k.DayOfYear);
        EXPECT_EQ(c.DayOfWeek, k.DayOfWeek);
    }
}

TEST(DateTimeTest, RoundTripsAcrossTheCalendar) {
    // A stride that is not a whole number of days or milliseconds walks every field.
    const int64_t stride = 7 * kTicksPerDay + 3 * kTicksPerHour + 17 * kTicksPerMinute + 29 * kTicksPerSecond +
                           123 * kTicksPerMillisecond + 4567;
    // Starts below zero so that day 0 passes the comparison in the first round.
    int64_t previousDays = -1;
    for (int64_t t = 0; t < TicksFromDate(3000, 1, 1); t += stride) {
        const CivilDateTime c = DateFromTicks(t);
        const int64_t rebuilt = TicksFromDate(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second) +
                                c.Millisecond * kTicksPerMillisecond;
        // The civil fields end at milliseconds, so the rebuilt value lacks the ticks below that.
        ASSERT_EQ(rebuilt, t - t % kTicksPerMillisecond) << "ticks " << t;
        // The first of January has DayOfYear 1, hence the -1 before comparing with the days since
        // tick 0.
        ASSERT_EQ(DaysFromCivil(c.Year, 1, 1) + c.DayOfYear - 1, t / kTicksPerDay);
        ASSERT_LE(c.Day, DaysInMonth(c.Year, c.Month));
        ASSERT_GT(t / kTicksPerDay, previousDays);
        previousDays = t / kTicksPerDay;
    }
}

TEST(DateTimeTest, MillisecondsAndBeforeYearOne) {
    // 9999 ticks are one short of another millisecond. Rounding up would carry through all the
    // fields into 1 March.
    const CivilDateTime c = DateFromTicks(TicksFromDate(2024, 2, 29, 23, 59, 59) + 999 * kTicksPerMillisecond + 9999);
    EXPECT_EQ(c.Millisecond, 999);
    EXPECT_EQ(c.Second, 59);
    EXPECT_EQ(c.Day, 29);

    // One tick before year 1 must be the last moment of the day before. Division that truncates
    // towards zero would give day 0 instead. Year 1 began on a Monday, so this day is a Sunday.
    const CivilDateTime before = DateFromTicks(-1);
    EXPECT_EQ(before.Year, 0);
    EXPECT_EQ(before.Month, 12);
    EXPECT_EQ(before.Day, 31);
    EXPECT_EQ(before.Hour, 23);
    EXPECT_EQ(before.Millisecond, 999);
    EXPECT_EQ(before.DayOfWeek, 0);
    EXPECT_EQ(before.DayOfYear, 366);  // year 0 is a leap year
}

TEST(DateTimeTest, FieldsRollOver) {
    // Fields out of range carry over: month 13 is next January, month 0 last December, day 0 the
    // last day of the month before, and hour 25 is 01:00 the next day.
    EXPECT_EQ(TicksFromDate(2025, 13, 1), TicksFromDate(2026, 1, 1));
    EXPECT_EQ(TicksFromDate(2024, 3, 0), TicksFromDate(2024, 2, 29));
    EXPECT_EQ(TicksFromDate(2026, 0, 15), TicksFromDate(2025, 12, 15));
    EXPECT_EQ(TicksFromDate(2026, 1, 1, 25, 0, 0), TicksFromDate(2026, 1, 2, 1, 0, 0));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so it is not a leap year.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    // Month 14 of 2026 is February 2027, which has 28 days.
    EXPECT_EQ(DaysInMonth(2026, 14), 28);
}

TEST(DateTimeTest, DateOnlyTicks) {
    const int64_t midnight = TicksFromDate(2026, 12, 23);
    EXPECT_EQ(DateOnlyTicks(midnight), midnight);
    EXPECT_EQ(DateOnlyTicks(midnight + kTicksPerDay - 1), midnight);
    // The midnight before tick -1 is a full day below zero, not 0.
    EXPECT_EQ(DateOnlyTicks(-1), -kTicksPerDay);
}

TEST(DateTimeTest, UnixSeconds) {
    const struct {
        int64_t Seconds;
        int64_t Ticks;
    } cases[] = {
        {0, kUnixEpochTicks},
        {946684800, 630822816000000000},
        {-62135596800, 0},
        {1797984000, TicksFromDate(2026, 12, 23)},
    };
    for (const auto& c : cases) {
        // The rows are checked both ways, which works because they are whole seconds; fractions
        // are lost on the way to seconds.
        EXPECT_EQ(TicksFromUnixSeconds(c.Seconds), c.Ticks) << c.Seconds;
        EXPECT_EQ(UnixSecondsFromTicks(c.Ticks), c.Seconds) << c.Seconds;
    }
    // Whole seconds round toward the past, also before the epoch.
    EXPECT_EQ(UnixSecondsFromTicks(kUnixEpochTicks - 1), -1);
    EXPECT_EQ(UnixSecondsFromTicks(kUnixEpochTicks + kTicksPerSecond - 1), 0);
}

}  // namespace
}  // namespace sortie::engine
