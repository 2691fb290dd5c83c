/*
 * Checks the machine gunner first as plain angle arithmetic, then as an object stepped through a
 * flat world. The fixture spawns the gun at x 1500 facing left, so a test chooses between firing
 * and silence by where it puts the player. Spawning comes first, then the player's position and
 * heading, then the steps, because the gun reads the player while the world steps. Shots are read
 * back from the object manager's list, and a killed gun is followed to the soldier it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InfantryWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/infantry/MachineGunner.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie::infantry_test {
namespace {

constexpr float kRad2Deg = 57.29578f;

// Angles are in degrees with 0 level to the left and negative values turning upwards, so -90 is
// overhead and -180 is behind. Going on round, targets below ahead come out near -360 rather than
// as small positive numbers.
TEST(MachineGunnerAimTest, FrontArcAndGunLimits) {
    struct Case {
        engine::Vec3 Target;  // from the muzzle
        float Angle;
        bool InFront;
        float Clamped;
    };
    // atan2 gives about -153.4 here, and taking 180 off leaves -333.4, which is 26.6 degrees below
    // level. That is inside the 35 degree dip (-325), so clamping leaves it alone.
    const float below = std::atan2(-50.0f, -100.0f) * kRad2Deg - 180.0f;
    for (const Case& c : {
             Case{{-100, 0, 0}, 0.0f, true, 0.0f},           // level ahead
             Case{{-100, 36.4f, 0}, -20.0f, true, -20.0f},   // low ahead
             Case{{-100, 100, 0}, -45.0f, true, -40.0f},     // the gun goes no higher than 40°
             Case{{-36.4f, 100, 0}, -70.0f, true, -40.0f},   // 70° up is the edge of the arc
             Case{{0, 100, 0}, -90.0f, false, -40.0f},       // overhead
             Case{{100, 100, 0}, -135.0f, false, -40.0f},    // behind and above
             Case{{100, 0, 0}, -180.0f, false, -325.0f},     // behind
             Case{{-100, -50, 0}, below, true, below},       // below ahead, within 35°
             Case{{-100, -100, 0}, -315.0f, true, -325.0f},  // lower: the gun dips 35° at most
         }) {
        const float a = MachineGunner::AimAngleTo({}, c.Target);
        EXPECT_NEAR(a, c.Angle, 0.05f) << c.Target.x << "," << c.Target.y;
        EXPECT_EQ(MachineGunner::InFront(a), c.InFront) << a;
        EXPECT_NEAR(MachineGunner::ClampAim(a), c.Clamped, 0.05f) << a;
    }
    // The x of the direction is negated below because 0 degrees points left: an aim of -40 must
    // come out 40 degrees above the left horizon.
    EXPECT_NEAR(MachineGunner::ShotDirection(0.0f).x, -1.0f, 1e-6f);
    const engine::Vec3 up = MachineGunner::ShotDirection(-40.0f);
    EXPECT_NEAR(std::atan2(up.y, -up.x) * kRad2Deg, 40.0f, 1e-3f);
    for (const auto& [timer, frame] :
         {std::pair{1.0f, 0}, {0.76f, 0}, {0.6f, 1}, {0.3f, 2}, {0.25f, 3}, {0.0f, 3}})
        EXPECT_EQ(MachineGunner::AmmoFrameFor(timer), frame) << timer;
}

class GunnerTest : public ::testing::Test {
protected:
    MachineGunner& Gunner() {
        MachineGunner& g = world.Spawn<MachineGunner>(ObjectType::MachineGunner, 1500);
        return g;
    }
    // Counts the shots listed after the steps, not those fired during them, so successive calls
    // give a running total.
    size_t ShotsAfter(int steps) {
        world.Step(steps);
        return world.All<Shot>().size();
    }
    InfantryWorld world;
};

// The speed is set before the spawn because the fire time is worked out from it there: 0.7 / 1.4 =
// 0.5 s.
TEST_F(GunnerTest, StartsManningItsGunFacingLeft) {
    GameCore::GlobalSpeed = 1.4f;
    MachineGunner& g = Gunner();
    EXPECT_EQ(g.hp, 10.0f);
    EXPECT_EQ(g.Points, 100);
    EXPECT_TRUE(g.MustBeDestroyed);
    EXPECT_FLOAT_EQ(g.FireTime, 0.5f);
    EXPECT_EQ(g.State, ObjectState::Moving);
    EXPECT_EQ(g._state, MachineGunner::SoldierState::Moving);
    EXPECT_NEAR(g.Object().LocalEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(g.IsWithinRadius(g.Position() + engine::Vec3{0.0f, 21.0f, 0.0f}, 2, ObjectKind::Bomb));
    EXPECT_FALSE(g.IsWithinRadius(g.Position() + engine::Vec3{0.0f, 23.0f, 0.0f}, 2, ObjectKind::Bomb));
}

// The player flies right at heading 1, which leads the aim by 150 units: from x 1200 to 1350,
// still left of the gun.
TEST_F(GunnerTest, FiresAtTheLedPlayerEveryFireTimeWhileInFrontAndInRange) {
    MachineGunner& g = Gunner();
    world.MovePlayer({1200.0f, world.Surface() + 120.0f, 0.0f});
    world.player->Direction = {1.0f, 0.0f, 0.0f};
    EXPECT_EQ(ShotsAfter(1), 1u) << "the first shot at once";
    Shot* shot = world.All<Shot>().front();
    const engine::Vec3 muzzle = g.FirePos->WorldPosition();
    const engine::Vec3 aim = world.player->Position() + engine::Vec3{150.0f, 0.0f, 0.0f};
    const float a = MachineGunner::AimAngleTo(muzzle, aim);
    ASSERT_TRUE(MachineGunner::InFront(a));
    // The gun measured from where its muzzle was before it turned: within a few degrees.
    EXPECT_NEAR(g._aimAngle, MachineGunner::ClampAim(a), 3.0f);
    const engine::Vec3 expected =
        MachineGunner::ShotDirection(g._aimAngle) * static_cast<float>(g.FireSpeed() / 2);
    EXPECT_NEAR((shot->Direction - expected).Length(), 0.0f, 1e-3f);
    EXPECT_EQ(shot->Owner, &g);
    EXPECT_EQ(shot->Power, 10);
    // FireTime = 0.7 / 1.5 s: 140 frames apart.
    EXPECT_EQ(ShotsAfter(135), 1u);
    // The first shot falls on step 1 and the next ones near steps 141 and 281. The counts are
    // taken at steps 136, 146 and 286, just either side of those.
    EXPECT_EQ(ShotsAfter(10), 2u);
    EXPECT_EQ(ShotsAfter(140), 3u);
}

TEST_F(GunnerTest, HoldsFireAtAPlayerBehindOrOutOfRange) {
    struct Case {
        const char* Name;
        float Dx;
    };
    for (const Case& c : {Case{"behind", 300.0f}, Case{"beyond 700 units", -720.0f}}) {
        SCOPED_TRACE(c.Name);
        InfantryWorld w;
        MachineGunner& g = w.Spawn<MachineGunner>(ObjectType::MachineGunner, 1500);
        w.MovePlayer({1500.0f + c.Dx, w.Surface() + 120.0f, 0.0f});
        // With no heading there is no lead, so the position alone decides. The 400 steps cover
        // more than two fire intervals.
        w.player->Direction = {};
        w.Step(400);
        EXPECT_FALSE(g._readyToFire);
        EXPECT_TRUE(w.All<Shot>().empty());
        EXPECT_EQ(g._currentAmmoImage, -1) << "the belt only runs while ready";
    }
}

TEST_F(GunnerTest, DiesAndThrowsItsCrewOff) {
    MachineGunner& g = Gunner();
    const engine::Vec3 at = g.Position();
    // The blast is 20 units to the left, so the crew is thrown 20 to the right and 100 - 20 = 80
    // up.
    g.HitByBomb(at - engine::Vec3{20.0f, 0.0f, 0.0f}, 50.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(g.State, ObjectState::Dead);
    EXPECT_EQ(g._state, MachineGunner::SoldierState::Dying);
    EXPECT_NEAR(g.Position().y, at.y + 2.0f, 1e-4f);
    EXPECT_FALSE(g.Barrel->ActiveSelf());
    EXPECT_FALSE(g.AmmoSprite->Object().ActiveSelf());
    EXPECT_FALSE(g.IsWithinRadius(g.Position(), 2, ObjectKind::Bomb));
    const std::vector<Soldier*> crew = world.All<Soldier>();
    ASSERT_EQ(crew.size(), 1u);
    EXPECT_EQ(crew[0]->_state, SoldierState::Dying);
    EXPECT_EQ(crew[0]->FallDirection, (engine::Vec3{20.0f, 80.0f, 0.0f})) << "thrown by the same blast";
    world.Step(300);
    EXPECT_TRUE(world.All<Shot>().empty()) << "a dead gun is silent";
}

}  // namespace
}  // namespace sortie::infantry_test
