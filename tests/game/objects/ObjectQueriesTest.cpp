/*
 * Checks the hit queries of the object manager: a point against its listed objects, a point
 * against the ground and then the objects, a line sampled at points, and a point against the
 * player. The tests put objects at known places in an ObjectWorld and compare the returned pointer
 * or flag, so the order in which objects are added decides which one is expected. A query can
 * change the world, because a bird it meets is taken off the manager's lists. The bird cases
 * therefore build a fresh world each.
 */
#include <gtest/gtest.h>

#include <string>

#include "ObjectFixtures.h"
#include "game/aircraft/Player.h"
#include "game/objects/ObjectQueries.h"

namespace sortie::objects_test {
namespace {

TEST(ObjectQueriesTest, FirstActiveObjectInListOrderSkippingTheOwner) {
    ObjectWorld world;
    // Both targets cover x = 502, so the returned pointer shows which of them the search reached
    // first.
    Target& first = world.Add<Target>({500, 300, 0});
    Target& second = world.Add<Target>({505, 300, 0});
    const ObjectQueries& q = world.manager->Queries;

    EXPECT_EQ(q.CollisionWithObject({502, 300, 0}, ObjectKind::Bomb, nullptr, false), &first);
    // The third argument is the owner, which the search passes over even though it is active and
    // in reach.
    EXPECT_EQ(q.CollisionWithObject({502, 300, 0}, ObjectKind::Bomb, &first, false), &second);
    first.Object().SetActive(false);
    EXPECT_EQ(q.CollisionWithObject({502, 300, 0}, ObjectKind::Bomb, nullptr, false), &second);
    // With the last argument true, inactive objects count too, so the switched-off first target is
    // found again.
    EXPECT_EQ(q.CollisionWithObject({502, 300, 0}, ObjectKind::Bomb, nullptr, true), &first);
    // Radius 2 plus the margin of 15.
    EXPECT_EQ(q.CollisionWithObject({522.5f, 300, 0}, ObjectKind::Bomb, nullptr, false), nullptr);
    // The second target is at 505, so 521.5 is 16.5 away and within the 17 allowed, while 522.5 is
    // 17.5 away and misses.
    EXPECT_EQ(q.CollisionWithObject({521.5f, 300, 0}, ObjectKind::Bomb, nullptr, false), &second);
}

TEST(ObjectQueriesTest, BirdsDieButNeverStopTheTest) {
    struct Case {
        std::string Name;
        int Birds;
        bool TankBehind;
        // Adds the bird after the tank instead of before it, so the search meets the tank first.
        bool BirdAfterTank;
    };
    const Case cases[] = {{"BirdThenTank", 1, true, false},
                          {"BirdOnly", 1, false, false},
                          {"TwoBirdsThenTank", 2, true, false},
                          {"TankStopsBeforeALaterBird", 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectWorld world;
        std::vector<Target*> birds;
        // Birds added here come before the tank in the list, which is what lets the probe reach
        // them.
        for (int i = 0; i < c.Birds && !c.BirdAfterTank; ++i) {
            birds.push_back(&world.Add<Target>({500, 300, 0}, ObjectKind::Bird, 5));
        }
        // Stays null when there is no tank, so the same comparison below also expects that nothing
        // is found.
        Target* tank = c.TankBehind ? &world.Add<Target>({500, 300, 0}) : nullptr;
        if (c.BirdAfterTank)
            birds.push_back(&world.Add<Target>({500, 300, 0}, ObjectKind::Bird, 5));
        for (Target* bird : birds) {
            bird->hp = 1;
            bird->State = ObjectState::Moving;
        }
        AceObject* hit =
            world.manager->Queries.CollisionWithObject({501, 300, 0}, ObjectKind::Bomb, nullptr, false);
        EXPECT_EQ(hit, tank);
        // Birds listed before the tank are gone after one probe, both of them in the two-bird
        // case. A bird listed after the tank survives, because the search has already ended at the
        // tank.
        for (Target* bird : birds) EXPECT_EQ(world.Registered(*bird), c.BirdAfterTank);
    }
}

TEST(ObjectQueriesTest, GroundComesBeforeObjects) {
    std::vector<int32_t> curve = FlatCurve(2000, 100);
    curve[700] = 551;  // solid at every altitude
    ObjectWorld world(curve);
    Target& over = world.Add<Target>({700, 400, 0});
    Target& free = world.Add<Target>({900, 400, 0});
    const ObjectQueries& q = world.manager->Queries;
    struct Case {
        std::string Name;
        engine::Vec3 P;
        bool Result;
        bool Ground;
        AceObject* With;
    };
    const Case cases[] = {
        {"GroundWinsOverTheObjectThere", {700.5f, 400, 0}, true, true, nullptr},
        {"ObjectInTheAir", {900, 401, 0}, true, false, &free},
        {"NothingThere", {1200, 400, 0}, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both outputs start at values that no case expects, so a query that left either of them
        // unwritten would fail.
        bool ground = !c.Ground;
        AceObject* with = &over;
        EXPECT_EQ(q.IsCollision(c.P, ground, with, ObjectKind::Bomb, nullptr), c.Result);
        EXPECT_EQ(ground, c.Ground);
        EXPECT_EQ(with, c.With);
    }
    bool ground = false;
    AceObject* with = nullptr;
    // This is the point that found the target in the table above; with that target as owner
    // nothing is hit.
    EXPECT_FALSE(q.IsCollision({900, 401, 0}, ground, with, ObjectKind::Bomb, &free));
}

struct LineCase {
    std::string Name;
    float ObjectX;    // a zero-margin object at (x, 100); none when negative
    int SolidColumn;  // -1: none
    bool Hit;
};

class ObjectQueriesLineTest : public ::testing::TestWithParam<LineCase> {};

// From (0, 100) to (1000, 100): the points are x = 0, 10, …, 90, each a hit test of radius 2.
TEST_P(ObjectQueriesLineTest, TenPointsOverTheFirstTenth) {
    const LineCase c = GetParam();
    std::vector<int32_t> curve = FlatCurve(2000, 50);
    // A column 600 high stands across the line at y = 100, while the ground elsewhere is 50 and
    // stays below it.
    if (c.SolidColumn >= 0)
        curve[static_cast<size_t>(c.SolidColumn)] = 600;
    ObjectWorld world(curve);
    if (c.ObjectX >= 0)
        world.Add<KindGate>({c.ObjectX, 100, 0}, ObjectKind::AceObject);
    // An object at 45 is 5 from the points 40 and 50 and is missed. One at 91.5 is 1.5 from the
    // last point, 90, and is hit, but one at 100 is 10 away.
    EXPECT_EQ(world.manager->Queries.IsLineCollision({0, 100, 0}, {1000, 100, 0}), c.Hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectQueriesLineTest,
                         ::testing::Values(LineCase{"ObjectAtTheStart", 0.5f, -1, true},
                                           LineCase{"ObjectBetweenPoints", 45, -1, false},
                                           LineCase{"ObjectAtTheTenthPoint", 90, -1, true},
                                           LineCase{"ObjectJustPastTheTenthPoint", 91.5f, -1, true},
                                           LineCase{"ObjectAtTheEleventhPoint", 100, -1, false},
                                           LineCase{"ObjectFarAlong", 500, -1, false},
                                           LineCase{"WallAtATestedColumn", -1, 50, true},
                                           LineCase{"WallBetweenTestedColumns", -1, 55, false},
                                           LineCase{"WallPastTheTenthPoint", -1, 100, false}),
                         [](const auto& info) { return info.param.Name; });

// Two gates stand at the same tested point and differ just in the kind given to them, so the
// changed answer shows which kind the line query asks with.
TEST(ObjectQueriesLineTest, LineTestsAskAsAGenericWorldObject) {
    ObjectWorld world;
    world.Add<KindGate>({50, 300, 0}, ObjectKind::Bomb);
    EXPECT_FALSE(world.manager->Queries.IsLineCollision({0, 300, 0}, {1000, 300, 0}));
    world.Add<KindGate>({50, 300, 0}, ObjectKind::AceObject);
    EXPECT_TRUE(world.manager->Queries.IsLineCollision({0, 300, 0}, {1000, 300, 0}));
}

TEST(ObjectQueriesTest, ThePlayersOwnTestAtRadiusZero) {
    ObjectWorld world;
    ObjectQueries& q = world.manager->Queries;
    // No player has been set on the queries yet, and that has to give false.
    EXPECT_FALSE(q.IsCollisionWithPlayer({500, 300, 0}));
    Player& player = world.scene.CreateObject("Player").AddComponent<Player>();
    player.Object().LocalPosition = {480, 300, 0};
    engine::SceneObject& marker = world.scene.CreateObject("Nose", &player.Object());
    // As a child of the player at 480, the marker sits at world x = 500.
    marker.LocalPosition = {20, 0, 0};
    player.CollisionPoints = {&marker};
    q.Player = &player;
    EXPECT_TRUE(q.IsCollisionWithPlayer({500, 300, 0}));
    // The limit lies between 13 and 13.5 units from the marker.
    EXPECT_TRUE(q.IsCollisionWithPlayer({513, 300, 0}));
    EXPECT_FALSE(q.IsCollisionWithPlayer({513.5f, 300, 0}));
}

TEST(ObjectQueriesTest, WithoutAListNothingIsHit) {
    ObjectQueries q;
    // Starts true to show that the query clears the flag even when it has no objects to look
    // through.
    bool ground = true;
    AceObject* with = nullptr;
    EXPECT_FALSE(q.IsCollision({10, 10, 0}, ground, with, ObjectKind::Bomb, nullptr));
    EXPECT_FALSE(ground);
    EXPECT_FALSE(q.IsLineCollision({0, 0, 0}, {100, 0, 0}));
}

}  // namespace
}  // namespace sortie::objects_test
