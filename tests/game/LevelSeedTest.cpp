/*
 * Checks how a run's level seed follows from the campaign, mode, level number, time and optional
 * clock seed. A table pins the expected result for each situation, and a sweep over consecutive
 * dates holds the daily mission to its formula. Expected values start from plain day counts, so an
 * error in the game's date code cannot cancel itself out by appearing on both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/core/LevelSeed.h"

namespace sortie {
namespace {

// Day counts since 0001-01-01, worked out apart from the game's date code.
constexpr int64_t kDec18Of2026 = 739967;
constexpr int64_t kJan1Of2025 = 739251;
constexpr int64_t kFeb29Of2024 = 738944;

constexpr int64_t Midnight(int64_t days) {
    return days * engine::kTicksPerDay;
}

// The daily rows work out as 739967 x 8640 = 6,393,314,880, whose last six digits give 314880;
// levels 1 and 30 share it, so the level has no part in it.
TEST(LevelSeedTest, SeedForEveryKindOfRun) {
    struct Case {
        Campaign campaign;
        GameMode mode;
        int32_t level;
        int64_t ticks;
        std::optional<int32_t> clockSeed;
        LevelSeed expected;
    };
    const int64_t day = Midnight(kDec18Of2026);
    // The last tick before the next midnight must still give that day's seed, so the time of day
    // is dropped, not rounded.
    const int64_t lastTick = day + engine::kTicksPerDay - 1;
    // Adding 1,000,000 to this level leaves the int32 range and is expected to wrap: 2,148,483,647
    // - 4,294,967,296 = -2,146,483,649.
    const int32_t maxLevel = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {Campaign::Normal, GameMode::Levels, 7, day, 555, {7, std::nullopt}},
        {Campaign::Normal, GameMode::Levels, 1, day, std::nullopt, {1, std::nullopt}},
        {Campaign::Easy, GameMode::Levels, 7, day, 555, {1'000'007, std::nullopt}},
        {Campaign::DesertStrike, GameMode::Levels, 7, day, std::nullopt, {1'000'007, std::nullopt}},
        {Campaign::Easy, GameMode::Levels, maxLevel, day, std::nullopt, {-2'146'483'649, std::nullopt}},
        {Campaign::DailyMission, GameMode::Levels, 30, day, 555, {314880, 314880}},
        {Campaign::DailyMission, GameMode::Levels, 1, lastTick, std::nullopt, {314880, 314880}},
        {Campaign::DailyMission,
         GameMode::Levels,
         30,
         day + 13 * engine::kTicksPerHour,
         std::nullopt,
         {314880, 314880}},
        {Campaign::DailyMission, GameMode::Levels, 30, Midnight(kJan1Of2025), std::nullopt, {128640, 128640}},
        {Campaign::DailyMission,
         GameMode::Levels,
         30,
         Midnight(kFeb29Of2024),
         std::nullopt,
         {476160, 476160}},
        {Campaign::DailyMission, GameMode::Levels, 30, 0, std::nullopt, {0, 0}},
        {Campaign::Normal, GameMode::Endless, 3, day, 1234, {1234, std::nullopt}},
        {Campaign::Easy, GameMode::Endless, 3, day, -77, {-77, std::nullopt}},
        {Campaign::DailyMission, GameMode::Endless, 30, day, 1234, {1234, std::nullopt}},
        {Campaign::DesertStrike, GameMode::Endless, 3, day, std::nullopt, {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const LevelSeed seed = ComputeLevelSeed(c.campaign, c.mode, c.level, c.ticks, c.clockSeed);
        SCOPED_TRACE(::testing::Message() << ToString(c.campaign) << " " << ToString(c.mode) << " level "
                                          << c.level << " ticks " << c.ticks);
        EXPECT_EQ(seed.Seed, c.expected.Seed);
        EXPECT_EQ(seed.DailyLevel, c.expected.DailyLevel);
    }
}

// The day number steps by 8640 a day and wraps below a million.
TEST(LevelSeedTest, DailySeedFollowsTheDays) {
    // These 403 days cross two year ends, where a slip in the day count would show as a break in
    // the steady step.
    for (int64_t days = kJan1Of2025 - 3; days < kJan1Of2025 + 400; ++days) {
        const LevelSeed seed =
            ComputeLevelSeed(Campaign::DailyMission, GameMode::Levels, 30, Midnight(days), std::nullopt);
        ASSERT_TRUE(seed.Seed.has_value());
        ASSERT_EQ(*seed.Seed, days * 8640 % 1'000'000) << days;
        ASSERT_EQ(seed.DailyLevel, seed.Seed);
    }
}

}  // namespace
}  // namespace sortie
