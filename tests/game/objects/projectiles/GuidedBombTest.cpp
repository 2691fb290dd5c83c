/*
 * Checks the GuidedBomb's forecast of where it will land and the steering that follows from it.
 * The first test repeats the forecast by hand; the second uses PredictImpact to place a target to
 * one side of the landing point and watches which way the bomb is pushed.
 */
#include <gtest/gtest.h>

#include "ProjectileWorld.h"
#include "game/objects/projectiles/ProjectileLinks.h"

namespace sortie::projectiles_test {
namespace {

TEST(GuidedBombTest, PredictionStepsATenthOfASecondUntilTheGround) {
    ProjectileWorld world;
    const float h = world.Surface();
    const engine::Vec3 start{1000.0f, h + 200.0f, 0.0f};
    const engine::Vec3 velocity{150.0f, -20.0f, 0.0f};
    // By hand: drag 1.5 × 1.5 and gravity 14 × 1.5 per step, then the move.
    engine::Vec3 p = start;
    engine::Vec3 v = velocity;
    int steps = 0;
    // Here speed changes before the move, the reverse of a real frame. The amounts are a tenth of
    // a second's worth: 15 × 1.5 × 0.1 = 2.25 and 140 × 1.5 × 0.1 = 21.
    while (p.y > h) {
        v.x = projectile::TowardZero(v.x, 2.25f);
        v.y -= 21.0f;
        p += v * 0.1f;
        ++steps;
    }
    const engine::Vec3 predicted = GuidedBomb::PredictImpact(world.checker, start, velocity);
    EXPECT_FLOAT_EQ(predicted.x, p.x);
    EXPECT_FLOAT_EQ(predicted.y, p.y);
    EXPECT_GT(steps, 3);
    // A point already in the ground is its own impact; a bomb that never falls gives up.
    EXPECT_FLOAT_EQ(GuidedBomb::PredictImpact(world.checker, {500.0f, h - 5.0f, 0.0f}, velocity).x, 500.0f);
    // At 0 there is no gravity, so the upward speed stays and the ground is never reached; the
    // prediction must still return.
    GameCore::GlobalSpeed = 0.0f;
    const engine::Vec3 stuck = GuidedBomb::PredictImpact(world.checker, start, {0.0f, 1.0f, 0.0f});
    EXPECT_GT(stuck.y, start.y);
}

TEST(GuidedBombTest, SteersTowardTheTargetNearestTheImpactOnlyBelowFiveHundred) {
    struct Case {
        float StartY;
        float TargetOffset;  // from the predicted impact; 0 = no target
        float WantSteer;     // the extra change of the horizontal speed over one frame
    };
    // This is 150 × 1.5 / 300 = 0.75. The bomb from 505 falls only 0.1 in the frame, so it is
    // still above 500 and doesn't steer.
    const float step = 150.0f * 1.5f * kDt;
    const Case cases[] = {
        {300.0f, 25.0f, step},
        {300.0f, -40.0f, -step},
        {300.0f, 0.0f, 0.0f},
        {505.0f, 25.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ProjectileWorld world;
        const float h = world.Surface();
        const engine::Vec3 from{1200.0f, c.StartY, 0.0f};
        const engine::Vec3 velocity{100.0f, -30.0f, 0.0f};
        // The plain bomb starts at the same place and speed, so subtracting its speed leaves just
        // the steering.
        Bomb* plain = world.manager->AddBomb(from, velocity, 0.0f, 0);
        GuidedBomb* guided = world.manager->AddGuidedBomb(from, velocity, 0.0f, 0, nullptr);
        ASSERT_NE(guided, nullptr);
        EXPECT_EQ(guided->Power, 70);
        if (c.TargetOffset != 0.0f) {
            // Steering looks at the impact after this frame's move, drag and gravity, so the
            // target has to be placed from that same state.
            engine::Vec3 moved = from + velocity * kDt;
            engine::Vec3 v = velocity;
            projectile::DragAndGravity(v, kDt);
            const float impact = GuidedBomb::PredictImpact(world.checker, moved, v).x;
            world.AddTarget({impact + c.TargetOffset, h + 1.0f, 0.0f});
        }
        world.Step();
        EXPECT_FLOAT_EQ(guided->Direction.x - plain->Direction.x, c.WantSteer)
            << c.StartY << " " << c.TargetOffset;
        EXPECT_FLOAT_EQ(guided->Direction.y, plain->Direction.y);
    }
}

}  // namespace
}  // namespace sortie::projectiles_test
