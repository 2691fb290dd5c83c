#include <gtest/gtest.h>

#include <vector>

#include "engine/render/OcclusionGrid.h"

namespace sortie::engine {
namespace {

TEST(OcclusionGridTest, OnlyTilesWhollyInsideAnOpaqueRectangleHideWhatIsBehind) {
    OcclusionGrid grid;
    grid.Reset(100, 50);  // 7 x 4 tiles, the last column and row partial
    const RectF behind{20, 20, 10, 10};
    EXPECT_TRUE(grid.Visible(behind));
    // Half a pixel short of the tile edges: the tiles it only partly fills stay open.
    grid.Cover(RectF{16.5f, 16, 16, 16});
    EXPECT_TRUE(grid.Visible(behind));
    grid.Cover(RectF{16, 16, 16, 16});
    EXPECT_FALSE(grid.Visible(behind));
    EXPECT_FALSE(grid.Visible(RectF{16, 16, 16, 16}));
    EXPECT_TRUE(grid.Visible(RectF{16, 16, 16.5f, 16})) << "reaches into the next tile";
    EXPECT_TRUE(grid.Visible(RectF{-5, 20, 10, 5})) << "off the grid counts as seen";
    EXPECT_FALSE(grid.Visible(RectF{20, 20, 0, 10})) << "an empty rectangle shows nothing";

    // The partial tiles at the screen's edge hide once covered to the edge.
    grid.Cover(RectF{97, 40, 3, 10});
    EXPECT_TRUE(grid.Visible(RectF{96, 48, 4, 2}));
    grid.Cover(RectF{96, 48, 4, 2});
    EXPECT_FALSE(grid.Visible(RectF{96, 48, 4, 2}));
}

TEST(OcclusionGridTest, OpenPartsAreTheSpansStillSeenBandByBand) {
    OcclusionGrid grid;
    grid.Reset(64, 64);  // 4 x 4 tiles
    // Hide the bottom half, and the right half of the row above it.
    grid.Cover(RectF{0, 32, 64, 32});
    grid.Cover(RectF{32, 16, 32, 16});
    std::vector<RectF> parts;
    grid.OpenParts(RectF{4, 4, 56, 56}, parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (RectF{4, 4, 56, 12})) << "the top row, all open";
    EXPECT_EQ(parts[1], (RectF{4, 16, 28, 16})) << "the second row up to its hidden half";

    parts.clear();
    grid.OpenParts(RectF{0, 40, 64, 20}, parts);
    EXPECT_TRUE(parts.empty());

    // A rectangle whose tiles are all open comes back whole.
    parts.clear();
    grid.OpenParts(RectF{1, 1, 10, 10}, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (RectF{1, 1, 10, 10}));
}

}  // namespace
}  // namespace sortie::engine
