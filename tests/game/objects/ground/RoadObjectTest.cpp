/*
 * Checks how road vehicles drive: speed and tilt on slopes, turning at obstacles and level ends,
 * and the rules special to jeeps and trucks. Each test shapes a height curve or takes the default
 * ground, spawns vehicles through a GroundWorld and steps them by hand. The slope and turn tests
 * call TickMove, which is movement alone, while the jeep and truck tests call Update, where game
 * state, waking and collisions also count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GroundFixtures.h"
#include "game/core/AngleMath.h"
#include "game/objects/ground/Jeep.h"
#include "game/objects/ground/RoadObject.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/ground/Truck.h"

namespace sortie::ground_test {
namespace {

// Ground falling one unit per column to the right around the middle of the level: a 45 degree slope.
std::vector<int32_t> Ramp() {
    std::vector<int32_t> curve = Flat();
    // The clamp leaves level ground at 450 up to column 2950 and at 150 from 3250 on. Units
    // spawned at 3000 stand at height 400, with 50 columns of slope behind them and 250 ahead.
    for (int x = 0; x < 8192; ++x) curve[static_cast<size_t>(x)] = std::clamp(3400 - x / 1, 150, 450);
    return curve;
}

enum class Kind { Tank, Truck, Jeep };

RoadObject& SpawnKind(GroundWorld& world, Kind kind, int x) {
    switch (kind) {
        case Kind::Tank:
            return world.Spawn<Tank>(Vehicle<Tank>(true), x);
        case Kind::Truck: {
            Truck& truck = world.Spawn<Truck>(Vehicle<Truck>(false, true), x);
            // A truck spawns Inactive and waits for the player, so it is set moving here to behave
            // like the other two kinds.
            truck.State = ObjectState::Moving;
            return truck;
        }
        case Kind::Jeep:
            return world.Spawn<Jeep>(Vehicle<Jeep>(), x);
    }
    // Reached only if kind holds a value that is not one of the enumerators.
    return world.Spawn<Jeep>(Vehicle<Jeep>(), x);
}

TEST(RoadObjectSlopeTest, DownhillFasterUphillSlowerAndTheBodyTilts) {
    struct Case {
        Kind Unit;
        float Direction;
        float Speed;
        float Modifier;
        engine::Vec3 Body;  // local Euler angles of the body on the 45 degree slope
    };
    for (const Case& c : {
             Case{Kind::Truck, 1.0f, 25.0f, 1.25f, {0, 180, 45}},  // downhill, mirrored body
             Case{Kind::Truck, -1.0f, 25.0f, 0.75f, {0, 0, -45}},  // uphill
             Case{Kind::Jeep, 1.0f, 50.0f, 1.25f, {0, 0, -45}},
             Case{Kind::Tank, 1.0f, 18.0f, 1.25f, {0, 0, -45}},  // tanks keep their drawing direction
             Case{Kind::Tank, -1.0f, 18.0f, 0.75f, {0, 0, -45}},
         }) {
        GroundWorld world(Ramp());
        RoadObject& unit = SpawnKind(world, c.Unit, 3000);
        unit._direction = c.Direction;
        // The first tick puts the unit on the slope with its direction already set; the second is
        // the one measured. A truck going downhill then covers 25 × 1.25 / 300, about 0.104 units.
        unit.TickMove();
        const float x0 = unit.Position().x;
        unit.TickMove();
        EXPECT_NEAR(unit._rotation, 45.0f, 0.01f);
        EXPECT_NEAR(unit._speedModifier, c.Modifier, 1e-4f);
        EXPECT_NEAR(unit.Position().x - x0, c.Direction * c.Speed * c.Modifier / 300.0f, 1e-3f);
        EXPECT_NEAR(unit.Position().y,
                    world.checker.GetMediumHeight(static_cast<int>(unit.Position().x), 2) + 2.0f, 1e-3f);
        const engine::Quat expected = engine::Quat::Euler(c.Body);
        const engine::Quat got = unit.MainShape->LocalRotation;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 instead of the components.
        const float dot =
            std::fabs(expected.x * got.x + expected.y * got.y + expected.z * got.z + expected.w * got.w);
        EXPECT_NEAR(dot, 1.0f, 1e-4f);
    }
}

TEST(RoadObjectTurnTest, SlopesWaterAndTheLevelsEnds) {
    struct Case {
        int X;
        float Direction;
        float After;
    };
    std::vector<int32_t> curve = Flat();
    // A wall rising at 4000 and water from 6000 to 6500.
    for (int x = 4000; x < 4100; ++x) curve[static_cast<size_t>(x)] = 480;
    for (int x = 6000; x < 6500; ++x) curve[static_cast<size_t>(x)] = kSea;
    // The cases come in pairs on either side of a limit, each decided by a single tick. The level
    // is 8192 wide, so the right limit is 8192 − 800 = 7392. For water, 5991 + 10 = 6001 lies in
    // it, while 5989 + 10 = 5999 is still short of column 6000.
    for (const Case& c : {
             Case{600, -1, -1}, Case{499, -1, 1},  // turns driving left below 500
             Case{7391, 1, 1}, Case{7392, 1, -1},  // and driving right at width − 800
             Case{3994, 1, -1}, Case{3980, 1, 1},  // at a steep slope just ahead
             Case{5991, 1, -1}, Case{5989, 1, 1},  // at water 10 ahead
         }) {
        GroundWorld world(curve);
        RoadObject& unit = SpawnKind(world, Kind::Truck, c.X);
        unit._direction = c.Direction;
        unit.TickMove();
        EXPECT_EQ(unit._direction, c.After) << c.X;
    }
}

TEST(JeepTest, KeepsHeadingRightAndIsLostToAnEnemyVehicle) {
    std::vector<int32_t> curve = Flat();
    for (int x = 3000; x < 3500; ++x) curve[static_cast<size_t>(x)] = kSea;
    GroundWorld world(curve);
    Jeep& jeep = world.Spawn<Jeep>(Vehicle<Jeep>(), 2985, 0);
    EXPECT_EQ(jeep.Speed, 50.0f);
    EXPECT_EQ(jeep.hp, 100.0f);
    // At 50 / 300, about 0.167 units per frame, the jeep reaches 2990 after some 30 frames and
    // spends the rest of the second held there. The bounds allow about one step past that point
    // and two short of it.
    for (int i = 0; i < 300; ++i) {
        jeep.Update();
        EXPECT_EQ(jeep._direction, 1.0f);
        // Ten units short of the water it backs off a step whenever it gets there.
        ASSERT_LT(jeep.Position().x, 2990.2f) << i;
    }
    EXPECT_GT(jeep.Position().x, 2989.6f);

    // Only while playing.
    GameCore::State = GameState::Restart;
    const float held = jeep.Position().x;
    jeep.Update();
    EXPECT_EQ(jeep.Position().x, held);
    GameCore::State = GameState::Playing;

    world.manager->EscortTarget = &jeep;
    Tank& tank = world.Spawn<Tank>(Vehicle<Tank>(true), 2000);
    // The tank stands still, so the jeep's own update, one unit away, has to find the contact.
    tank.Speed = 0.0f;
    Jeep& other = world.Spawn<Jeep>(Vehicle<Jeep>(), 1999, 0);
    other.Update();
    EXPECT_FALSE(world.Registered(other)) << "driving into a tank loses the jeep";
    EXPECT_TRUE(world.Registered(jeep));
}

TEST(TruckTest, WakesNearThePlayerAndDiesAsAWreck) {
    GroundWorld world;
    Truck& truck = world.Spawn<Truck>(Vehicle<Truck>(false, true), 3000);
    EXPECT_EQ(truck.State, ObjectState::Inactive);
    EXPECT_EQ(truck.hp, 20.0f);
    EXPECT_EQ(truck.Points, 100);
    EXPECT_TRUE(truck.flipShapeWithDirection);
    EXPECT_TRUE(truck._fireDelay == 2.0f || truck._fireDelay == 3.0f || truck._fireDelay == 4.0f ||
                truck._fireDelay == 5.0f)
        << truck._fireDelay;

    // The player is exactly 700 away here, which is not near enough; at 2301 the distance is 699
    // and the truck wakes.
    world.MovePlayer({3700, 400, 0});
    const float x0 = truck.Position().x;
    truck.Update();
    EXPECT_EQ(truck.State, ObjectState::Inactive);
    world.MovePlayer({2301, 400, 0});
    truck.Update();
    EXPECT_EQ(truck.State, ObjectState::Moving);
    EXPECT_EQ(truck.Position().x, x0) << "waking takes the whole frame";
    truck.Update();
    EXPECT_LT(truck.Position().x, x0);

    // A point 15 to the side and 5 up still counts as a hit with radius 2, since the truck's body
    // is wider than its position. Once it is a wreck, even its own position no longer counts.
    EXPECT_TRUE(truck.IsWithinRadius(truck.Position() + engine::Vec3{15, 5, 0}, 2, ObjectKind::Bomb));
    truck.HitByBomb(truck.Position(), 25.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(truck.State, ObjectState::Dead);
    EXPECT_TRUE(world.Registered(truck)) << "the wreck stays";
    EXPECT_TRUE(truck.BurnPs->ActiveSelf());
    EXPECT_FALSE(truck.IsWithinRadius(truck.Position(), 10, ObjectKind::Bomb));
}

}  // namespace
}  // namespace sortie::ground_test
