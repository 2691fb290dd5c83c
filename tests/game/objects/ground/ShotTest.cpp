/*
 * Flies single shots through a GroundWorld and checks when they are removed by water, the player
 * or a wall. Collisions are tested on the first frame and then on every third, so the tests count
 * updates exactly or choose obstacles too wide to be skipped.
 */
#include <gtest/gtest.h>

#include "GroundFixtures.h"
#include "game/objects/ground/Shot.h"

namespace sortie::ground_test {
namespace {

Shot& Fire(GroundWorld& world, engine::Vec3 at, engine::Vec3 direction) {
    Shot& shot = *world.scene.Instantiate(BareShot()).GetComponent<Shot>();
    shot.Object().LocalPosition = at;
    // Direction carries the speed as well as the heading and must not be normalized: a length of
    // 30 moves the shot 0.3 units per frame.
    shot.Direction = direction;
    shot.Power = 60;
    world.manager->InitializeAceObject(shot);
    world.manager->AddAceObject(shot);
    return shot;
}

TEST(ShotTest, FliesAndTestsEveryThirdFrame) {
    std::vector<int32_t> curve = Flat();
    for (int x = 2000; x < 3000; ++x) curve[static_cast<size_t>(x)] = kSea;
    GroundWorld world(curve);
    // 0.3 units per frame downward, crossing the water line between its first and second frame.
    Shot& shot = Fire(world, {2500, 100.35f, 0}, {0, -30, 0});
    shot.Update();
    EXPECT_NEAR(shot.Position().y, 100.05f, 1e-4f);
    EXPECT_TRUE(world.Registered(shot)) << "tested above the water";
    shot.Update();
    shot.Update();
    EXPECT_TRUE(world.Registered(shot)) << "in the water, but frames 2 and 3 are not tested";
    shot.Update();
    EXPECT_FALSE(world.Registered(shot)) << "the fourth frame finds the water";
}

TEST(ShotTest, HitsThePlayerOrTheGround) {
    GroundWorld world;
    world.MovePlayer({3000, 400, 0});
    Shot& hit = Fire(world, {3000, 399, 0}, {100, 0, 0});
    hit.Update();
    EXPECT_FALSE(world.Registered(hit));

    std::vector<int32_t> curve = Flat();
    // A length of 100 gives one unit per frame, so the shot flies 3 units between tests and cannot
    // jump a wall 10 columns wide.
    for (int x = 5000; x < 5010; ++x) curve[static_cast<size_t>(x)] = 600;
    GroundWorld walled(curve);
    Shot& miss = Fire(walled, {4990, 300, 0}, {100, 0, 0});
    miss.Update();
    EXPECT_TRUE(walled.Registered(miss));
    for (int i = 0; i < 300 && walled.Registered(miss); ++i) miss.Update();
    EXPECT_FALSE(walled.Registered(miss));
    EXPECT_LT(miss.Position().x, 5012.0f) << "stopped at the wall";
}

}  // namespace
}  // namespace sortie::ground_test
