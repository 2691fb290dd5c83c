#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TextureCoverage.h"

namespace sortie::engine {
namespace {

using Kind = TextureCoverage::Kind;
constexpr int kCell = TextureCoverage::kCell;
constexpr uint32_t kClear = 0x00ffffffu;
constexpr uint32_t kOpaque = 0xff336699u;
constexpr uint32_t kHalf = 0x80336699u;

// Pixels of w × h, row 0 at the bottom, all `fill`.
struct Pixels {
    int W, H;
    std::vector<uint32_t> P;
    Pixels(int w, int h, uint32_t fill) : W(w), H(h), P(size_t(w) * size_t(h), fill) {}
    void Set(int x, int y, uint32_t v) { P[size_t(y) * size_t(W) + size_t(x)] = v; }
};

TEST(TextureCoverageTest, CellsAreClearOpaqueOrMixedByTheirAlphaAndReach) {
    // Three cells across, two up: a clear column, an opaque one, a mixed one.
    Pixels px(3 * kCell, 2 * kCell, kOpaque);
    for (int y = 0; y < px.H; ++y) {
        for (int x = 0; x < kCell; ++x) px.Set(x, y, kClear);
    }
    px.Set(2 * kCell + 5, 3, kHalf);
    px.Set(2 * kCell + 7, kCell + 9, kClear);
    struct Case {
        int Reach;
        Kind Expected[2][3];  // [row][column], row 0 at the bottom
    };
    const Case cases[] = {
        // Nearest sampling: each cell stands alone.
        {0, {{Kind::Clear, Kind::Opaque, Kind::Mixed}, {Kind::Clear, Kind::Opaque, Kind::Mixed}}},
        // Linear sampling reaches a texel over: the clear and opaque columns meet and both mix.
        {1, {{Kind::Mixed, Kind::Mixed, Kind::Mixed}, {Kind::Mixed, Kind::Mixed, Kind::Mixed}}},
    };
    for (const Case& c : cases) {
        TextureCoverage cover;
        cover.Reset(px.W, px.H, c.Reach);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(cover.At(column, row), Kind::Mixed) << "nothing known before the pixels";
        }
        cover.Update(px.P.data(), RectI{0, 0, px.W, px.H});
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(cover.At(column, row), c.Expected[row][column])
                    << "reach " << c.Reach << " cell " << column << "," << row;
        }
        EXPECT_EQ(cover.At(-1, 0), Kind::Mixed);
        EXPECT_EQ(cover.At(3, 0), Kind::Mixed);
    }
}

TEST(TextureCoverageTest, AnUpdateRebuildsTheCellsItsRegionCanReach) {
    // 40 x 20: columns of 16, 16 and a partial 8; rows of 16 and a partial 4.
    Pixels px(40, 20, kOpaque);
    TextureCoverage cover;
    cover.Reset(px.W, px.H, 1);
    cover.Update(px.P.data(), RectI{0, 0, px.W, px.H});
    ASSERT_EQ(cover.Columns(), 3);
    ASSERT_EQ(cover.Rows(), 2);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(cover.At(column, 1), Kind::Opaque);

    // A crater at (16, 8): only what is updated sees it, and the cell to its left by its reach.
    px.Set(16, 8, kClear);
    cover.Update(px.P.data(), RectI{0, 0, 1, 1});
    EXPECT_EQ(cover.At(1, 0), Kind::Opaque) << "not updated yet";
    cover.Update(px.P.data(), RectI{16, 8, 1, 1});
    EXPECT_EQ(cover.At(1, 0), Kind::Mixed);
    EXPECT_EQ(cover.At(0, 0), Kind::Mixed) << "linear sampling reaches across the cell edge";
    EXPECT_EQ(cover.At(2, 0), Kind::Opaque);
    EXPECT_EQ(cover.At(1, 1), Kind::Opaque);

    // All clear again once every pixel is.
    for (uint32_t& p : px.P) p = kClear;
    cover.Update(px.P.data(), RectI{-10, -10, 100, 100});
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) EXPECT_EQ(cover.At(column, row), Kind::Clear);
    }
    // Nothing to look at changes nothing.
    cover.Update(nullptr, RectI{0, 0, 40, 20});
    cover.Update(px.P.data(), RectI{50, 0, 4, 4});
    EXPECT_EQ(cover.At(0, 0), Kind::Clear);
}

TEST(TextureCoverageTest, AGradientIsKnownByRowsOfOneColour) {
    // 8 x 40, a colour per row.
    Pixels px(8, 40, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 8; ++x) px.Set(x, y, 0xff000000u | uint32_t(y * 5));
    }
    TextureCoverage cover;
    cover.Reset(px.W, px.H, 1);
    EXPECT_FALSE(cover.RowsOfOneColour()) << "nothing known before the pixels";
    cover.Update(px.P.data(), RectI{0, 0, 8, 40});
    EXPECT_TRUE(cover.RowsOfOneColour());
    // One pixel off in one row, then mended: only the rows updated are looked at again.
    px.Set(3, 22, 0xff00ff00u);
    cover.Update(px.P.data(), RectI{3, 22, 1, 1});
    EXPECT_FALSE(cover.RowsOfOneColour());
    px.Set(3, 22, 0xff000000u | uint32_t(22 * 5));
    cover.Update(px.P.data(), RectI{0, 20, 8, 4});
    EXPECT_TRUE(cover.RowsOfOneColour());
    TextureCoverage none;
    EXPECT_FALSE(none.RowsOfOneColour());
}

}  // namespace
}  // namespace sortie::engine
