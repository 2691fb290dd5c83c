/*
 * Flies mines through a small level and checks how they bounce, settle, arm and blow up, and what
 * a tank or water changes. A mine goes from Falling to Bouncing to Trap. StepUntil stops on the
 * very step where the state changes, so values can be read before later steps alter them. The
 * launch gives a pointer that is still read after the mine has left play.
 */
#include <gtest/gtest.h>

#include "ProjectileWorld.h"

namespace sortie::projectiles_test {
namespace {

// Steps until the mine reaches `state` (at most `limit` steps); false when it never does.
bool StepUntil(ProjectileWorld& world, const Mine& mine, MineState state, int limit) {
    // The state is tested before each step, so a mine already there takes no step.
    for (int i = 0; i < limit && mine.MineState != state; ++i) world.Step();
    return mine.MineState == state;
}

// The plain mine template has no light, so one is attached here, switched off, to show later that
// the mine itself turned it on.
engine::SceneObject& AddLight(ProjectileWorld& world, Mine& mine) {
    engine::SceneObject& light = world.scene.CreateObject("LightTrap", &mine.Object());
    light.SetActive(false);
    mine.LightTrap = &light;
    return light;
}

TEST(MineTest, FallsBouncesSettlesFlatThenLightsAtSixtyAndGoesOffAtTen) {
    ProjectileWorld world;
    // Read before the blast, because Surface samples the ground at one column and a crater there
    // would change it.
    const float h = world.Surface();
    Mine* mine = world.manager->AddMine({1500.0f, h + 40.0f, 0.0f}, {30.0f, -20.0f, 0.0f}, 0.0f, 4);
    ASSERT_NE(mine, nullptr);
    engine::SceneObject& light = AddLight(world, *mine);
    EXPECT_EQ(mine->Power, 12);
    EXPECT_EQ(mine->MineState, MineState::Falling);
    world.Step(10);
    // It spins at −150 degrees per second while falling.
    EXPECT_NEAR(mine->Tilt(), -1500.0f * kDt, 1e-3f);

    ASSERT_TRUE(StepUntil(world, *mine, MineState::Bouncing, 600));
    EXPECT_FLOAT_EQ(mine->Direction.y, 90.0f);
    EXPECT_LT(mine->BounceRotSpeed, 0.0f);
    ASSERT_TRUE(StepUntil(world, *mine, MineState::Trap, 600));
    EXPECT_FLOAT_EQ(mine->Tilt(), 0.0f);
    // The mine drifted sideways from 1500 as it fell, so the target is placed from where it came
    // to rest.
    const float x = mine->Position().x;

    // A target 50 away lights the warning; the ring windows find it only inside [x+45, x+60].
    Target& tank = world.AddTarget({x + 50.0f, h + 1.0f, 0.0f}, ObjectKind::Tank, 1000.0f, 5);
    world.Step(3);
    EXPECT_TRUE(light.ActiveSelf());
    EXPECT_TRUE(world.InPlay(*mine));
    // Within 10 it goes off with ten times its power and the large crater.
    tank.SetPosition({x - 5.0f, h + 1.0f, 0.0f});
    world.Step(3);
    EXPECT_FALSE(world.InPlay(*mine));
    // Power 12 times ten is 120, which leaves 880.
    EXPECT_FLOAT_EQ(tank.hp, 1000.0f - 120.0f);
    EXPECT_EQ(world.Active(ExplosionType::Mine), 1);
    EXPECT_NEAR(static_cast<int>(h) - world.checker.GetHeight(static_cast<int>(x)), 36, 3);
}

TEST(MineTest, ALandingOnATankBouncesOffItAndKeepsFalling) {
    ProjectileWorld world;
    const float h = world.Surface();
    Target& tank = world.AddTarget({1500.0f, h + 10.0f, 0.0f}, ObjectKind::Tank, 1000.0f, 8);
    Mine* mine = world.manager->AddMine({1500.0f, h + 40.0f, 0.0f}, {0.0f, -30.0f, 0.0f}, 0.0f, 4);
    ASSERT_TRUE(StepUntil(world, *mine, MineState::Bouncing, 600));
    // The tank's centre is at h + 10, so a bounce above that height came from the tank and not the
    // ground.
    EXPECT_GT(mine->Position().y, h + 10.0f);
    ASSERT_TRUE(StepUntil(world, *mine, MineState::Trap, 900));
    EXPECT_LT(mine->Position().y, h + 3.0f);
    EXPECT_FLOAT_EQ(tank.hp, 1000.0f);
}

TEST(MineTest, InWaterItIsGoneWithASmallSplash) {
    ProjectileWorld world;
    const float h = world.Surface();
    world.ground->Level.WaterHeight = static_cast<int>(h) + 50;
    // The mine drops straight to the water at h + 50, and the boat is 4 across and 5 below that
    // point, about 6.4 away.
    Target& boat = world.AddTarget({1504.0f, h + 45.0f, 0.0f});
    Mine* mine = world.manager->AddMine({1500.0f, h + 60.0f, 0.0f}, {0.0f, -30.0f, 0.0f}, 0.0f, 4);
    ASSERT_GT(world.StepUntilGone(*mine, 600), 0);
    EXPECT_EQ(mine->MineState, MineState::Falling);
    EXPECT_EQ(world.Active(ExplosionType::Water), 1);
    EXPECT_EQ(world.Active(ExplosionType::Small), 1);
    // The water blast reaches 5 units only.
    EXPECT_FLOAT_EQ(boat.hp, 1000.0f);
}

}  // namespace
}  // namespace sortie::projectiles_test
