/*
 * Tests the angle helpers with tables of inputs and expected results: DeltaAngle gives the signed
 * shortest turn between two angles, and Repeat wraps a value into a given length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/AngleMath.h"

namespace sortie {
namespace {

TEST(AngleMathTest, DeltaAngleWrapsIntoHalfTurns) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Results lie above -180 and up to 180: from 10 to 350 is 340 - 360 = -20, and an exact half
    // turn comes out as +180 in either direction.
    const std::vector<Case> cases = {
        {0, 0, 0},          {0, 90, 90},    {90, 0, -90},       {10, 350, -20},
        {350, 10, 20},      {0, 180, 180},  {0, -180, 180},     {180, 0, 180},
        {-90, 90, 180},     {0, 181, -179}, {0, -181, 179},     {0, 540, 180},
        {720, 30, 30},      {-725, 5, 10},  {0, 359.5f, -0.5f}, {30.5f, 30.25f, -0.25f},
        {1000, -1000, 160}, {0, 360, 0},    {45, -315, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(AngleMathTest, RepeatStaysInsideTheLength) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    const std::vector<Case> cases = {
        {370, 360, 10}, {-10, 360, 350}, {360, 360, 0}, {0, 360, 0}, {7.5f, 2.5f, 0}, {-0.5f, 2, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " mod " << c.length;
    }
    // A tiny negative angle rounds to a full turn in single precision; it must not leave the range.
    const float tiny = Repeat(-1e-6f, 360);
    // The upper check admits 360 itself, since floats near 360 are about 3e-5 apart and cannot
    // hold 360 - 1e-6.
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LE(tiny, 360.0f);
    EXPECT_NEAR(DeltaAngle(0, -1e-6f), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sortie
