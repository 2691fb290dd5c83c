/*
 * Checks how a wreck part sinks and tilts frame by frame, and when it leaves the manager's lists.
 * The tests call Update directly instead of stepping a scene, so one call is one frame and the
 * expected height and tilt follow from the frame count.
 */
#include <gtest/gtest.h>

#include "ObjectFixtures.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/WreckPart.h"

namespace sortie::objects_test {
namespace {

struct TiltCase {
    int TargetRot;
    float StartTilt;
    int Frames;
    float ExpectTilt;
};

class WreckPartTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(WreckPartTest, SinksAndTiltsTheShorterWay) {
    const TiltCase c = GetParam();
    ObjectWorld world;
    WreckPart& w = world.Add<WreckPart>({1000, 300, 0});
    w.TargetRot = c.TargetRot;
    w.Object().SetLocalEulerAngles({0, 0, c.StartTilt});
    for (int i = 0; i < c.Frames; ++i) w.Update();
    // It sinks 8 units in 300 frames, so 600 frames take it from 300 to 284.
    EXPECT_NEAR(w.Position().y, 300.0f - 8.0f * static_cast<float>(c.Frames) / 300.0f, 1e-2f);
    // Comparing by angle difference makes −5 and 355 count as the same tilt.
    EXPECT_NEAR(DeltaAngle(w.Object().LocalEulerAngles().z, c.ExpectTilt), 0.0f, 1e-2f);
}

// The tilt moves 5 degrees in 300 frames and stops at its target: 900 frames would give 15, but a
// target of −10 holds it there.
INSTANTIATE_TEST_SUITE_P(Cases, WreckPartTest,
                         ::testing::Values(TiltCase{-90, 0, 300, -5}, TiltCase{90, 0, 600, 10},
                                           TiltCase{-10, 0, 900, -10},
                                           // From 170 the way to −90 is up through 180.
                                           TiltCase{-90, 170, 300, 175}, TiltCase{90, 88, 300, 90}));

TEST(WreckPartLifeTest, PausedItWaitsAndBelowTheWorldItGoes) {
    ObjectWorld world;
    // One frame sinks about 0.027, so a single unpaused update from 0.01 ends below zero.
    WreckPart& w = world.Add<WreckPart>({1000, 0.01f, 0});
    GameCore::GamePaused = true;
    w.Update();
    EXPECT_EQ(w.Position().y, 0.01f);
    EXPECT_TRUE(world.Registered(w));
    GameCore::GamePaused = false;
    w.Update();
    EXPECT_FALSE(world.Registered(w));
}

}  // namespace
}  // namespace sortie::objects_test
