/*
 * Checks the level record that LevelManager::GetLevel derives from a level number, a game mode and
 * a campaign. Separate tables cover the goal and length, the terrain theme, the Endless cycle, the
 * daily mission and the boss factors, followed by extreme numbers and a default record. Each call
 * gets all its input as arguments, so the rows do not depend on each other and can be added or
 * reordered freely. In Levels mode the campaign can change the goal for the same number, while
 * Endless and the daily mission each have one fixed goal.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "game/levels/LevelManager.h"

namespace sortie {
namespace {

using engine::Color;

// Goal and length of Levels-mode levels, by campaign.
TEST(LevelManagerTest, GoalsByCampaign) {
    struct Goal {
        LevelMode mode;
        int length;
    };
    struct Row {
        int level;
        Goal easy;
        Goal normal;
        Goal desert;
    };
    constexpr auto H = LevelMode::HitAndRun;
    constexpr auto B = LevelMode::Boss;
    constexpr auto D = LevelMode::DestroyBases;
    constexpr auto E = LevelMode::EliminateEverything;
    // Multiples of five are boss levels in all three campaigns, but 0 is not. Even numbers from 12
    // on that are not multiples of ten become EliminateEverything in Normal and DesertStrike, with
    // a length that goes by the last digit: 12 and 22 give 4, 14 gives 6, 16 gives 8 and 18 gives
    // 5. Normal uses the same lengths for DestroyBases at 4, 6 and 8. Easy differs from its plain
    // length of 6 only on boss levels, and its first boss is the one with length 9.
    const std::vector<Row> rows = {
        {1, {H, 6}, {H, 6}, {H, 6}},   {2, {H, 6}, {H, 6}, {H, 6}},  {3, {H, 6}, {H, 6}, {H, 6}},
        {4, {H, 6}, {D, 6}, {H, 6}},   {5, {B, 9}, {B, 8}, {B, 8}},  {6, {H, 6}, {D, 8}, {H, 6}},
        {7, {H, 6}, {H, 6}, {H, 6}},   {8, {H, 6}, {D, 5}, {H, 6}},  {9, {H, 6}, {H, 6}, {H, 6}},
        {10, {B, 8}, {B, 8}, {B, 8}},  {11, {H, 6}, {H, 6}, {H, 6}}, {12, {H, 6}, {E, 4}, {E, 4}},
        {13, {H, 6}, {H, 6}, {H, 6}},  {14, {H, 6}, {E, 6}, {E, 6}}, {15, {B, 8}, {B, 8}, {B, 8}},
        {16, {H, 6}, {E, 8}, {E, 8}},  {18, {H, 6}, {E, 5}, {E, 5}}, {20, {B, 8}, {B, 8}, {B, 8}},
        {0, {H, 6}, {H, 6}, {H, 6}},   {22, {H, 6}, {E, 4}, {E, 4}}, {25, {B, 8}, {B, 8}, {B, 8}},
        {701, {H, 6}, {H, 6}, {H, 6}},
    };
    for (const Row& row : rows) {
        const std::vector<std::pair<Campaign, Goal>> cells = {
            {Campaign::Easy, row.easy}, {Campaign::Normal, row.normal}, {Campaign::DesertStrike, row.desert}};
        for (auto [campaign, goal] : cells) {
            const Level level = LevelManager::GetLevel(row.level, GameMode::Levels, campaign);
            // The trace adds the level and campaign to any failure below; without it a failed row
            // could not be identified.
            SCOPED_TRACE(::testing::Message() << "level " << row.level << " " << ToString(campaign));
            EXPECT_EQ(level.Mode, goal.mode);
            EXPECT_EQ(level.Length, goal.length);
            EXPECT_EQ(level.Index, row.level);
            // BossUpgrade is present exactly when the goal is Boss, so code may read it after
            // checking Mode.
            EXPECT_EQ(level.BossUpgrade.has_value(), goal.mode == LevelMode::Boss);
            EXPECT_EQ(level.Score, 0);
            EXPECT_EQ(level.MaxScore, 0);
        }
    }
}

TEST(LevelManagerTest, TerrainThemes) {
    struct Case {
        Campaign campaign;
        int level;
        LevelType type;
        int heightVariation;
        int localHeightVariation;
        int waterHeight;
        bool palms, houses, trees, bases;
        Color bg;
    };
    const Color desert(1.0f, 0.627451f, 0.0f, 1.0f);
    const Color sand(1.0f, 0.933333f, 0.721569f, 1.0f);
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color road(1.0f, 0.764706f, 1.0f, 0.745098f);
    const auto DS = Campaign::DesertStrike;
    // Outside the desert the rows follow the remainder by three: 0, 6 and 30 give Road, 4 and 31
    // Stone, 2 Sand. In DesertStrike they fit a cycle of four instead, where 4 repeats 0 and 15
    // repeats 3. Palms appear exactly where the water is at 100, above the MinHeight of 60; the
    // other themes put it at -100, below that.
    const std::vector<Case> cases = {
        {DS, 0, LevelType::DesertTown, 10, 4, -100, false, false, false, false, desert},
        {DS, 4, LevelType::DesertTown, 10, 4, -100, false, false, false, false, desert},
        {DS, 2, LevelType::DesertWater, 6, 1, 100, true, false, false, false, desert},
        {DS, 3, LevelType::DesertHills, 14, 12, -100, false, false, true, false, desert},
        {DS, 15, LevelType::DesertHills, 14, 12, -100, false, false, true, false, desert},
        {Campaign::Normal, 2, LevelType::Sand, 6, 1, 100, true, false, false, true, sand},
        {Campaign::Easy, 4, LevelType::Stone, 10, 4, -100, false, false, true, true, white},
        {Campaign::Normal, 0, LevelType::Road, 4, 3, -100, false, true, false, true, road},
        {Campaign::Easy, 6, LevelType::Road, 4, 3, -100, false, true, false, true, road},
        {Campaign::DailyMission, 30, LevelType::Road, 4, 3, -100, false, true, false, true, road},
        {Campaign::DailyMission, 31, LevelType::Stone, 10, 4, -100, false, false, true, true, white},
    };
    for (const Case& c : cases) {
        const Level level = LevelManager::GetLevel(c.level, GameMode::Levels, c.campaign);
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " " << ToString(c.campaign));
        EXPECT_EQ(level.LevelType, c.type);
        EXPECT_EQ(level.HeightVariation, c.heightVariation);
        EXPECT_EQ(level.LocalHeightVariation, c.localHeightVariation);
        // The same for every theme, hence not a column of the table.
        EXPECT_EQ(level.MinHeight, 60);
        EXPECT_EQ(level.AddHeight, 120);
        EXPECT_EQ(level.WaterHeight, c.waterHeight);
        EXPECT_EQ(level.PalmTrees, c.palms);
        EXPECT_EQ(level.Houses, c.houses);
        EXPECT_EQ(level.Trees, c.trees);
        EXPECT_EQ(level.HasBases, c.bases);
        EXPECT_EQ(level.BgColor, c.bg);
    }
    // Ties the decimals above to byte values: 160 / 255 = 0.627451, for example.
    EXPECT_EQ(desert.ToRGBA8(), Color::FromBytes(255, 160, 0, 255).ToRGBA8());
    EXPECT_EQ(sand.ToRGBA8(), Color::FromBytes(255, 238, 184, 255).ToRGBA8());
    EXPECT_EQ(road.ToRGBA8(), Color::FromBytes(255, 195, 255, 190).ToRGBA8());
}

// Level 1 of a campaign is flatter whatever its theme; an Endless level 1 is not.
TEST(LevelManagerTest, FirstLevelHasFlatGround) {
    struct Case {
        GameMode mode;
        Campaign campaign;
        LevelType type;
        int heightVariation;
    };
    // Stone and DesertTown have a variation of 10 on level 4 in the table above. Here the Levels
    // rows drop to 4 and the Endless rows keep 10, so the mode decides and not the theme.
    const std::vector<Case> cases = {
        {GameMode::Levels, Campaign::Easy, LevelType::Stone, 4},
        {GameMode::Levels, Campaign::Normal, LevelType::Stone, 4},
        {GameMode::Levels, Campaign::DesertStrike, LevelType::DesertTown, 4},
        {GameMode::Levels, Campaign::DailyMission, LevelType::Stone, 4},
        {GameMode::Endless, Campaign::Normal, LevelType::Stone, 10},
        {GameMode::Endless, Campaign::DesertStrike, LevelType::DesertTown, 10},
    };
    for (const Case& c : cases) {
        const Level level = LevelManager::GetLevel(1, c.mode, c.campaign);
        SCOPED_TRACE(::testing::Message() << ToString(c.mode) << " " << ToString(c.campaign));
        EXPECT_EQ(level.LevelType, c.type);
        EXPECT_EQ(level.HeightVariation, c.heightVariation);
        // Only the large-scale variation is lowered; the local one keeps its usual 4.
        EXPECT_EQ(level.LocalHeightVariation, 4);
    }
    EXPECT_EQ(LevelManager::GetLevel(1, GameMode::Levels, Campaign::DailyMission).Mode,
              LevelMode::EscortJeep);
}

// Endless levels are hit-and-run in every campaign, boss numbers included, with a cycling length.
TEST(LevelManagerTest, EndlessLengthsCycle) {
    // The length is 5 plus the remainder by six, with 11 for a remainder of zero: 15 leaves 3 and
    // gives 8, while 0 and 30 give 11. The largest int leaves 1 and so gives 6, which also shows
    // that the calculation does not overflow.
    const std::vector<std::pair<int, int>> lengths = {
        {1, 6},
        {2, 7},
        {3, 8},
        {4, 9},
        {5, 10},
        {6, 11},
        {7, 6},
        {10, 9},
        {12, 11},
        {15, 8},
        {30, 11},
        {0, 11},
        {std::numeric_limits<int>::max(), 6},
    };
    for (Campaign campaign :
         {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike, Campaign::DailyMission}) {
        for (auto [number, length] : lengths) {
            const Level level = LevelManager::GetLevel(number, GameMode::Endless, campaign);
            SCOPED_TRACE(::testing::Message() << "level " << number << " " << ToString(campaign));
            EXPECT_EQ(level.Mode, LevelMode::HitAndRun);
            EXPECT_EQ(level.Length, length);
            EXPECT_FALSE(level.BossUpgrade.has_value());
            // The campaign still shapes the terrain in Endless: DesertStrike has no bases, the
            // others do.
            EXPECT_EQ(level.HasBases, campaign != Campaign::DesertStrike);
        }
    }
}

TEST(LevelManagerTest, DailyMissionEscortsTheJeep) {
    // In other campaigns 5, 15 and 30 would be boss levels, and 12 has another goal in Normal and
    // DesertStrike. The daily mission has to override all of that.
    for (int number : {1, 5, 12, 15, 30, 31}) {
        const Level level = LevelManager::GetLevel(number, GameMode::Levels, Campaign::DailyMission);
        SCOPED_TRACE(number);
        EXPECT_EQ(level.Mode, LevelMode::EscortJeep);
        EXPECT_EQ(level.Length, 5);
        EXPECT_FALSE(level.BossUpgrade.has_value());
    }
}

TEST(LevelManagerTest, BossStrength) {
    struct Case {
        int level;
        BossUpgrade boss;
    };
    // Health fits 2 + level / 15, so 30 gives 4, and stops growing at level 700. Fire rate fits 1
    // + level / 20 up to 4, reached at 60. Speed rises above 1 only on multiples of 15: 2.5 at 15,
    // then 4 from 30 on, while 700 stays at 1. Fire speed rises only on multiples of ten: 1.5 at
    // 10 and 2 from 30 on, while 705 stays at 1.
    const std::vector<Case> cases = {
        {5, {1.0f, 2.333333f, 1.25f, 1.0f}},   {10, {1.0f, 2.666667f, 1.5f, 1.5f}},
        {15, {2.5f, 3.0f, 1.75f, 1.0f}},       {30, {4.0f, 4.0f, 2.5f, 2.0f}},
        {60, {4.0f, 6.0f, 4.0f, 2.0f}},        {700, {1.0f, 48.666668f, 4.0f, 2.0f}},
        {705, {4.0f, 48.666668f, 4.0f, 1.0f}}, {1050, {4.0f, 48.666668f, 4.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        for (Campaign campaign : {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike}) {
            const Level level = LevelManager::GetLevel(c.level, GameMode::Levels, campaign);
            SCOPED_TRACE(::testing::Message() << "level " << c.level << " " << ToString(campaign));
            ASSERT_EQ(level.Mode, LevelMode::Boss);
            // Stops the test before an empty optional is dereferenced. The unguarded reads after
            // the loop rely on this too, since 700 and 1050 are both rows of the table.
            ASSERT_TRUE(level.BossUpgrade.has_value());
            EXPECT_FLOAT_EQ(level.BossUpgrade->SpeedIncrease, c.boss.SpeedIncrease);
            EXPECT_FLOAT_EQ(level.BossUpgrade->HealthIncrease, c.boss.HealthIncrease);
            EXPECT_FLOAT_EQ(level.BossUpgrade->FireRate, c.boss.FireRate);
            EXPECT_FLOAT_EQ(level.BossUpgrade->FireSpeedIncrease, c.boss.FireSpeedIncrease);
        }
    }
    // Equal at 700 and 1050, so health is capped and not merely growing slowly.
    EXPECT_EQ(LevelManager::GetLevel(700, GameMode::Levels, Campaign::Normal).BossUpgrade->HealthIncrease,
              LevelManager::GetLevel(1050, GameMode::Levels, Campaign::Normal).BossUpgrade->HealthIncrease);
    EXPECT_FALSE(LevelManager::GetLevel(701, GameMode::Levels, Campaign::Normal).BossUpgrade.has_value());
}

// Numbers no campaign reaches still give a sound record, without overflow.
TEST(LevelManagerTest, ExtremeLevelNumbers) {
    const int maxLevel = std::numeric_limits<int>::max();
    // The largest int is odd and no multiple of five, so it is a plain level; the number below it
    // ends in 6 and gets the length 8 of level 16.
    const Level odd = LevelManager::GetLevel(maxLevel, GameMode::Levels, Campaign::Normal);
    EXPECT_EQ(odd.Mode, LevelMode::HitAndRun);
    EXPECT_EQ(odd.Length, 6);
    const Level even = LevelManager::GetLevel(maxLevel - 1, GameMode::Levels, Campaign::Normal);
    EXPECT_EQ(even.Mode, LevelMode::EliminateEverything);
    EXPECT_EQ(even.Length, 8);
    // Negative numbers fall back to the plain goal, even -5, a multiple of five, and -12, which is
    // even.
    for (int number : {-1, -5, -12}) {
        const Level level = LevelManager::GetLevel(number, GameMode::Levels, Campaign::Normal);
        EXPECT_EQ(level.Mode, LevelMode::HitAndRun) << number;
        EXPECT_EQ(level.Length, 6) << number;
    }
}

TEST(LevelManagerTest, FreshRecordIsEmpty) {
    // Without braces the values come from the defaults of Level itself, not from zero-filling.
    const Level level;
    EXPECT_EQ(level.BgColor, Color(0, 0, 0, 0));
    EXPECT_EQ(level.LevelType, LevelType::Stone);
    EXPECT_EQ(level.Mode, LevelMode::HitAndRun);
    EXPECT_EQ(level.Length, 0);
    EXPECT_EQ(level.WaterHeight, 0);
    EXPECT_FALSE(level.HasBases);
    EXPECT_FALSE(level.BossUpgrade.has_value());
    // An empty BossUpgrade holds zeros, not neutral factors; the boss levels above have at least 1
    // in every field. The extra parentheses keep the macro from splitting its arguments at the
    // commas.
    EXPECT_EQ(BossUpgrade{}, (BossUpgrade{0, 0, 0, 0}));
}

}  // namespace
}  // namespace sortie
