/*
 * Pins the XP price of a sample of levels, the sum of all prices, and how LevelUp spends XP.
 * XpNeeded takes the level being reached, so a level 1 pilot is measured against XpNeeded(2),
 * which is 1000, and 999 is one short.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/persistence/PilotState.h"
#include "game/progression/PlayerLevel.h"

namespace sortie {
namespace {

TEST(PlayerLevelTest, XpTable) {
    const struct {
        int32_t Next, Need;
    } cases[] = {{1, 300},     {2, 1000},    {3, 3000},    {4, 5000},        {5, 5000},
                 {6, 5000},    {10, 25000},  {11, 35000},  {15, 75000},      {16, 95000},
                 {20, 175000}, {21, 215000}, {25, 375000}, {26, 440000},     {30, 700000},
                 {31, 795000}, {32, 890000}, {33, 985000}, {34, 2147483647}, {99, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(PlayerLevel::XpNeeded(c.Next), c.Need) << c.Next;
    int64_t total = 0;
    for (int32_t next = 2; next <= PlayerLevel::kMaxLevel; ++next) total += PlayerLevel::XpNeeded(next);
    EXPECT_EQ(total, 8034000);
}

TEST(PlayerLevelTest, LevelUpSpendsTheNextLevelsXpOnce) {
    PilotState pilot;
    pilot.Xp = 999;
    EXPECT_FALSE(PlayerLevel::LevelUp(pilot));
    EXPECT_EQ(pilot.Level, 1);
    pilot.Xp = 4500;  // enough for two levels, but one per call
    EXPECT_TRUE(PlayerLevel::LevelUp(pilot));
    EXPECT_EQ(pilot.Level, 2);
    EXPECT_EQ(pilot.Xp, 3500);
    // Progress is not capped at 1: XP left over for another level reads as about 1.17 until the
    // next call spends it.
    EXPECT_FLOAT_EQ(PlayerLevel::Progress(pilot), 3500.0f / 3000.0f);
    EXPECT_TRUE(PlayerLevel::LevelUp(pilot));
    EXPECT_EQ(pilot.Level, 3);
    EXPECT_EQ(pilot.Xp, 500);

    pilot.Level = 33;
    // Level 33 is measured against XpNeeded(34), 2147483647, so even two billion XP is too little.
    pilot.Xp = 2000000000;
    EXPECT_FALSE(PlayerLevel::LevelUp(pilot));
    EXPECT_EQ(pilot.Level, 33);

    // At the very top nothing wraps round.
    pilot.Level = 2147483647;
    // The next level's number, Level + 1, would not fit in an int32_t here.
    pilot.Xp = 2147483647;
    EXPECT_GE(PlayerLevel::Progress(pilot), 0.0f);
    PlayerLevel::LevelUp(pilot);
    EXPECT_EQ(pilot.Level, 2147483647);
    EXPECT_GE(pilot.Xp, 0);
}

}  // namespace
}  // namespace sortie
