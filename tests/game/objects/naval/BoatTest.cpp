/*
 * Checks what a Boat starts with and how it aims, sails, fires and dies, building a fresh world
 * for each case. Awake brings the boat under way with the player 300 to its left and leaves 100 on
 * its reload timer, so a test that wants a shot sets the timer itself right before stepping. Time
 * moves through Steps, 300 to the second, and the tests then read the boat's own fields or the
 * shots and wrecks listed in the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavalFixtures.h"
#include "game/core/GameCore.h"
#include "game/objects/WreckPart.h"
#include "game/objects/naval/Boat.h"

namespace sortie::naval_test {
namespace {

constexpr float kDt = AceObject::kDeltaTime;

TEST(BoatInitTest, ValuesByModeAndLevel) {
    ExpectVesselInit<BoatWorld>({{GameMode::Levels, 0, 30.0f, 0.4f},
                                 {GameMode::Levels, 45, 34.0f, 0.4f},
                                 {GameMode::Endless, 3, 30.0f, 0.5f * 0.512f}},
                                150, 70.0f, 1e-6f, 32.0f,
                                [](const Boat& boat) { EXPECT_EQ(boat._direction, -1); });
}

// Angles are measured from the bow: 0 is level ahead, -90 straight up, beyond that is behind, and
// a positive angle lies below. Both ends, 0 and -90, still count as ready. Sailing right mirrors
// the scale, so {100, 100} gives -135 heading left but -45 heading right.
TEST(BoatTest, ReadyOnlyWithThePlayerInFrontAndAbove) {
    struct Case {
        engine::Vec3 Lead;  // from the boat
        int Direction;
        float Angle;
        bool Ready;
    };
    for (const Case& c : {Case{{-100, 100, 0}, -1, -45.0f, true}, Case{{-100, 0, 0}, -1, 0.0f, true},
                          Case{{0, 100, 0}, -1, -90.0f, true}, Case{{100, 100, 0}, -1, -135.0f, false},
                          Case{{-100, -10, 0}, -1, 5.71f, false}, Case{{100, 100, 0}, 1, -45.0f, true},
                          Case{{-100, 100, 0}, 1, -135.0f, false}, Case{{100, -10, 0}, 1, 5.71f, false}}) {
        const float a = Boat::AimAngle({500, 120, 0}, engine::Vec3{500, 120, 0} + c.Lead, c.Direction);
        EXPECT_NEAR(a, c.Angle, 0.01f) << c.Lead.x << ", " << c.Lead.y << " sailing " << c.Direction;

        BoatWorld world;
        Boat& boat = world.Awake(3000);
        if (c.Direction > 0)
            boat.FlipDirection();
        world.player->AirSpeed = 0.0f;
        // This first call aims at the player where Awake left it, so the second one has to replace
        // a readiness that is already set.
        boat.AimForPlayer(*world.player);
        world.MovePlayer(boat.Position() + c.Lead);
        boat.AimForPlayer(*world.player);
        EXPECT_EQ(boat._readyToFire, c.Ready);
        // The barrel keeps to this range even when the wanted angle, such as -135, lies outside
        // it.
        EXPECT_GE(boat._aimAngle, -90.0f);
        EXPECT_LE(boat._aimAngle, 0.0f);
    }
}

TEST(BoatTest, BarrelTurnsAtMost100DegreesPerSecond) {
    BoatWorld world;
    Boat& boat = world.Awake(3000);
    world.player->AirSpeed = 0.0f;
    boat._aimAngle = 0.0f;
    world.MovePlayer(boat.Position() + engine::Vec3(0, 300, 0));
    // 150 steps are half a second, which gives 50 degrees. Meanwhile the boat sails left from
    // under the player, so the wanted angle passes -90 and the barrel ends exactly on its limit.
    world.Steps(150);
    EXPECT_NEAR(boat._aimAngle, -50.0f, 0.1f);
    EXPECT_NEAR(boat.Barrel->LocalEulerAngles().z, 360.0f - 50.0f, 0.1f);
    world.Steps(150);
    EXPECT_EQ(boat._aimAngle, -90.0f);
}

TEST(BoatTest, TurnsAtTheShoreOfAWideStretch) {
    BoatWorld world(SeaBetween(1000, 3000));
    Boat& boat = world.Awake(1200);
    const float start = boat.Position().x;
    world.Steps(60);
    EXPECT_NEAR(boat.Position().x, start - 14.0f, 0.05f) << "70 units per second";
    // Three more seconds at 70 make 210 units; without a turn the boat would be near 976, past the
    // shore at 1000.
    world.Steps(300 * 3);
    EXPECT_EQ(boat._direction, 1);
    EXPECT_FALSE(boat._stopped);
    EXPECT_GT(boat.Position().x, 1100.0f) << "back out to sea";
    // The hull, drawn facing left, is mirrored to face right.
    EXPECT_NEAR(boat.MainShape->LocalRotation.Rotate({1, 0, 0}).x, -1.0f, 1e-5f);
    boat.FlipDirection();
    EXPECT_NEAR(boat.MainShape->LocalRotation.Rotate({1, 0, 0}).x, 1.0f, 1e-5f);
}

TEST(BoatTest, StopsForGoodInANarrowInlet) {
    // Land ahead and land again within 200 behind.
    BoatWorld world(SeaBetween(1000, 1150));
    Boat& boat = world.Awake(1100);
    world.Steps(300 * 2);
    EXPECT_TRUE(boat._stopped);
    EXPECT_EQ(boat._direction, -1);
    const float stopped = boat.Position().x;
    EXPECT_LT(stopped, 1060.0f);
    world.Steps(300 * 5);
    EXPECT_EQ(boat.Position().x, stopped);
}

TEST(BoatTest, FiresQuickSingleShotsForward) {
    struct Case {
        bool Stopped;
        float Drift;
    };
    // The drift is a tenth of the boat's speed, 70 / 10 to the left, and nothing when stopped. At
    // -45 degrees the x part is about -26.2, or -33.2 with the drift.
    for (const Case& c : {Case{false, -7.0f}, Case{true, 0.0f}}) {
        BoatWorld world;
        GameCore::GlobalSpeed = 1.5f;
        Boat& boat = world.Awake(3000);
        boat._stopped = c.Stopped;
        world.player->AirSpeed = 0.0f;
        world.MovePlayer(boat.Position() + engine::Vec3(-300, 300, 0));
        boat._aimAngle = -45.0f;
        // With half a step left, the timer runs out within the single step below.
        boat.ReloadTimer = kDt / 2;
        world.Steps(1);
        const auto shots = world.Shots();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->Power, 10);
        EXPECT_EQ(shots[0]->Owner, &boat);
        EXPECT_EQ(boat.ReloadTimer, boat.ReloadTime);
        // Up and ahead to the left at 75 / 2 = 37, plus part of the boat's own motion.
        const engine::Vec3 dir = Boat::ShotDirection(boat._aimAngle, -1);
        EXPECT_LT(dir.x, 0.0f);
        EXPECT_GT(dir.y, 0.0f);
        EXPECT_NEAR(shots[0]->Direction.x, dir.x * 37.0f + c.Drift, 1e-3f);
        EXPECT_NEAR(shots[0]->Direction.y, dir.y * 37.0f, 1e-3f);
        EXPECT_NEAR(shots[0]->Position().x, boat.FirePos->WorldPosition().x, 1e-3f);
    }
    EXPECT_NEAR(Boat::ShotDirection(-45.0f, 1).x, std::sqrt(0.5f), 1e-5f) << "sailing right it fires right";
}

TEST(BoatTest, HoldsFireBehindItAndWhileCloaked) {
    // Each pass leaves one reason to hold fire: uncloaked, the player is behind the boat; cloaked,
    // it is ahead, where the boat would otherwise shoot.
    for (bool cloak : {false, true}) {
        BoatWorld world;
        Boat& boat = world.Awake(3000);
        world.player->AirSpeed = 0.0f;
        world.MovePlayer(boat.Position() + engine::Vec3(cloak ? -300.0f : 300.0f, 300, 0));
        if (cloak)
            world.Cloak();
        boat.ReloadTimer = kDt / 2;
        world.Steps(1);
        EXPECT_TRUE(world.Shots().empty());
        EXPECT_EQ(boat.ReloadTimer, boat.ReloadTime);
    }
}

TEST(BoatTest, DiesIntoOneSinkingWreck) {
    BoatWorld world;
    Boat& boat = world.Awake(3000);
    const engine::Vec3 at = boat.Position();
    boat.Die(at, ObjectKind::Bomb);
    EXPECT_EQ(boat.State, ObjectState::Dead);
    EXPECT_FALSE(world.Registered(boat));
    const auto wrecks = world.AllOf<WreckPart>();
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->TargetRot, -10);
    EXPECT_EQ(wrecks[0]->Position(), at + engine::Vec3(0, -5, 0));
    // A dead boat can't be hit, even at the very point where it stood.
    EXPECT_FALSE(boat.IsWithinRadius(at, 10, ObjectKind::Bomb));
}

}  // namespace
}  // namespace sortie::naval_test
