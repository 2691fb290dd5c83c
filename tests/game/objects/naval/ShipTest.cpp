/*
 * Steps a ship through a small sea world and compares its state, aim, shots and wreckage with
 * values worked out by hand. A spawned ship lies parked until the player comes near, while Awake
 * gives a test one that already sails and aims. Steps then moves the world on by fixed frames, 300
 * to the second. Tests that need a shot in a known frame first set the reload timer to half a
 * frame, so that a single step runs it out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavalFixtures.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/WreckPart.h"
#include "game/objects/naval/Ship.h"

namespace sortie::naval_test {
namespace {

constexpr float kDt = AceObject::kDeltaTime;

TEST(ShipInitTest, ValuesByModeAndLevel) {
    // The last number of each row shrinks by a fifth per Endless level: 0.512 is 0.8 cubed, so
    // level 3 gives 2.56. The same rule at level 40 gives 5 × 0.8^40, about 0.0007, which is the
    // reload the floor test below starts from.
    ExpectVesselInit<ShipWorld>({{GameMode::Levels, 0, 60.0f, 4.0f},
                                 {GameMode::Levels, 45, 82.0f, 4.0f},
                                 {GameMode::Endless, 3, 61.0f, 5.0f * 0.512f}},
                                250, 15.0f, 1e-5f, 62.0f);
}

TEST(ShipTest, WakesWhenThePlayerComesWithin500) {
    ShipWorld world;
    Ship& ship = world.Spawn(3000);
    // Exactly 500 away along x still leaves the ship parked, and 499 wakes it. Height does not
    // count: at 499 across and 280 above the ship the straight distance is about 572.
    world.MovePlayer({3500, 400, 0});
    world.Steps(5);
    EXPECT_EQ(ship.State, ObjectState::Inactive);
    EXPECT_EQ(ship.Position().x, 3000.0f) << "a parked ship does not sail";
    world.MovePlayer({2501, 400, 0});
    world.Steps(1);
    EXPECT_EQ(ship.State, ObjectState::Moving);
    EXPECT_EQ(ship.Position().x, 3000.0f) << "waking takes the whole frame";
}

TEST(ShipTest, CannonStaysWithinItsLimits) {
    struct Case {
        engine::Vec3 Lead;  // from the ship
        float Expect;
    };
    // The raw angle is atan2(y, x) in degrees, held between 60 and 160. A lead of (300, 300) gives
    // 45 and is raised to 60, while (-400, 10) gives about 178.6 and is cut to 160.
    for (const Case& c : {Case{{0, 300, 0}, 90.0f}, Case{{-300, 300, 0}, 135.0f}, Case{{300, 300, 0}, 60.0f},
                          Case{{400, 10, 0}, 60.0f}, Case{{-400, 10, 0}, 160.0f}, Case{{100, -300, 0}, 60.0f},
                          // Below and behind is −173 degrees: clamped up to the lower limit.
                          Case{{-400, -50, 0}, 60.0f}}) {
        EXPECT_NEAR(Ship::AimAngle({1000, 120, 0}, engine::Vec3{1000, 120, 0} + c.Lead), c.Expect, 1e-3f)
            << c.Lead.x << ", " << c.Lead.y;
    }

    ShipWorld world;
    Ship& ship = world.Awake(3000);
    // The player flying right at its air speed leads the aim one second ahead.
    world.player->Direction = {1, 0, 0};
    world.player->AirSpeed = 100.0f;
    world.player->AirCraft.Speed = 1.0f;
    world.MovePlayer({2900, 400, 0});
    const float speed = world.player->GetSpeed();
    ASSERT_GT(speed, 0.0f);
    world.Steps(1);
    // Aimed from where it was before this frame's move.
    const float from = ship.Position().x + 15.0f * kDt;
    // The ship sits at height 120, so a player at 400 is 280 above it. The sideways part is the
    // player's x plus one second of its speed, less the ship's x. At a speed of 100 that is about
    // 0, an aim of nearly 90 degrees.
    const float a = std::atan2(280.0f, 2900.0f + speed - from) * 57.29578f;
    // An aim held at the lower limit would look the same with or without the lead, so the expected
    // angle has to lie above 60 for the checks below to mean anything.
    ASSERT_GT(a, 60.0f);
    EXPECT_NEAR(ship._aimDir.x, std::cos(a / 57.29578f), 1e-3f);
    EXPECT_NEAR(ship._aimDir.y, std::sin(a / 57.29578f), 1e-3f);
    // The barrel points straight up at rotation 0, hence the 90 taken off. DeltaAngle compares
    // across the wrap, so -10 and 350 count as equal.
    EXPECT_NEAR(DeltaAngle(ship.Cannon->LocalEulerAngles().z, a - 90.0f), 0.0f, 1e-2f);
}

TEST(ShipTest, FiresTwinShellsAtTheAimWhenThePlayerIsInRange) {
    ShipWorld world;
    GameCore::GlobalSpeed = 1.5f;
    Ship& ship = world.Awake(3000);
    world.MovePlayer({3000, 700, 0});
    world.player->AirSpeed = 0.0f;
    // Half a frame is left on the timer, so it runs out within the single step that follows.
    ship.ReloadTimer = kDt / 2;
    world.Steps(1);
    const auto shots = world.Shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(ship.ReloadTimer, ship.ReloadTime);
    ASSERT_EQ(ship.FirePos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(shots[i]->Power, 60);
        EXPECT_EQ(shots[i]->Owner, &ship);
        // Straight up at 75, so its shells fly at 3 × 75 = 225 units per second.
        EXPECT_NEAR(shots[i]->Direction.x, 0.0f, 1e-3f);
        EXPECT_NEAR(shots[i]->Direction.y, 75.0f, 1e-3f);
    }
    EXPECT_NE(shots[0]->Position().x, shots[1]->Position().x) << "one shell from each muzzle";
}

// At Endless 40 the reload would be 0.7 ms: each of its two guns fires 60 shells a second.
TEST(ShipTest, AReloadBelowTheFloorFiresSixtyTimesASecond) {
    ShipWorld world;
    // The mode has to be set before the spawn, because the reload depends on both mode and level.
    GameCore::GameMode = GameMode::Endless;
    Ship& ship = world.Spawn(3000, 40);
    world.MovePlayer({3000, 700, 0});
    world.player->AirSpeed = 0.0f;
    world.Steps(1);
    ASSERT_EQ(ship.State, ObjectState::Moving);
    EXPECT_EQ(ship.ReloadTime, AceObject::kMinReload);
    const size_t before = world.Shots().size();
    world.Steps(engine::FrameClock::kStepsPerSecond);
    EXPECT_EQ(world.Shots().size() - before, 2u * 60u);
}

TEST(ShipTest, HoldsFireOutOfRangeCloakedOrOverADeadPlayer) {
    enum class Why { Range, Cloak, Dead };
    for (Why why : {Why::Range, Why::Cloak, Why::Dead}) {
        ShipWorld world;
        Ship& ship = world.Awake(3000);
        // At 1200 the player is 1080 above the ship and out of range; at 700, as in the firing
        // test, it is 580 above and gets shot at.
        if (why == Why::Range)
            world.MovePlayer({3000, 1200, 0});
        if (why == Why::Cloak)
            world.Cloak();
        if (why == Why::Dead)
            world.player->PlayerState = PlayerState::Dead;
        ship.ReloadTimer = kDt / 2;
        world.Steps(1);
        EXPECT_TRUE(world.Shots().empty()) << static_cast<int>(why);
        EXPECT_EQ(ship.ReloadTimer, ship.ReloadTime) << "the timer restarts all the same";
    }
}

TEST(ShipTest, SailsLeftUntilItsBowReachesLandAndThenStays) {
    // Sea from 1000: the ship stops where the ground 60 to its left stands above the water.
    ShipWorld world(SeaBetween(1000, 7000));
    Ship& ship = world.Awake(1100);
    const float start = ship.Position().x;
    world.Steps(300);
    EXPECT_NEAR(ship.Position().x, start - 15.0f, 0.05f) << "15 units per second";
    // Four more seconds would carry the ship another 60 units, to about 1025, if nothing stopped
    // it. With the bow 60 ahead and land ending at 1000 it has to halt near 1060.
    world.Steps(300 * 4);
    const float stopped = ship.Position().x;
    EXPECT_LT(stopped, 1061.0f);
    EXPECT_GE(stopped, 1059.0f);
    world.MovePlayer({stopped, 600, 0});
    ship.ReloadTimer = kDt / 2;
    world.Steps(600);
    EXPECT_EQ(ship.Position().x, stopped) << "it never turns back";
    EXPECT_FALSE(world.Shots().empty()) << "and keeps firing";
}

TEST(ShipTest, DiesInTwoSinkingHalves) {
    ShipWorld world;
    Ship& ship = world.Awake(3000);
    const engine::Vec3 at = ship.Position();
    ship.Die(at, ObjectKind::Bomb);
    EXPECT_EQ(ship.State, ObjectState::Dead);
    EXPECT_FALSE(world.Registered(ship));
    const auto halves = world.AllOf<WreckPart>();
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0]->TargetRot, -90);
    EXPECT_EQ(halves[1]->TargetRot, 90);
    for (WreckPart* half : halves) {
        // Both halves start from the same point and differ in the way they turn, one towards -90
        // and the other towards 90.
        EXPECT_EQ(half->Position(), at + engine::Vec3(-20, -15, 0));
        EXPECT_EQ(half->ObjectManager, world.manager);
    }
    world.Steps(300);
    EXPECT_NEAR(halves[0]->Position().y, at.y - 15.0f - 8.0f, 0.01f);
}

TEST(ShipTest, HitOnItsPointsUntilDead) {
    ShipWorld world;
    Ship& ship = world.Spawn(3000);
    const engine::Vec3 p = ship.CollisionPoints.front()->WorldPosition();
    // The hit counts well outside the blast radius of 2, so the collision point adds a reach of
    // its own. The ship was not woken first: a parked one can be hit too.
    EXPECT_TRUE(ship.IsWithinRadius(p + engine::Vec3(0, 16.9f, 0), 2, ObjectKind::Bomb));
    EXPECT_FALSE(ship.IsWithinRadius(ship.Position() + engine::Vec3(0, 60, 0), 2, ObjectKind::Bomb));
    // The very centre of a collision point no longer counts once the state is Dead.
    ship.State = ObjectState::Dead;
    EXPECT_FALSE(ship.IsWithinRadius(p, 2, ObjectKind::Bomb));
}

}  // namespace
}  // namespace sortie::naval_test
