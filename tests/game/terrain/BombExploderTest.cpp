#include <gtest/gtest.h>

#include <cmath>

#include "TerrainFixture.h"
#include "game/terrain/BombExploder.h"

namespace sortie {
namespace {

using engine::RectI;
using engine::Vec3;
using terrain_test::FlatLevel;
using terrain_test::kGroundColour;
using terrain_test::TerrainFixture;

class BombExploderTest : public ::testing::Test, public TerrainFixture {
protected:
    void SetUp() override { Generate(FlatLevel(4, 300)); }  // ground up to row 299 away from the walls

    void Crater(Vec3 centre, int size) { BombExploder(*ground, checker).CreateCrater(centre, size); }
    bool Solid(int worldX, int y) const {
        return (ground->GetPixel32({float(worldX), float(y), 0.0f}) >> 24) > 0;
    }
};

bool InDisc(int x, int y, int cx, int cy, int size) {
    return std::sqrt(double(x - cx) * (x - cx) + double(y - cy) * (y - cy)) <= size;
}

TEST_F(BombExploderTest, CutsTheDiscAndLowersTheCurve) {
    const std::vector<int32_t> before = checker.HeightCurve;
    Crater({2500.7f, 200.9f, 3.0f}, 25);  // truncated to (2500, 200)
    for (int x = 2470; x <= 2530; ++x) {
        for (int y = 170; y <= 230; ++y) {
            ASSERT_EQ(Solid(x, y), !InDisc(x, y, 2500, 200, 25)) << x << "," << y;
        }
        const int32_t expected =
            std::abs(x - 2500) <= 25
                ? std::min(before[size_t(x)],
                           200 - int32_t(std::floor(std::sqrt(625.0 - (x - 2500.0) * (x - 2500.0)))))
                : before[size_t(x)];
        EXPECT_EQ(checker.HeightCurve[size_t(x)], expected) << x;
    }
    // A pixel at exactly the radius is cut.
    EXPECT_FALSE(Solid(2525, 200));
    EXPECT_FALSE(Solid(2515, 220));  // 15² + 20² = 25²
}

TEST_F(BombExploderTest, CraterAtTheBottomCutsRowsZeroToThirtyFive) {
    Crater({100.0f, 10.0f, 0.0f}, 25);
    for (int x = 70; x <= 130; ++x) {
        for (int y = 0; y <= 40; ++y) ASSERT_EQ(Solid(x, y), !InDisc(x, y, 100, 10, 25)) << x << "," << y;
    }
    EXPECT_TRUE(Solid(100, 36));
    EXPECT_FALSE(Solid(100, 35));
    // The discs that reach row 0 take the curve to 0; 23 columns off centre the lowest cut is row 1.
    for (int x = 78; x <= 122; ++x) EXPECT_EQ(checker.HeightCurve[size_t(x)], 0) << x;
    EXPECT_EQ(checker.HeightCurve[77], 1);
    EXPECT_EQ(checker.HeightCurve[123], 1);
}

TEST_F(BombExploderTest, CraterLeftOfTheLevelCutsColumnsZeroToTen) {
    const std::vector<uint32_t> tile1 = ground->Textures()[1]->Pixels();
    Crater({-10.0f, 200.0f, 0.0f}, 20);
    for (int x = 1; x <= 10; ++x) {  // entry 0 is never written: it stays 0
        EXPECT_FALSE(Solid(x, 200)) << x;
        EXPECT_EQ(checker.HeightCurve[size_t(x)],
                  200 - int32_t(std::floor(std::sqrt(400.0 - (x + 10.0) * (x + 10.0)))));
    }
    EXPECT_TRUE(Solid(11, 200));
    EXPECT_EQ(ground->Textures()[1]->Pixels(), tile1);
}

TEST(BombExploderEndTest, ColumnsPastTheLastTileAreNotCut) {
    TerrainFixture f;
    f.Generate(FlatLevel(4, 300, LevelMode::Boss));  // the end wall: ground in every row
    BombExploder(*f.ground, f.checker).CreateCrater({4100.0f, 200.0f, 0.0f}, 30);
    EXPECT_EQ(f.checker.HeightCurve.size(), 4096u);
    // World 4083 is the last column a tile owns; 4084 to 4086 lie only in tile 3's overlap,
    // which nothing but a cut at 4084 (a tile that does not exist) would clear.
    EXPECT_EQ(f.TilePixel(3, 1020, 200), 0u);
    EXPECT_EQ(f.TilePixel(3, 1021, 200), kGroundColour);
    EXPECT_EQ(f.TilePixel(3, 1022, 200), kGroundColour);
    // The curve past the tiles stays 0; at 4087 the wall's entry is lowered to the crater.
    EXPECT_EQ(f.checker.HeightCurve[4090], 0);
    EXPECT_EQ(f.checker.HeightCurve[4087], 173);  // 13 columns off centre: 27 rows down
}

TEST_F(BombExploderTest, SeamColumnClearsTheWholeOverlap) {
    // The disc holds world column 1021 in rows 197 to 203 and columns 1022, 1023 in rows 196 to 204;
    // only the cut at 1021 reaches the left tile, over the whole overlap.
    Crater({1025.0f, 200.0f, 0.0f}, 5);
    auto tile = [&](size_t t, int col, int y) { return (TilePixel(t, col, y) >> 24) > 0; };
    for (int y = 190; y <= 210; ++y) {
        const bool cut1021 = y >= 197 && y <= 203;
        // A tile's first and last columns are always air.
        EXPECT_FALSE(tile(1, 0, y)) << y;
        EXPECT_FALSE(tile(0, 1023, y)) << y;
        for (int col = 1021; col <= 1022; ++col) EXPECT_EQ(tile(0, col, y), !cut1021) << col << "," << y;
        EXPECT_EQ(tile(1, 1, y), !(y >= 196 && y <= 204)) << y;
    }
    // A crater that misses column 1021 leaves the left tile alone.
    const std::vector<uint32_t> left = ground->Textures()[0]->Pixels();
    Crater({1030.0f, 100.0f, 0.0f}, 8);
    EXPECT_EQ(ground->Textures()[0]->Pixels(), left);
    EXPECT_FALSE(tile(1, 1, 100));
}

TEST_F(BombExploderTest, SizeZeroCutsOnePixel) {
    const std::vector<uint32_t> before = ground->Textures()[1]->Pixels();
    Crater({1500.0f, 150.0f, 0.0f}, 0);
    std::vector<uint32_t> expected = before;
    expected[150 * 1024 + (1500 - 1021)] = 0u;
    EXPECT_EQ(ground->Textures()[1]->Pixels(), expected);
    EXPECT_EQ(checker.HeightCurve[1500], 150);
    EXPECT_EQ(ground->Textures()[1]->TakeDirty(), (RectI{1500 - 1021, 150, 1, 1}));
}

TEST_F(BombExploderTest, CutThroughAirStillLowersTheCurve) {
    // World column 1021 reads tile 1's column 0, which is air, yet its curve entry is the surface.
    ASSERT_FALSE(Solid(1021, 100));
    ASSERT_EQ(checker.HeightCurve[1021], 300);
    Crater({1021.0f, 100.0f, 0.0f}, 0);
    EXPECT_EQ(checker.HeightCurve[1021], 100);
    // Above the surface nothing is lowered.
    Crater({1500.0f, 400.0f, 0.0f}, 10);
    EXPECT_EQ(checker.HeightCurve[1500], 300);
}

TEST_F(BombExploderTest, UploadCoversTheCraterOnly) {
    Crater({2500.0f, 200.0f, 0.0f}, 25);
    EXPECT_EQ(ground->Textures()[2]->TakeDirty(), (RectI{2500 - 2042 - 25, 175, 51, 51}));
    for (size_t t : {0u, 1u, 3u}) EXPECT_FALSE(ground->Textures()[t]->HasPendingUpload()) << t;
    // Across a seam each tile gets its own part.
    Crater({2042.0f, 200.0f, 0.0f}, 10);
    EXPECT_EQ(ground->Textures()[1]->TakeDirty(), (RectI{1011, 190, 13, 21}));
    EXPECT_EQ(ground->Textures()[2]->TakeDirty(), (RectI{0, 190, 11, 21}));
}

TEST_F(BombExploderTest, OutOfRangeRowsAndHugeSizesAreSafe) {
    Crater({1500.0f, 700.0f, 0.0f}, 20);  // wholly above the editable band
    for (int x = 1480; x <= 1520; ++x) EXPECT_EQ(checker.HeightCurve[size_t(x)], 300);
    Crater({1500.0f, -100.0f, 0.0f}, 20);  // wholly below row 0
    EXPECT_TRUE(Solid(1500, 0));
    Crater({1500.0f, 100.0f, 0.0f}, -4);
    EXPECT_TRUE(Solid(1500, 100));
    Crater({NAN, 100.0f, 0.0f}, 5);
    Crater({1.0e30f, 100.0f, 0.0f}, 5);
    Crater({2000.0f, 250.0f, 0.0f}, 2'000'000'000);  // clears the whole editable band
    EXPECT_FALSE(Solid(1000, 0));
    EXPECT_FALSE(Solid(4000, 509));
    EXPECT_EQ(checker.HeightCurve[3000], 0);
}

}  // namespace
}  // namespace sortie
