/*
 * Checks LevelPlan::Compute, which turns a level, a campaign, a mode and two numbers into optional
 * spawns and a list of base positions. The first test computes each plan twice and compares the
 * results, then looks at the shared GameCore state and at the spacing of the bases. The second
 * varies the run seed and inspects a desert plan. GameCore state is static, so each test resets it
 * at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPlan.h"

namespace sortie {
namespace {

TEST(LevelPlanTest, SameLevelTwiceGivesTheSamePlanAndLeavesTheGameAlone) {
    struct Case {
        int Number;
        Campaign Camp;
        GameMode Mode;
    };
    for (const Case& c :
         {Case{1, Campaign::Normal, GameMode::Levels}, Case{7, Campaign::Normal, GameMode::Levels},
          Case{15, Campaign::Easy, GameMode::Levels}, Case{3, Campaign::DailyMission, GameMode::Levels},
          Case{40, Campaign::Normal, GameMode::Endless}, Case{4, Campaign::DesertStrike, GameMode::Levels}}) {
        GameCore::ResetProcessState();
        // A known seed makes a stray draw visible: it would put the Next() comparison below out of
        // step with a fresh Random(123).
        GameCore::Rand = Random(123);
        const Level level = LevelManager::GetLevel(c.Number, c.Mode, c.Camp);
        const LevelPlan a = LevelPlan::Compute(level, c.Camp, c.Mode, 4242, 9);
        const LevelPlan b = LevelPlan::Compute(level, c.Camp, c.Mode, 4242, 9);
        // ASSERT, because the optional is dereferenced right after.
        ASSERT_TRUE(a.Spawns.has_value()) << c.Number;
        EXPECT_FALSE(a.Spawns->empty()) << c.Number;
        EXPECT_EQ(*a.Spawns, *b.Spawns) << c.Number;
        EXPECT_EQ(a.Bases, b.Bases) << c.Number;
        // The planning used its own copy of the shared generator and mode.
        Random untouched(123);
        EXPECT_EQ(GameCore::Rand.Next(), untouched.Next());
        EXPECT_EQ(GameCore::GameMode, GameMode::Levels);

        EXPECT_EQ(a.Bases.empty(), !level.HasBases) << c.Number;
        // A level has 1024 columns per unit of Length, so at Length 8 a base may lie from 1400 to
        // 7191.
        const int width = level.Length * 1024;
        for (size_t i = 0; i < a.Bases.size(); ++i) {
            EXPECT_GE(a.Bases[i], 1400);
            EXPECT_LT(a.Bases[i], width - 1000);
            for (size_t j = i + 1; j < a.Bases.size(); ++j) EXPECT_GE(std::abs(a.Bases[i] - a.Bases[j]), 300);
        }
    }
    GameCore::ResetProcessState();
}

TEST(LevelPlanTest, RunSeedDecidesTheBasesAndDesertLevelsUseTheDesertPlan) {
    const Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);
    ASSERT_TRUE(level.HasBases);
    // The run seed, 7 or 8, is the one argument that differs.
    EXPECT_NE(LevelPlan::Compute(level, Campaign::Normal, GameMode::Levels, 7, 1).Bases,
              LevelPlan::Compute(level, Campaign::Normal, GameMode::Levels, 8, 1).Bases);

    const Level desert = LevelManager::GetLevel(4, GameMode::Levels, Campaign::DesertStrike);
    const LevelPlan plan = LevelPlan::Compute(desert, Campaign::DesertStrike, GameMode::Levels, 1000004, 1);
    ASSERT_TRUE(plan.Spawns.has_value());
    bool building = false;
    for (const SpawnResult& s : *plan.Spawns) {
        // A gun counts as a building here, so a plan with guns alone would pass.
        building = building || s.ObjectType == ObjectType::House1 || s.ObjectType == ObjectType::House2 ||
                   s.ObjectType == ObjectType::House3 || s.ObjectType == ObjectType::AAGun;
        EXPECT_NE(s.ObjectType, ObjectType::Tank);
    }
    EXPECT_TRUE(building);
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
