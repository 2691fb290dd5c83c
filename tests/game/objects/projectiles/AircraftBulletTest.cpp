/*
 * Checks how bullets of the gun and the cannon end: by range, on the ground, in water, on a target
 * or on the player. The first two tests run the same steps for AddBullet and Add30mmBullet, and
 * the last sets AddEnemyBullet against the player's own gun. StepUntilGone reports how many steps
 * a bullet lasted, and the count of active explosions by type tells what stopped it.
 */
#include <gtest/gtest.h>

#include "ProjectileWorld.h"

namespace sortie::projectiles_test {
namespace {

TEST(AircraftBulletTest, BulletsAreGoneAfterAThousandTimesGlobalSpeed) {
    for (const bool cannon : {false, true}) {
        ProjectileWorld world;
        // Level flight 450 above the ground, away from everything.
        const engine::Vec3 from{1100.0f, 450.0f, 0.0f};
        AircraftBullet* bullet = cannon ? world.manager->Add30mmBullet(from, 0.0f, 10, world.player)
                                        : world.manager->AddBullet(from, 0.0f, 10, world.player);
        ASSERT_NE(bullet, nullptr);
        const int steps = world.StepUntilGone(*bullet, 1000);
        ASSERT_GT(steps, 0);
        // 1500 units at the usual speed factor; the gun checks its range on every third frame.
        const float perStep = bullet->Speed * kDt;
        // This is the distance covered before the last step. The cannon's must not exceed 1500
        // yet; the gun's may, by up to three steps, because its check can come that late.
        const float before = perStep * static_cast<float>(steps - 1);
        EXPECT_LE(before, 1500.0f + (cannon ? 0.0f : 3.0f * perStep)) << cannon;
        EXPECT_GT(bullet->DistanceTraveled, 1500.0f) << cannon;
    }
}

TEST(AircraftBulletTest, HitsTakeThePowerOffTheTargetAndGroundAndWaterStopThem) {
    struct Case {
        bool Cannon;
        bool Water;
        ExplosionType Want;
    };
    const Case cases[] = {
        {false, false, ExplosionType::SmallDirt},
        {true, false, ExplosionType::MM30},
        {false, true, ExplosionType::Water},
        {true, true, ExplosionType::Water},
    };
    for (const Case& c : cases) {
        ProjectileWorld world;
        const float h = world.Surface();
        // Water 30 above the ground lies halfway down the 60-unit drop, so the bullet meets it
        // first and both kinds give the same splash.
        if (c.Water)
            world.ground->Level.WaterHeight = static_cast<int>(h) + 30;
        // Down at 45 degrees onto the ground (or the water above it).
        const engine::Vec3 from{1300.0f, h + 60.0f, 0.0f};
        AircraftBullet* bullet = c.Cannon ? world.manager->Add30mmBullet(from, -45.0f, 10, world.player)
                                          : world.manager->AddBullet(from, -45.0f, 10, world.player);
        ASSERT_GT(world.StepUntilGone(*bullet, 300), 0);
        EXPECT_EQ(world.Active(c.Want), 1) << c.Cannon << c.Water;
    }
    for (const bool cannon : {false, true}) {
        ProjectileWorld world;
        // The target is 100 ahead at the same height, so level flight hits it once: 100 - 25
        // leaves 75.
        Target& tank = world.AddTarget({1400.0f, 450.0f, 0.0f}, ObjectKind::Truck, 100.0f, 10);
        AircraftBullet* bullet =
            cannon ? world.manager->Add30mmBullet({1300.0f, 450.0f, 0.0f}, 0.0f, 25, world.player)
                   : world.manager->AddBullet({1300.0f, 450.0f, 0.0f}, 0.0f, 25, world.player);
        ASSERT_GT(world.StepUntilGone(*bullet, 300), 0);
        EXPECT_FLOAT_EQ(tank.hp, 75.0f);
        EXPECT_EQ(world.Active(ExplosionType::Small), 1);
    }
}

TEST(AircraftBulletTest, AnEnemyBulletHitsThePlayerTheirOwnNeverDo) {
    for (const bool enemy : {false, true}) {
        ProjectileWorld world;
        Target& fighter = world.AddTarget({3000.0f, 400.0f, 0.0f}, ObjectKind::EnemyFighter);
        // Starting one unit left of the player and flying right, the bullet is on the aircraft at
        // once, so three steps are enough to tell. The fighter at 3000 only serves as the shooter.
        const engine::Vec3 at = world.player->Position() - engine::Vec3{1.0f, 0.0f, 0.0f};
        AircraftBullet* bullet = enemy ? world.manager->AddEnemyBullet(at, 0.0f, &fighter, 1.0f)
                                       : world.manager->AddBullet(at, 0.0f, 10, world.player);
        ASSERT_NE(bullet, nullptr);
        world.Step(3);
        EXPECT_EQ(world.InPlay(*bullet), !enemy);
        EXPECT_EQ(world.Active(ExplosionType::Small), enemy ? 1 : 0);
    }
}

}  // namespace
}  // namespace sortie::projectiles_test
