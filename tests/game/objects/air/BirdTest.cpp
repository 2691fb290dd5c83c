/*
 * Checks birds and their flocks: the wing animation, the size and height of a flock, its movement,
 * and that birds die without blocking what hits them. The tests spawn a flock in an AirWorld,
 * reach its birds through the flock's own list and often move one by hand to where it will be hit.
 * Time passes through Step, with 300 steps to the second. Whether a bird has died is read from the
 * manager's lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "AirWorld.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "game/objects/air/Bird.h"
#include "game/objects/air/BirdFlock.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/projectiles/AircraftBullet.h"

namespace sortie::air_test {
namespace {

TEST(BirdTest, WingsFlapZeroOneTwoOne) {
    struct Case {
        float Time;
        int Frame;
    };
    // Each picture lasts an eighth of a second, and the exact end still belongs to the earlier
    // one: 0.125 shows frame 0 and 0.13 shows frame 1. The fourth eighth goes back to frame 1, so
    // a cycle takes 0.5 s.
    for (const Case c : {Case{0.0f, 0}, Case{0.125f, 0}, Case{0.13f, 1}, Case{0.25f, 1}, Case{0.3f, 2},
                         Case{0.375f, 2}, Case{0.4f, 1}, Case{0.5f, 1}}) {
        EXPECT_EQ(Bird::FrameAt(c.Time), c.Frame) << c.Time;
    }
    AirWorld world;
    auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3500);
    Bird& bird = *flock._birds.front();
    std::vector<int> shown;
    for (int i = 0; i < 300; ++i) {
        world.Step();
        // Records changes alone, so 300 steps shrink to the sequence of frames shown.
        if (shown.empty() || shown.back() != bird._currentSpriteIndex)
            shown.push_back(bird._currentSpriteIndex);
    }
    // Two cycles of 0.5 s in one second.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));
}

TEST(BirdTest, AFlockIsThreeToFiveBirdsAtItsHeight) {
    std::set<size_t> sizes;
    for (int seed = 1; seed <= 40; ++seed) {
        AirWorld world;
        // The seed is set after the world is built, because its constructor resets the process
        // state, and before Spawn, which draws the size and height.
        GameCore::Rand = Random(seed);
        auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3500);
        sizes.insert(flock._birds.size());
        EXPECT_GE(flock._height, 100.0f);
        EXPECT_LE(flock._height, 299.0f);
        // The height is counted from the surface but capped at 490: over a surface at 200, a
        // height of 299 would give 499 and be held at 490.
        EXPECT_FLOAT_EQ(flock.Position().y, std::min(490.0f, flock._height + world.Surface()));
        // Not put on the ground, not a target itself.
        EXPECT_FALSE(flock.IsCollidable());
        for (Bird* bird : flock._birds) {
            EXPECT_TRUE(world.Registered(*bird));
            EXPECT_GE(bird->Object().LocalScale.x, 0.8f);
            EXPECT_LT(bird->Object().LocalScale.x, 1.0f);
            EXPECT_GE(bird->Position().x, flock.Position().x);
            // The bound allows 30 units for each of up to five birds.
            EXPECT_LT(std::fabs(bird->Position().y - flock.Position().y), 5 * 30.0f);
        }
    }
    // Comparing the whole set fails both when a size never turns up in the forty seeds and when
    // one outside three to five does.
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4, 5}));
}

TEST(BirdTest, TheFlockMovesEveryFiveSecondsAndItsBirdsFollowInFive) {
    AirWorld world;
    auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3500);
    const engine::Vec3 start = flock.Position();
    world.Step();
    const engine::Vec3 first = flock.Position();
    EXPECT_NE(first, start) << "the first frame already moves it";
    EXPECT_LE(std::fabs(first.x - start.x), 350.0f);
    // Together with the first step this makes 1499, just short of five seconds, so the flock must
    // still be where its first move put it.
    world.Step(5 * 300 - 2);
    EXPECT_EQ(flock.Position(), first);
    for (Bird* bird : flock._birds) {
        EXPECT_LT(std::fabs(bird->Position().x - first.x), 31.0f);
        EXPECT_LT(std::fabs(bird->Position().y - first.y), 31.0f);
    }
    // Brings the total to 1501 steps, just past the five seconds.
    world.Step(2);
    const engine::Vec3 second = flock.Position();
    EXPECT_NE(second, first);
    // It drifts about its previous step each time.
    EXPECT_LE(std::fabs((second.x - first.x) - (first.x - start.x)), 50.0f);
}

TEST(BirdTest, ABirdKilledByABulletDoesNotStopIt) {
    AirWorld world;
    // The bullet recipe has to be in place before AddBullet is called.
    world.manager->AircraftBulletTemplate = ProjectileTemplates(nullptr, nullptr).Bullet();
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3500);
    const engine::Vec3 target = heli.CollisionPoints[1]->WorldPosition();
    auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3300);
    Bird& bird = *flock._birds.front();
    // The bird is 100 to the left of the target and the bullet starts at 120, so the bullet meets
    // the bird after about 20 units and the helicopter later.
    bird.SetPosition(target - engine::Vec3{100.0f, 0.0f, 0.0f});
    const float hp = heli.hp;
    AircraftBullet* bullet =
        world.manager->AddBullet(target - engine::Vec3{120.0f, 0.0f, 0.0f}, 0.0f, 5, world.player);
    ASSERT_NE(bullet, nullptr);
    // Ends as soon as the bullet is off the lists, or after one second if it never hits.
    for (int i = 0; i < 300 && world.Registered(*bullet); ++i) world.Step();
    EXPECT_FALSE(world.Registered(bird)) << "the bird is killed";
    // The loss equals the bullet's full power of 5, so killing the bird took nothing from it.
    EXPECT_FLOAT_EQ(heli.hp, hp - 5.0f) << "and the bullet goes on to the helicopter";
}

// A bomb's probe inside a bird and a helicopter behind it kills the bird and finds the
// helicopter; inside the bird alone it kills the bird and finds nothing.
TEST(BirdTest, ObjectProbesKillBirdsAndLookPastThem) {
    for (const bool heliBehind : {true, false}) {
        AirWorld world;
        auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3500);
        Bird& bird = *flock._birds.front();
        auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3500);
        // Without the helicopter behind, the probe is lifted 200 units, which clears the
        // helicopter but keeps the bird on the same point.
        const engine::Vec3 p = heli.CollisionPoints[1]->WorldPosition() +
                               (heliBehind ? engine::Vec3{} : engine::Vec3{0.0f, 200.0f, 0.0f});
        bird.SetPosition(p);
        AceObject* hit = world.checker.CollisionWithObject(p, ObjectKind::Bomb, nullptr, false);
        EXPECT_EQ(hit, heliBehind ? static_cast<AceObject*>(&heli) : nullptr);
        EXPECT_FALSE(world.Registered(bird));
    }
}

TEST(BirdTest, RammingABirdKillsItAndCostsNothing) {
    AirWorld world;
    auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3500);
    Bird& bird = *flock._birds.front();
    bird.SetPosition(world.player->Position());
    // The collision result is zero although the bird was hit, and the bird is dead once the call
    // returns.
    EXPECT_EQ(world.player->IsCollisionWithObject(), 0.0f);
    EXPECT_FALSE(world.Registered(bird));
    // The flock flies on with the rest.
    const size_t before = flock._birds.size();
    // Runs past a whole five-second interval, so the flock has to move again after losing a member
    // and drop it from both of its lists.
    world.Step(300 * 5 + 1);
    EXPECT_EQ(flock._birds.size(), before - 1);
    EXPECT_EQ(flock.Members().size(), before - 1);
}

}  // namespace
}  // namespace sortie::air_test
