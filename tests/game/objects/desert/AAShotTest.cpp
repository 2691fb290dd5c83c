/*
 * Fires anti-aircraft shells into a desert world and checks their flight, their fuse, the blast
 * and the ways they end. Launch sets up a shell and registers it, then the tests call its Update
 * or Explode directly instead of stepping the scene, so the player stays where he was put. A shell
 * that has ended is no longer registered, and the loops ask for that before they update it again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ObjectFixtures.h"
#include "DesertFixtures.h"
#include "game/objects/desert/AAShot.h"

namespace sortie::desert_test {
namespace {

// A shell in flight at p, as the gun registers it.
AAShot& Launch(DesertWorld& world, engine::Vec3 p, engine::Vec3 direction, float fuse) {
    AAShot& shot = *world.scene.Instantiate(world.templates.AAShot()).GetComponent<AAShot>();
    shot.Object().LocalPosition = p;
    shot.Direction = direction;
    shot.ExplodeTimer = fuse;
    shot.Power = 50;
    world.manager->InitializeAceObject(shot);
    world.manager->AddAceObject(shot);
    return shot;
}

TEST(AAShotTest, SlowsSidewaysAndFalls) {
    struct Case {
        float Speed;
        engine::Vec3 Start;
        engine::Vec3 AfterOneSecond;
    };
    // In a second the sideways part shrinks by 1 toward zero, whichever way it points, and the
    // upward part loses 10. Both scale with the game speed: at 1.5 they are 1.5 and 15, so -10
    // becomes -8.5 and 0 becomes -15.
    for (const Case& c : {Case{1.0f, {10, 20, 0}, {9, 10, 0}}, Case{1.0f, {-10, 20, 0}, {-9, 10, 0}},
                          Case{1.5f, {-10, 0, 0}, {-8.5f, -15, 0}}}) {
        DesertWorld world;
        GameCore::GlobalSpeed = c.Speed;
        world.MovePlayer({3000, 450, 0});
        AAShot& shot = Launch(world, {2800, 400, 0}, c.Start, 100.0f);
        const engine::Vec3 start = shot.Position();
        // 300 updates are one second. In the first row the mean sideways direction is 9.5, so the
        // shell travels 28.5 units.
        for (int i = 0; i < 300; ++i) shot.Update();
        EXPECT_NEAR(shot.Direction.x, c.AfterOneSecond.x, 1e-3f);
        EXPECT_NEAR(shot.Direction.y, c.AfterOneSecond.y, 1e-3f);
        // Moved by three times the mean direction.
        EXPECT_NEAR(shot.Position().x - start.x, 3.0f * (c.Start.x + c.AfterOneSecond.x) / 2.0f, 0.05f);
    }
}

TEST(AAShotTest, FuseBurnsInGameTime) {
    for (float speed : {1.0f, 1.5f}) {
        DesertWorld world;
        GameCore::GlobalSpeed = speed;
        world.MovePlayer({2500, 450, 0});
        // Straight up and slow enough to stay in the sky for the whole fuse.
        AAShot& shot = Launch(world, {2000, 300, 0}, {0, 25, 0}, 5.0f);
        int frames = 0;
        // The fuse of 5 s should last 1500 frames at speed 1 and 1000 at speed 1.5. The limit of
        // 3000 ends the loop if the shell never bursts.
        while (world.Registered(shot) && frames < 3000) {
            shot.Update();
            ++frames;
        }
        EXPECT_NEAR(frames, std::lround(5.0f * 300.0f / speed), 1) << speed;
    }
}

TEST(AAShotTest, ABurstNearThePlayerShovesItAFarOneDoesNot) {
    struct Case {
        engine::Vec3 Burst;
        bool Shoved;
    };
    // The bursts are 50, 59, 61 and 100 away from the player at 3000, 450, so the middle two close
    // in on a reach of about 60 from both sides.
    for (const Case& c : {Case{{2970, 410, 0}, true}, Case{{3000, 391, 0}, true}, Case{{3000, 389, 0}, false},
                          Case{{2900, 450, 0}, false}}) {
        DesertWorld world;
        world.MovePlayer({3000, 450, 0});
        // A target right at the burst takes the shell's power, by the flak's own kind.
        auto& target = world.scene.CreateObject("target").AddComponent<objects_test::Target>();
        target.Object().LocalPosition = c.Burst + engine::Vec3{5, 0, 0};
        target.hp = 100.0f;
        world.manager->AddAceObject(target);
        AAShot& shot = Launch(world, c.Burst, {0, 0, 0}, 1.0f);
        // Set off by hand, so the fuse of 1 s plays no part and the burst is exactly at the given
        // point.
        shot.Explode();
        EXPECT_FALSE(world.Registered(shot));
        EXPECT_FLOAT_EQ(target.hp, 50.0f);
        const engine::Vec3 push = world.player->_tempForce;
        if (c.Shoved) {
            // The shove has a fixed strength of 100 and points from the burst to the player. From
            // 2970, 410 the offset is 30, 40 with length 50, which gives a push of 60, 80.
            const engine::Vec3 away = (world.player->Position() - c.Burst).Normalized() * 100.0f;
            EXPECT_NEAR(push.x, away.x, 1e-3f);
            EXPECT_NEAR(push.y, away.y, 1e-3f);
        } else {
            EXPECT_EQ(push.SqrLength(), 0.0f);
        }
    }
}

TEST(AAShotTest, StopsAtGroundWaterOrThePlayerAndIsDroppedFarBehind) {
    std::vector<int32_t> curve = Flat();
    for (int x = 5000; x < 5200; ++x) curve[static_cast<size_t>(x)] = kSea;
    // A wall of rock, solid at every height.
    for (int x = 3010; x < 3020; ++x) curve[static_cast<size_t>(x)] = 600;
    DesertWorld world(curve);
    world.MovePlayer({4000, 450, 0});
    AAShot& ground = Launch(world, {3000, 300, 0}, {40, 0, 0}, 100.0f);
    AAShot& water = Launch(world, {5100, 103, 0}, {0, -20, 0}, 100.0f);
    AAShot& player = Launch(world, {4000, 451, 0}, {0, 0, 0}, 100.0f);
    // At 2999 it is 1001 columns behind the player at 4000, while the flying one is just 500
    // behind and has to survive.
    AAShot& behind = Launch(world, {2999, 400, 0}, {0, 0, 0}, 100.0f);
    AAShot& flying = Launch(world, {3500, 400, 0}, {0, 0, 0}, 100.0f);
    // 60 updates are 0.2 s. The first shell covers about 3 * 40 * 0.2 = 24 units in that time,
    // enough to reach the wall 10 ahead of it.
    for (int i = 0; i < 60; ++i) {
        for (AAShot* s : {&ground, &water, &player, &behind, &flying}) {
            // The shells end on different frames, so one that is already out of play must be
            // skipped while the others fly on.
            if (world.Registered(*s))
                s->Update();
        }
    }
    EXPECT_FALSE(world.Registered(ground));
    EXPECT_FALSE(world.Registered(water));
    EXPECT_FALSE(world.Registered(player));
    EXPECT_FALSE(world.Registered(behind));
    EXPECT_TRUE(world.Registered(flying));
}

}  // namespace
}  // namespace sortie::desert_test
