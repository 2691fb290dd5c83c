/*
 * Drops one wall fragment into a scene over a height curve and checks its flight, its landing and
 * its removal after enough time at rest. Each test builds its own world, steps it with a fixed
 * time step and reads the component's fields between steps.
 */
#include <gtest/gtest.h>

#include "../ObjectFixtures.h"
#include "content/walls/WallTemplates.h"
#include "game/objects/walls/Wall.h"

namespace sortie::objects_test {
namespace {

constexpr float kDt = AceObject::kDeltaTime;

class WallWorld : public ObjectWorld {
public:
    // The fragment starts at height 230 over ground at 200, so it has to fall before it can rest.
    WallWorld() : ObjectWorld(FlatCurve(4096, 200)) {
        engine::SceneObject& made = scene.Instantiate(WallTemplates{}.Fragment());
        made.LocalPosition = {700, 230, 0};
        wall = made.GetComponent<Wall>();
        wall->CollisionChecker = &checker;
    }
    // Steps until the fragment rests, at most `limit` steps; the number taken.
    int UntilResting(int limit) {
        int n = 0;
        // Reaching the limit is not reported as a failure, so a caller that depends on the landing
        // has to check _hitGround itself.
        while (!wall->_hitGround && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.UpdateAll();
        scene.FlushDestroyed();
    }

    Wall* wall = nullptr;
};

TEST(WallTest, FliesSpinsAndFallsUntilBelowTheSurface) {
    WallWorld world;
    world.wall->Speed = {30, 60, 0};
    world.wall->RotationSpeed = {0, 0, 90};
    world.Steps(1);
    EXPECT_NEAR(world.wall->Object().LocalPosition.x, 700.0f + 30.0f * kDt, 1e-4f);
    // Gravity takes 120 units per second off the vertical speed each second, so one step leaves 60
    // - 120 * kDt.
    EXPECT_NEAR(world.wall->Speed.y, 60.0f - 120.0f * kDt, 1e-4f);
    EXPECT_NEAR(world.wall->EulerAngles().z, 90.0f * kDt, 1e-5f);
    world.UntilResting(300 * 5);
    ASSERT_TRUE(world.wall->_hitGround);
    EXPECT_LT(world.wall->Object().LocalPosition.y, 200.0f);
    EXPECT_EQ(world.wall->Speed, engine::Vec3{});
    const engine::Vec3 rest = world.wall->Object().LocalPosition;
    const engine::Vec3 turned = world.wall->EulerAngles();
    world.Steps(300);
    EXPECT_EQ(world.wall->Object().LocalPosition, rest);
    EXPECT_EQ(world.wall->EulerAngles(), turned) << "a resting fragment does not spin";
}

TEST(WallTest, FallsAgainWhenTheGroundGoesAndCountsOnlyItsRestingTime) {
    WallWorld world;
    world.UntilResting(300 * 5);
    // 300 steps make one second, so this is 15 s of rest.
    world.Steps(300 * 15);
    EXPECT_NEAR(world.wall->_lifeTimer, 15.0f, 0.01f);
    // A crater under it: it falls again and lands lower.
    for (int x = 650; x <= 750; ++x) world.checker.HeightCurve[static_cast<size_t>(x)] = 120;
    world.Steps(1);
    EXPECT_FALSE(world.wall->_hitGround);
    const int falling = world.UntilResting(300 * 5);
    // A drop of about 80 units from rest at 120 per second squared takes some 1.15 s, or 346
    // steps, so 100 is a loose lower bound.
    EXPECT_GT(falling, 100);
    EXPECT_LT(world.wall->Object().LocalPosition.y, 120.0f);
    EXPECT_NEAR(world.wall->_lifeTimer, 15.0f, 0.01f) << "time in flight does not count";
    // 1490 steps add 4.97 s to the 15 s, just short of 20; the 20 steps that follow pass it.
    world.Steps(300 * 5 - 10);
    EXPECT_FALSE(world.wall->Object().IsDestroyed());
    world.Steps(20);
    // The object is looked up by name because the wall pointer must not be used once the flush has
    // removed it.
    EXPECT_TRUE(world.scene.FindObject("Wall") == nullptr) << "gone after 20 s of rest in all";
}

}  // namespace
}  // namespace sortie::objects_test
