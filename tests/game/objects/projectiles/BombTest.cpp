/*
 * Checks the flight of plain bombs and what bombs of three kinds do when they hit. The flight
 * tests compare single frames with hand-worked numbers, first on the free functions in projectile
 * and then on a Bomb in a world. The impact tests release a bomb a short way above ground, water,
 * a tank or the aircraft and compare damage, ground height and explosion type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProjectileWorld.h"
#include "game/objects/projectiles/ProjectileLinks.h"

namespace sortie::projectiles_test {
namespace {

TEST(BombFlightTest, DragGravityAndTiltPerFrame) {
    // GlobalSpeed is shared by the whole process, so the test starts from a reset state and resets
    // it again at the end for the tests that follow.
    GameCore::ResetProcessState();
    GameCore::GlobalSpeed = 1.5f;
    // At 300 steps to the second, drag takes 22.5 / 300 = 0.075 off the horizontal speed and
    // gravity 210 / 300 = 0.7 off the vertical one.
    const float drag = 15.0f * 1.5f * kDt;
    const float fall = 140.0f * 1.5f * kDt;
    struct Case {
        engine::Vec3 Velocity;
        float WantX;
    };
    const Case cases[] = {
        {{100.0f, 0.0f, 0.0f}, 100.0f - drag},
        {{-100.0f, -20.0f, 0.0f}, -100.0f + drag},
        // Drag stops at 0, never past it.
        {{drag / 2.0f, 5.0f, 0.0f}, 0.0f},
        {{-drag / 2.0f, 5.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        engine::Vec3 v = c.Velocity;
        projectile::DragAndGravity(v, kDt);
        EXPECT_FLOAT_EQ(v.x, c.WantX);
        EXPECT_FLOAT_EQ(v.y, c.Velocity.y - fall);
    }
    const float turn = 70.0f * kDt;
    struct Tilt {
        float From, Want;
    };
    // The tilt takes the shorter way to 0: 30 goes down, while 350 and 190 go up toward 360. When
    // less than one turn is left, it lands on 0 rather than swinging past.
    const Tilt tilts[] = {{30.0f, 30.0f - turn},
                          {-30.0f, -30.0f + turn},
                          {350.0f, 350.0f + turn},
                          {turn / 2.0f, 0.0f},
                          {190.0f, 190.0f + turn}};
    for (const Tilt& t : tilts) EXPECT_FLOAT_EQ(projectile::TiltTowardZero(t.From, turn), t.Want) << t.From;
    GameCore::ResetProcessState();
}

TEST(BombFlightTest, APlainBombMovesThenSlowsEachFrame) {
    ProjectileWorld world;
    Bomb* bomb = world.manager->AddBomb({1000.0f, 600.0f, 0.0f}, {120.0f, -10.0f, 0.0f}, 20.0f, 2);
    ASSERT_NE(bomb, nullptr);
    world.Step();
    // The move uses the speed from before the frame, 120 / 300 = 0.4, and drag and gravity change
    // it afterwards. Applying them first would give a slightly different position.
    EXPECT_FLOAT_EQ(bomb->Position().x, 1000.0f + 120.0f * kDt);
    EXPECT_FLOAT_EQ(bomb->Position().y, 600.0f - 10.0f * kDt);
    EXPECT_FLOAT_EQ(bomb->Direction.x, 120.0f - 15.0f * 1.5f * kDt);
    EXPECT_FLOAT_EQ(bomb->Direction.y, -10.0f - 140.0f * 1.5f * kDt);
    EXPECT_FLOAT_EQ(bomb->Tilt(), 20.0f - 70.0f * kDt);
    EXPECT_FLOAT_EQ(bomb->Life, kDt);
}

// Drops the projectile straight down 3 units above the ground at x and steps until it is gone.
template <class T>
void DropOnGround(ProjectileWorld& world, T* bomb) {
    // A failed ASSERT returns from this helper alone, so the calling test goes on to its own
    // checks.
    ASSERT_NE(bomb, nullptr);
    ASSERT_GT(world.StepUntilGone(*bomb, 300), 0);
}

TEST(BombImpactTest, CraterAndBlastSizesByKind) {
    struct Case {
        const char* Name;
        int Level;
        int Crater;
        int Blast;
    };
    // The blast reaches 5 beyond the crater in every row. For the bomb at level 4 the targets
    // stand 20.5 and 22.5 away, one just inside the 21 and one just outside.
    const Case cases[] = {
        {"bomb", 4, 16, 21},
        {"bomb", 0, 10, 15},
        {"guided", 4, 36, 41},
        {"cluster", 2, 13, 18},
    };
    for (const Case& c : cases) {
        ProjectileWorld world;
        const float x = 1500.0f;
        const float h = world.Surface();
        const engine::Vec3 from{x, h + 3.0f, 0.0f};
        Target& inside = world.AddTarget({x + static_cast<float>(c.Blast) - 0.5f, h + 1.0f, 0.0f});
        Target& outside = world.AddTarget({x - static_cast<float>(c.Blast) - 1.5f, h + 1.0f, 0.0f});
        int power = 0;
        const std::string name = c.Name;
        if (name == "bomb") {
            Bomb* b = world.manager->AddBomb(from, {0.0f, -60.0f, 0.0f}, 0.0f, c.Level);
            power = b->Power;
            DropOnGround(world, b);
        } else if (name == "guided") {
            GuidedBomb* b = world.manager->AddGuidedBomb(from, {0.0f, -60.0f, 0.0f}, 0.0f, c.Level, nullptr);
            power = b->Power;
            DropOnGround(world, b);
        } else {
            ClusterBomb* b = world.manager->AddClusterBomb(from, {0.0f, -60.0f, 0.0f}, 0.0f, c.Level);
            b->BombDamageLevel = c.Level;
            power = b->Power;
            DropOnGround(world, b);
        }
        SCOPED_TRACE(name + " level " + std::to_string(c.Level));
        EXPECT_FLOAT_EQ(inside.hp, 1000.0f - static_cast<float>(power));
        EXPECT_FLOAT_EQ(outside.hp, 1000.0f);
        // The crater reaches about its radius below the impact point, and no further sideways.
        const int below = static_cast<int>(h) - world.checker.GetHeight(static_cast<int>(x));
        EXPECT_NEAR(below, c.Crater, 3);
        EXPECT_EQ(world.checker.GetHeight(static_cast<int>(x) + c.Crater + 3), static_cast<int>(h));
        EXPECT_EQ(world.Active(ExplosionType::Dirt), 1);
    }
}

TEST(BombImpactTest, AnObjectHitCutsNoCraterButAGuidedBombAlwaysDoes) {
    for (const bool guided : {false, true}) {
        ProjectileWorld world;
        const float h = world.Surface();
        Target& tank = world.AddTarget({1500.0f, h + 20.0f, 0.0f}, ObjectKind::Tank, 1000.0f, 5);
        const engine::Vec3 from{1500.0f, h + 60.0f, 0.0f};
        // The cast gives both branches the common type AceObject*, which the conditional
        // expression needs.
        AceObject* bomb = guided ? static_cast<AceObject*>(world.manager->AddGuidedBomb(
                                       from, {0.0f, -60.0f, 0.0f}, 0.0f, 4, nullptr))
                                 : world.manager->AddBomb(from, {0.0f, -60.0f, 0.0f}, 0.0f, 4);
        const int power = bomb->Power;
        ASSERT_GT(world.StepUntilGone(*bomb, 300), 0);
        EXPECT_FLOAT_EQ(tank.hp, 1000.0f - static_cast<float>(power)) << guided;
        // The plain bomb blew up in the air: the ground stays whole and throws no dirt.
        const int cut = static_cast<int>(h) - world.checker.GetHeight(1500);
        // At level 4 the guided bomb's crater radius is 36, more than the 20 units between the
        // tank and the ground, so it still cuts into the ground below.
        EXPECT_EQ(cut > 0, guided);
        EXPECT_EQ(world.Active(ExplosionType::Dirt), 0);
        EXPECT_EQ(world.Active(guided ? ExplosionType::Fire : ExplosionType::Normal), 1);
    }
}

TEST(BombImpactTest, TheAircraftIsHitByItsOwnBombOnlyAfterASecond) {
    for (const float age : {0.5f, 1.2f}) {
        ProjectileWorld world;
        const engine::Vec3 at = world.player->Position();
        Bomb* bomb = world.manager->AddBomb(at + engine::Vec3{0.0f, 2.0f, 0.0f}, {}, 0.0f, 4);
        // The age is set by hand and the speed cleared, so the bomb stays about 2 units above the
        // aircraft's position and its age decides the outcome.
        bomb->Life = age;
        bomb->Direction = {};
        world.Step();
        EXPECT_EQ(world.InPlay(*bomb), age < 1.0f) << age;
        EXPECT_EQ(world.Active(ExplosionType::Small), age < 1.0f ? 0 : 1) << age;
    }
}

TEST(BombImpactTest, InWaterABombBlowsUpWithoutACrater) {
    ProjectileWorld world;
    const float h = world.Surface();
    world.ground->Level.WaterHeight = static_cast<int>(h) + 100;
    Target& near = world.AddTarget({1510.0f, h + 95.0f, 0.0f});
    Bomb* bomb = world.manager->AddBomb({1500.0f, h + 130.0f, 0.0f}, {0.0f, -60.0f, 0.0f}, 0.0f, 4);
    ASSERT_GT(world.StepUntilGone(*bomb, 300), 0);
    // It went off near the water's surface, 100 above the ground, and not on the bed. The 50 taken
    // from the target is the power of a level 4 bomb.
    EXPECT_GT(bomb->Position().y, h + 90.0f);
    EXPECT_FLOAT_EQ(near.hp, 1000.0f - 50.0f);
    EXPECT_EQ(world.checker.GetHeight(1500), static_cast<int>(h));
    EXPECT_EQ(world.Active(ExplosionType::Water), 1);
}

}  // namespace
}  // namespace sortie::projectiles_test
