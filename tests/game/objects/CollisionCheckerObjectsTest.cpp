/*
 * Puts collision queries to one small world, built up as the test goes: a height curve with a
 * single raised column, a tank, a kind-selective gate and, last, a player. Later queries run among
 * the objects added earlier.
 */
#include <gtest/gtest.h>

#include "ObjectFixtures.h"
#include "game/aircraft/Player.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie::objects_test {
namespace {

// The checker answers over the list its object manager gave it and the player it was given.
TEST(CollisionCheckerObjectsTest, QueriesUseTheCheckersOwnListAndPlayer) {
    std::vector<int32_t> curve = FlatCurve(2000, 50);
    curve[1500] = 600;
    ObjectWorld world(curve);
    const CollisionChecker& checker = world.checker;
    EXPECT_EQ(checker.CollisionObjects, &world.manager->CollisionObjects());

    Target& tank = world.Add<Target>({300, 300, 0});
    EXPECT_EQ(checker.CollisionWithObject({305, 300, 0}, ObjectKind::Bomb, nullptr, false), &tank);
    // Naming the tank as the object to ignore turns the same hit into null.
    EXPECT_EQ(checker.CollisionWithObject({305, 300, 0}, ObjectKind::Bomb, &tank, false), nullptr);

    bool ground = false;
    AceObject* with = nullptr;
    EXPECT_TRUE(checker.IsCollision({1500.5f, 700, 0}, ground, with, ObjectKind::Bomb, nullptr));
    EXPECT_TRUE(ground);
    // `ground` is still true from the call before, so this one must reset it.
    EXPECT_TRUE(checker.IsCollision({300, 300, 0}, ground, with, ObjectKind::Bomb, nullptr));
    EXPECT_FALSE(ground);
    EXPECT_EQ(with, &tank);

    // The gate accepts only ObjectKind::AceObject, so a hit proves that line queries pass that
    // kind. Starting at 1100, the second line is already 10 past it.
    world.Add<KindGate>({1090, 200, 0}, ObjectKind::AceObject);
    EXPECT_TRUE(checker.IsLineCollision({1000, 200, 0}, {2000, 200, 0}));
    EXPECT_FALSE(checker.IsLineCollision({1100, 200, 0}, {2000, 200, 0}));

    EXPECT_FALSE(checker.IsCollisionWithPlayer({700, 300, 0}));
    Player& player = world.scene.CreateObject("Player").AddComponent<Player>();
    player.Object().LocalPosition = {700, 300, 0};
    player.CollisionPoints = {&player.Object()};
    world.checker.Player = &player;
    EXPECT_TRUE(checker.IsCollisionWithPlayer({710, 300, 0}));
    EXPECT_FALSE(checker.IsCollisionWithPlayer({714, 300, 0}));
}

}  // namespace
}  // namespace sortie::objects_test
