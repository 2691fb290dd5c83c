/*
 * Drops napalm canisters and checks their tumble, blast reach and crater, then checks that a
 * canister reused from the pool carries nothing over from its first flight. The launcher sets the
 * state up, stepping the world moves the canister, and results are read from targets, terrain and
 * the explosion pool.
 */
#include <gtest/gtest.h>

#include "ProjectileWorld.h"

namespace sortie::projectiles_test {
namespace {

TEST(NapalmTest, TumblesDownBurnsSeventyFiveAroundAndCutsFifteen) {
    ProjectileWorld world;
    const float h = world.Surface();
    // The canister falls straight down at 1500, so this target is 60 from the blast and the next
    // one 100, either side of the reach of 75.
    Target& near = world.AddTarget({1560.0f, h + 1.0f, 0.0f});
    Target& far = world.AddTarget({1600.0f, h + 1.0f, 0.0f});
    Napalm* napalm = world.manager->AddNapalm({1500.0f, h + 40.0f, 0.0f}, {0.0f, -50.0f, 0.0f});
    ASSERT_NE(napalm, nullptr);
    EXPECT_EQ(napalm->Power, 10);
    world.Step(30);
    EXPECT_NEAR(napalm->Angle(), -150.0 * 30.0 * kDt, 1e-3);
    ASSERT_GT(world.StepUntilGone(*napalm, 300), 0);
    EXPECT_FLOAT_EQ(near.hp, 950.0f);
    EXPECT_FLOAT_EQ(far.hp, 1000.0f);
    EXPECT_EQ(world.Active(ExplosionType::Napalm), 1);
    EXPECT_NEAR(static_cast<int>(h) - world.checker.GetHeight(1500), 15, 2);
}

TEST(NapalmTest, APooledCanisterStartsItsClockAgainAndSparesTheAircraft) {
    ProjectileWorld world;
    Napalm* first = world.manager->AddNapalm({2000.0f, 600.0f, 0.0f}, {});
    world.Step(400);
    // The clock must be well past zero first, or the reset checked below would prove nothing.
    ASSERT_GT(first->LifeTime(), 1.0f);
    world.manager->RemoveAceObject(*first);
    // Launched right on top of the player, so a canister that could hit the aircraft would go off
    // on the next step.
    Napalm* again = world.manager->AddNapalm(world.player->Position(), {});
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->Power, 10);
    EXPECT_FLOAT_EQ(again->LifeTime(), 0.0f);
    world.Step();
    EXPECT_TRUE(world.InPlay(*again));
}

}  // namespace
}  // namespace sortie::projectiles_test
