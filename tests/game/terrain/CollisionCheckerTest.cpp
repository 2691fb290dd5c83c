/*
 * Pins down the answers of the terrain queries: whether a point is ground, water or out of bounds,
 * and what mean height and slope the curve has at a column. Some tests use a generated flat level,
 * where pixels, curve and water level work together; others fill HeightCurve by hand on a checker
 * with no ground behind it. Many cases sit on either side of a limit and so show which comparisons
 * are strict.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TerrainFixture.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {
namespace {

using engine::Vec3;
using terrain_test::FlatLevel;
using terrain_test::TerrainFixture;

class CollisionCheckerTest : public ::testing::Test, public TerrainFixture {
protected:
    void SetUp() override { Generate(FlatLevel(4, 300)); }
};

TEST_F(CollisionCheckerTest, GroundFollowsThePixels) {
    struct Case {
        Vec3 p;
        bool hit;
    };
    const Case cases[] = {
        {{1500.0f, 299.5f, 0.0f}, true},  {{1500.0f, 300.0f, 0.0f}, false}, {{1500.0f, 0.0f, 0.0f}, true},
        {{1500.0f, -0.01f, 0.0f}, false}, {{1021.5f, 100.0f, 0.0f}, false},  // a tile's first column is air
        {{4095.0f, 50.0f, 0.0f}, false},                                     // past the tiles' last column
        {{4096.0f, 50.0f, 0.0f}, false},  {{100.0f, 509.0f, 0.0f}, true},    // the start wall
        {{100.0f, 510.0f, 0.0f}, true},  // its curve entry is above 550: solid at any altitude
        {{NAN, 100.0f, 0.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.IsCollisionWithGround(c.p), c.hit) << c.p.x << "," << c.p.y;

    // In column 1500 this cuts rows 190 to 210, so row 189 is the first one left solid below the
    // crater.
    BombExploder(*ground, checker).CreateCrater({1500.0f, 200.0f, 0.0f}, 10);
    EXPECT_FALSE(checker.IsCollisionWithGround({1500.0f, 200.0f, 0.0f}));
    EXPECT_TRUE(checker.IsCollisionWithGround({1500.0f, 189.0f, 0.0f}));
}

TEST_F(CollisionCheckerTest, LeftOfZeroIsNeverGroundAndTallColumnsAreSolid) {
    // An entry above 550 makes column 0 solid even at altitude 700, so the miss at -0.5 can only
    // come from rejecting negative x before it is turned into a column.
    checker.HeightCurve[0] = 600;
    EXPECT_TRUE(checker.IsCollisionWithGround({0.0f, 700.0f, 0.0f}));
    EXPECT_FALSE(checker.IsCollisionWithGround({-0.5f, 700.0f, 0.0f}));  // truncation would say column 0

    struct Case {
        int32_t entry;
        bool hit;
    };
    for (const Case& c : {Case{551, true}, Case{550, false}, Case{300, false}}) {
        checker.HeightCurve[2000] = c.entry;
        EXPECT_EQ(checker.IsCollisionWithGround({2000.5f, 700.0f, 0.0f}), c.hit) << c.entry;
    }
}

// With no pixels to read, column 11 misses at 100 although its entry is 200, while the 551 in
// column 10 is still solid. Water misses at -50 even though WaterLevel gives 0, so the absent
// ground is not treated as water at level 0.
TEST(CollisionCheckerBareTest, WithoutGroundControllerOnlyTheCurveCounts) {
    CollisionChecker checker;
    checker.HeightCurve.assign(2048, 200);
    checker.HeightCurve[10] = 551;
    EXPECT_TRUE(checker.IsCollisionWithGround({10.0f, 300.0f, 0.0f}));
    EXPECT_FALSE(checker.IsCollisionWithGround({11.0f, 100.0f, 0.0f}));
    EXPECT_FALSE(checker.IsCollisionWithWater({11.0f, -50.0f, 0.0f}));
    EXPECT_EQ(checker.WaterLevel(), 0);
}

TEST_F(CollisionCheckerTest, WaterAndAboveWater) {
    ground->Level.WaterHeight = 100;
    EXPECT_TRUE(checker.IsCollisionWithWater({50.0f, 99.9f, 0.0f}));
    EXPECT_FALSE(checker.IsCollisionWithWater({50.0f, 100.0f, 0.0f}));
    EXPECT_EQ(checker.WaterLevel(), 100);
    checker.HeightCurve[1500] = 100;
    checker.HeightCurve[1501] = 101;
    struct Case {
        int waterHeight;
        int x;
        bool above;
    };
    // Columns outside the curve count as height 0, as in GetHeight: that is not above water at 100
    // but is above water at -100. An entry equal to the water level is not above it.
    const Case cases[] = {
        {100, 1500, false}, {100, 1501, true},  {100, -1, false},   {100, 4096, false},
        {-100, -1, true},   {-100, 4096, true}, {-100, 1500, true},
    };
    for (const Case& c : cases) {
        ground->Level.WaterHeight = c.waterHeight;
        EXPECT_EQ(checker.AboveWater(c.x), c.above) << c.waterHeight << " at " << c.x;
    }
}

TEST(CollisionCheckerCurveTest, HeightsMeansAndSlopes) {
    CollisionChecker checker;
    checker.HeightCurve.assign(100, 50);
    for (int i = 0; i < 10; ++i) checker.HeightCurve[size_t(i)] = i;  // 0, 1, 2, ...
    checker.HeightCurve[99] = 80;
    checker.HeightCurve[98] = 70;

    EXPECT_EQ(checker.LevelWidth(), 100);
    EXPECT_EQ(checker.GetHeight(3), 3);
    EXPECT_EQ(checker.GetHeight(-1), 0);
    EXPECT_EQ(checker.GetHeight(100), 0);

    // The window runs from x - 2 to x + 2, clipped to the curve, and the sum is divided by the
    // number of entries left. Around -3 it covers -5 to -1 and holds none, so the result is NaN,
    // which callers have to expect.
    EXPECT_FLOAT_EQ(checker.GetMediumHeight(0, 2), 1.0f);  // entries 0, 1, 2 only
    EXPECT_FLOAT_EQ(checker.GetMediumHeight(5, 2), 5.0f);
    EXPECT_FLOAT_EQ(checker.GetMediumHeight(99, 2), (50.0f + 70.0f + 80.0f) / 3.0f);
    EXPECT_FLOAT_EQ(checker.GetMediumHeight(-2, 2), 0.0f);  // just entry 0
    EXPECT_TRUE(std::isnan(checker.GetMediumHeight(-3, 2)));
    EXPECT_TRUE(std::isnan(checker.GetMediumHeight(102, 2)));
    EXPECT_FLOAT_EQ(checker.GetMediumHeight(20, 0), 50.0f);

    struct Case {
        int x;
        float degrees;
    };
    // The slope compares five-column means centred on x - 5 and x + 5. At 4 and 95 one centre
    // falls on -1 or 100, off the curve, and the answer is 0 although part of that window still
    // holds entries. At 94 the difference is 50 - 66.7 over 10 columns, about -59 degrees.
    const Case cases[] = {
        {4, 0.0f},   // too close to the start
        {40, 0.0f},  // flat
        {95, 0.0f},  // too close to the end
        {-1, 0.0f},
        // Columns 87-91 average 50, 97-99 average 66.7: climbing to the right.
        {94, static_cast<float>(std::atan2(50.0 - 200.0 / 3.0, 10.0)) * 57.29578f},
    };
    for (const Case& c : cases) EXPECT_NEAR(checker.GetSlope(c.x), c.degrees, 1e-4f) << c.x;
}

TEST(CollisionCheckerCurveTest, SlopeIsFortyFiveWhereOneSideIsTenHigher) {
    struct Case {
        int32_t left;
        int32_t right;
        float degrees;
    };
    // The means differ by 10 and their centres lie 10 columns apart, so the angle is atan(10 /
    // 10), positive where the left side is higher.
    for (const Case& c : {Case{110, 100, 45.0f}, Case{100, 110, -45.0f}}) {
        CollisionChecker checker;
        checker.HeightCurve.assign(200, c.right);
        for (size_t i = 0; i < 100; ++i) checker.HeightCurve[i] = c.left;
        // Columns 93-97 against 103-107.
        EXPECT_NEAR(checker.GetSlope(100), c.degrees, 1e-4f) << c.left << " " << c.right;
        EXPECT_EQ(checker.GetSlope(150), 0.0f);
    }
}

TEST_F(CollisionCheckerTest, OutOfBounds) {
    struct Case {
        Vec3 p;
        bool out;
    };
    // The left edge is already out at 0, while row 0 is still in. On the right a margin of 100
    // past the 4096 columns is allowed, and the upper limits 4196 and 760 themselves count as out.
    const Case cases[] = {
        {{0.0f, 100.0f, 0.0f}, true},   {{0.001f, 100.0f, 0.0f}, false}, {{-5.0f, 100.0f, 0.0f}, true},
        {{500.0f, 760.0f, 0.0f}, true}, {{500.0f, 759.9f, 0.0f}, false}, {{500.0f, -0.1f, 0.0f}, true},
        {{500.0f, 0.0f, 0.0f}, false},  {{4196.0f, 100.0f, 0.0f}, true}, {{4195.9f, 100.0f, 0.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.IsOutOfBounds(c.p), c.out) << c.p.x << "," << c.p.y;
}

}  // namespace
}  // namespace sortie
