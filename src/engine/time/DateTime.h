#pragma once
// Calendar dates as 64-bit tick counts: 100 ns units since 0001-01-01 00:00, proleptic Gregorian.

#include <cstdint>

namespace sortie::engine {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// Ticks of 1970-01-01 00:00 UTC.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// A tick count broken into its calendar fields.
struct CivilDateTime {
    int Year = 1;
    int Month = 1;        // 1..12
    int Day = 1;          // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    int DayOfYear = 1;    // 1..366
    int DayOfWeek = 1;    // 0 = Sunday; 0001-01-01 was a Monday
};

// Days since 0001-01-01 of a civil date. Out-of-range months and days roll over
// (month 13 of 2025 is January 2026, day 0 is the last day of the month before).
int64_t DaysFromCivil(int64_t year, int month, int day);

// Ticks of a civil date and time; the fields roll over like DaysFromCivil.
int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Calendar fields of a tick count; negative counts (before year 1) are allowed.
CivilDateTime DateFromTicks(int64_t ticks);

// Ticks at midnight of the day holding `ticks`.
int64_t DateOnlyTicks(int64_t ticks);

bool IsLeapYear(int64_t year);
int DaysInMonth(int64_t year, int month);

int64_t TicksFromUnixSeconds(int64_t unixSeconds);
// Whole seconds since 1970-01-01 UTC, rounded toward minus infinity.
int64_t UnixSecondsFromTicks(int64_t ticks);

}  // namespace sortie::engine
