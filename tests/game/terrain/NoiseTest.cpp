/*
 * Checks one-dimensional noise at hand-worked points, at whole numbers, and over a wide sweep for
 * range and spread.
 */
#include <gtest/gtest.h>

#include "game/terrain/Noise.h"

namespace sortie {
namespace {

TEST(NoiseTest, KnownValuesFollowThePermutationAndGradients) {
    // Halfway between whole numbers both distances are 0.5, so each weight is (1 − 0.25)^4 =
    // 0.31640625; for x = 0.5 that gives 0.395 × (1.265625 − 0.158203), about 0.437.
    struct Case {
        float x;
        float expected;
    };
    // Worked by hand from the permutation's first entries (151, 160, 137) and its last (180).
    const Case cases[] = {
        {0.5f, 0.395f * (0.31640625f * 8.0f * 0.5f + 0.31640625f * 1.0f * -0.5f)},
        {1.5f, 0.395f * (0.31640625f * 1.0f * 0.5f + 0.31640625f * -2.0f * -0.5f)},
        {-0.5f, 0.395f * (0.31640625f * 5.0f * 0.5f + 0.31640625f * 8.0f * -0.5f)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Noise::Generate(c.x), c.expected) << c.x;
}

TEST(NoiseTest, WholeNumbersGiveZero) {
    // Here the distance to the point's own whole number is 0, and the weight of the next one is (1
    // − 1)^4 = 0.
    for (float x : {0.0f, 1.0f, 2.0f, 255.0f, 256.0f, -1.0f, -2.0f, -300.0f, 2500.0f}) {
        EXPECT_EQ(Noise::Generate(x), 0.0f) << x;
    }
}

TEST(NoiseTest, StaysWithinUnitRangeAndVaries) {
    float lo = 0.0f;
    float hi = 0.0f;
    for (int i = -40000; i < 40000; ++i) {
        const float v = Noise::Generate(static_cast<float>(i) * 0.0137f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A flat or one-sided function would also pass the bounds.
    EXPECT_LT(lo, -0.5f);
    EXPECT_GT(hi, 0.5f);
}

}  // namespace
}  // namespace sortie
