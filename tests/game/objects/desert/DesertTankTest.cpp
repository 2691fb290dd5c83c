/*
 * Checks the DesertTank's armour, its hit area and the clearance between that area and its muzzle.
 * Each test starts from a fresh tank at 2000. The pose is set by hand in a fixed order: _direction
 * first, then AdjustRotation to turn the body, then Aim for the barrel, since the muzzle's place
 * depends on all of them.
 */
#include <gtest/gtest.h>

#include "DesertFixtures.h"
#include "game/objects/desert/DesertTank.h"

namespace sortie::desert_test {
namespace {

TEST(DesertTankTest, ArmourAndDamagedSpeed) {
    DesertWorld world;
    DesertTank& tank = *world.Create<DesertTank>(ObjectType::DesertTank, 2000);
    EXPECT_EQ(tank.hp, 60.0f);
    EXPECT_EQ(tank.Points, 100);
    EXPECT_EQ(tank.Speed, 18.0f);
    EXPECT_TRUE(tank.MustBeDestroyed);
    EXPECT_TRUE(tank.flipShapeWithDirection);
    EXPECT_EQ(tank.State, ObjectState::Moving);
    // 29 damage leaves 31 of 60 and full speed; one more reaches 30, and the speed halves at that
    // very value.
    tank.HitByBomb(tank.Position(), 29.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(tank.Speed, 18.0f);
    tank.HitByBomb(tank.Position(), 1.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(tank.Speed, 9.0f) << "at 30 hit points it is badly damaged";
    EXPECT_EQ(tank.State, ObjectState::Moving);
}

TEST(DesertTankTest, HitThroughPointsThatTurnWithTheBody) {
    DesertWorld world;
    DesertTank& tank = *world.Create<DesertTank>(ObjectType::DesertTank, 2000);
    const engine::Vec3 centre = tank.MainShape->WorldPosition();
    EXPECT_TRUE(tank.IsWithinRadius(centre + engine::Vec3{-26, -4, 0}, 2, ObjectKind::Bomb));
    EXPECT_FALSE(tank.IsWithinRadius(centre + engine::Vec3{-28, -4, 0}, 2, ObjectKind::Bomb));
    // Driving right the body is mirrored; the hit area with it.
    tank._direction = 1.0f;
    tank.AdjustRotation();
    EXPECT_TRUE(tank.Mirrored());
    EXPECT_TRUE(tank.IsWithinRadius(centre + engine::Vec3{26, -4, 0}, 2, ObjectKind::Bomb));
    tank.State = ObjectState::Dead;
    EXPECT_FALSE(tank.IsWithinRadius(centre, 2, ObjectKind::Bomb));
}

TEST(DesertTankTest, ItsShellsClearItsOwnHitPointsAtEveryBarrelAngle) {
    DesertWorld world;
    DesertTank& tank = *world.Create<DesertTank>(ObjectType::DesertTank, 2000);
    for (float direction : {-1.0f, 1.0f}) {
        tank._direction = direction;
        tank.AdjustRotation();
        // 37 angles for each of the two directions make 74 poses; a failure message names the
        // angle but not the direction.
        for (float a = -180.0f; a <= 0.0f; a += 5.0f) {
            tank.Aim(a);
            EXPECT_FALSE(tank.IsWithinRadius(tank.FirePos->WorldPosition(), 2, ObjectKind::Shot)) << a;
        }
    }
}

}  // namespace
}  // namespace sortie::desert_test
