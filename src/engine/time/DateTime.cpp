/*
 * Converts between tick counts and calendar dates with integer arithmetic alone. Dates pass
 * through day numbers: a pair of helpers maps civil dates to and from days since 1970, and the
 * public functions shift those to count from 0001-01-01. Divisions of values that may be negative
 * round down, so dates before either epoch follow the same path.
 */
#include "engine/time/DateTime.h"

namespace sortie::engine {

namespace {

// Days of 0001-01-01 counted from 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = kUnixEpochTicks / kTicksPerDay;

// C++ division truncates toward zero, so an inexact quotient of mixed signs needs one less: -1 /
// 12 is 0, but the floor is -1 and FloorMod(-1, 12) is 11. b must not be zero.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a normalised civil date (month 1..12), any year.
constexpr int64_t UnixDaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the end, and each 400-year era has
    // 146,097 days. For 1970-01-01 y is 1969, era 4, yoe 369, doy 306 and doe 135,080, so 584,388
    // + 135,080 - 719,468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;                                 // [0, 399]
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;         // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct YearMonthDay {
    int64_t Year;
    int Month;
    int Day;
};

constexpr YearMonthDay CivilFromUnixDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;                                  // [0, 146096]
    // Takes out the leap days before dividing by 365. Unix day 0 has doe 135,080, and (135,080 -
    // 92 + 3) / 365 = 369 leads back to 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                // [0, 11]
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;                        // [1, 31]
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;                           // [1, 12]
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = static_cast<int>(FloorMod(month - 1, 12));
    // Month 0 is December of the year before and month 14 is February of the next, so the leap
    // test needs the shifted year.
    const int64_t y = year + FloorDiv(month - 1, 12);
    return m == 1 && IsLeapYear(y) ? 29 : kDays[m];
}

int64_t DaysFromCivil(int64_t year, int month, int day) {
    const int64_t y = year + FloorDiv(static_cast<int64_t>(month) - 1, 12);
    const int64_t m = FloorMod(static_cast<int64_t>(month) - 1, 12) + 1;
    // The day is a plain offset from the first of the month, so day 0 of March 2024 is 29
    // February.
    return UnixDaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1) + kDaysToUnixEpoch;
}

int64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    // Wide rolled-over fields may pass the int64 range: wrap explicitly instead of overflowing.
    const uint64_t days = static_cast<uint64_t>(DaysFromCivil(year, month, day));
    const uint64_t ticks = days * static_cast<uint64_t>(kTicksPerDay) +
                           static_cast<uint64_t>(static_cast<int64_t>(hour)) * kTicksPerHour +
                           static_cast<uint64_t>(static_cast<int64_t>(minute)) * kTicksPerMinute +
                           static_cast<uint64_t>(static_cast<int64_t>(second)) * kTicksPerSecond;
    return static_cast<int64_t>(ticks);
}

CivilDateTime DateFromTicks(int64_t ticks) {
    const int64_t days = FloorDiv(ticks, kTicksPerDay);
    // The floor above keeps this from 0 to just under one day, so tick -1 falls at 23:59:59.999 on
    // the last day of year 0.
    const int64_t inDay = ticks - days * kTicksPerDay;
    const YearMonthDay ymd = CivilFromUnixDays(days - kDaysToUnixEpoch);

    CivilDateTime c;
    c.Year = static_cast<int>(ymd.Year);
    c.Month = ymd.Month;
    c.Day = ymd.Day;
    c.Hour = static_cast<int>(inDay / kTicksPerHour);
    c.Minute = static_cast<int>(inDay / kTicksPerMinute % 60);
    c.Second = static_cast<int>(inDay / kTicksPerSecond % 60);
    c.Millisecond = static_cast<int>(inDay / kTicksPerMillisecond % 1000);
    c.DayOfYear = static_cast<int>(days - DaysFromCivil(ymd.Year, 1, 1) + 1);
    // Day 0 (0001-01-01) was a Monday.
    c.DayOfWeek = static_cast<int>(FloorMod(days + 1, 7));
    return c;
}

int64_t DateOnlyTicks(int64_t ticks) { return FloorDiv(ticks, kTicksPerDay) * kTicksPerDay; }

int64_t TicksFromUnixSeconds(int64_t unixSeconds) {
    const uint64_t t = static_cast<uint64_t>(unixSeconds) * static_cast<uint64_t>(kTicksPerSecond) +
                       static_cast<uint64_t>(kUnixEpochTicks);
    return static_cast<int64_t>(t);
}

// The epoch is a whole number of seconds, so subtracting it after the division loses nothing; one
// tick before it gives -1.
int64_t UnixSecondsFromTicks(int64_t ticks) {
    // Split first so that ticks near the int64 limits do not overflow the subtraction.
    return FloorDiv(ticks, kTicksPerSecond) - kUnixEpochTicks / kTicksPerSecond;
}

}  // namespace sortie::engine
