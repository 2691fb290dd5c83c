/*
 * Covers two ways an ABomb ends: bursting in the air once its time is up, or blowing up on contact
 * before that. Each test drops one bomb near targets of 1000 hit points, steps the world until the
 * bomb leaves play, and then compares damage and explosion type.
 */
#include <gtest/gtest.h>

#include "ProjectileWorld.h"

namespace sortie::projectiles_test {
namespace {

TEST(ABombTest, ParachuteCapsTheFallAndItBurstsInTheAirAfterThreeSeconds) {
    ProjectileWorld world;
    const float h = world.Surface();
    // The bomb drifts right at no more than 80, so at most 240 units in three seconds. That keeps
    // the first target within 400 sideways and the last at least 460 away; the boss, well inside,
    // takes a third of the power.
    Target& far = world.AddTarget({1900.0f, h + 1.0f, 0.0f});
    Target& boss = world.AddTarget({1400.0f, h + 1.0f, 0.0f});
    boss.IsBoss = true;
    Target& beyond = world.AddTarget({2200.0f, h + 1.0f, 0.0f});
    ABomb* bomb = world.manager->AddABomb({1500.0f, 600.0f, 0.0f}, {80.0f, -120.0f, 0.0f}, 0.0f, 3);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Power, 300);
    float lowestAfterOpening = 0.0f;
    int steps = 0;
    while (world.InPlay(*bomb) && steps < 2000) {
        world.Step();
        ++steps;
        // The extra step lets the open parachute act before its limit of 50 is checked.
        if (bomb->Life > ABomb::kParachuteOpens + kDt)
            lowestAfterOpening = std::min(lowestAfterOpening, bomb->Direction.y);
    }
    // Three seconds at 300 steps per second: gone on the first step past 3 s.
    EXPECT_EQ(steps, 901);
    EXPECT_GE(lowestAfterOpening, -50.0f);
    EXPECT_GT(bomb->Position().y, h + 100.0f);
    EXPECT_EQ(world.Active(ExplosionType::Nuke), 1);
    EXPECT_FLOAT_EQ(far.hp, 1000.0f - 300.0f);
    EXPECT_FLOAT_EQ(boss.hp, 1000.0f - 100.0f);
    EXPECT_FLOAT_EQ(beyond.hp, 1000.0f);
    EXPECT_TRUE(GameCore::_screenShakerContoller.Active);
}

TEST(ABombTest, StrikingFirstItBlowsUpLikeABombOfPowerThreeHundred) {
    ProjectileWorld world;
    const float h = world.Surface();
    Target& tank = world.AddTarget({1510.0f, h + 1.0f, 0.0f});
    ABomb* bomb = world.manager->AddABomb({1500.0f, h + 20.0f, 0.0f}, {0.0f, -100.0f, 0.0f}, 0.0f, 4);
    // From 20 up at 100 per second it lands in about 0.2 seconds, long before the three-second
    // burst.
    ASSERT_GT(world.StepUntilGone(*bomb, 300), 0);
    EXPECT_LT(bomb->Life, 1.0f);
    EXPECT_FLOAT_EQ(tank.hp, 700.0f);
    EXPECT_EQ(world.Active(ExplosionType::Nuke), 0);
    EXPECT_EQ(world.Active(ExplosionType::Normal), 1);
    EXPECT_LT(world.checker.GetHeight(1500), static_cast<int>(h));
}

}  // namespace
}  // namespace sortie::projectiles_test
