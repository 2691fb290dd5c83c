/*
 * Cuts the same craters in two identical levels, one with ScorchCraters set, to separate what
 * scorching may change from what it must not. Alpha and the height curve have to come out the same
 * on both, while colour may differ only in solid pixels within a band around the cut. The last
 * test checks that the pending upload grows by no more than that band.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TerrainFixture.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CraterScorch.h"

namespace sortie {
namespace {

using engine::RectI;
using engine::Vec3;
using terrain_test::FlatLevel;
using terrain_test::kGroundColour;
using terrain_test::NoisyLevel;
using terrain_test::TerrainFixture;

struct Blast {
    Vec3 centre;
    int size;
};

// Over the seams, into the bottom row, overlapping, tiny, off the level's left end.
const Blast kBlasts[] = {{{1021.0f, 110.0f, 0.0f}, 12}, {{2042.5f, 90.0f, 0.0f}, 25},
                         {{1500.0f, 3.0f, 0.0f}, 20},   {{1515.0f, 18.0f, 0.0f}, 20},
                         {{3000.0f, 100.0f, 0.0f}, 0},  {{-4.0f, 60.0f, 0.0f}, 15},
                         {{2600.0f, 120.0f, 0.0f}, 40}};

double Distance(int x, int y, int cx, int cy) {
    return std::sqrt(double(x - cx) * (x - cx) + double(y - cy) * (y - cy));
}

// Sums the three colour bytes and leaves out the top one, alpha, so the range is 0 to 765.
int Brightness(uint32_t p) {
    return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF);
}

TEST(CraterScorchTest, MaskAndCurveAreThoseOfTheMaskOnlyCut) {
    TerrainFixture plain;
    TerrainFixture burnt;
    burnt.ground->ScorchCraters = true;
    plain.Generate(NoisyLevel(4));
    burnt.Generate(NoisyLevel(4));
    // The order has to be the same on both levels: the crater at 1515 overlaps the one at 1500, so
    // it cuts into ground that an earlier blast may have charred.
    for (const Blast& b : kBlasts) {
        BombExploder(*plain.ground, plain.checker).CreateCrater(b.centre, b.size);
        BombExploder(*burnt.ground, burnt.checker).CreateCrater(b.centre, b.size);
    }
    EXPECT_EQ(burnt.checker.HeightCurve, plain.checker.HeightCurve);
    size_t charred = 0;
    for (size_t t = 0; t < plain.ground->Textures().size(); ++t) {
        const auto& a = plain.ground->Textures()[t]->Pixels();
        const auto& b = burnt.ground->Textures()[t]->Pixels();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i] >> 24, b[i] >> 24) << "tile " << t << " pixel " << i;
            // Alpha is known to be equal here, so a difference is one of colour; the count shows
            // below that scorching took place at all.
            charred += a[i] != b[i];
        }
    }
    EXPECT_GT(charred, 0u);
    // Where tiles overlap, the left tile's copy of a charred column is charred alike.
    for (int y = 80; y <= 125; ++y) {
        // Tiles start 1021 columns apart, so column 1022 of tile 0 and column 1 of tile 1 show the
        // same world column. A cut can clear one copy and leave the other, hence the comparison
        // only where both are solid.
        for (int c = 1; c < 3; ++c) {
            const uint32_t left = burnt.TilePixel(0, 1021 + c, y);
            if ((left >> 24) != 0 && (burnt.TilePixel(1, c, y) >> 24) != 0) {
                EXPECT_EQ(left, burnt.TilePixel(1, c, y)) << c << "," << y;
            }
        }
    }
}

TEST(CraterScorchTest, RimIsDarkenedAndTheRestUntouched) {
    struct Case {
        int cx, cy, size;
    };
    // Mid-ground, small, a single pixel, and one that reaches the surface and a seam.
    const Case cases[] = {{2500, 200, 25}, {1700, 150, 3}, {1300, 100, 0}, {3050, 270, 60}};
    for (const Case& c : cases) {
        TerrainFixture plain;
        TerrainFixture burnt;
        burnt.ground->ScorchCraters = true;
        plain.Generate(FlatLevel(4, 300));
        burnt.Generate(FlatLevel(4, 300));
        const Vec3 centre{float(c.cx), float(c.cy), 0.0f};
        BombExploder(*plain.ground, plain.checker).CreateCrater(centre, c.size);
        BombExploder(*burnt.ground, burnt.checker).CreateCrater(centre, c.size);
        const int band = CraterScorch::BandFor(c.size);
        const int reach = c.size + band + 4;
        int rim = 0;
        for (int x = c.cx - reach; x <= c.cx + reach; ++x) {
            for (int y = std::max(0, c.cy - reach); y <= c.cy + reach; ++y) {
                const uint32_t was = plain.ground->GetPixel32({float(x), float(y), 0.0f});
                const uint32_t p = burnt.ground->GetPixel32({float(x), float(y), 0.0f});
                // Pixels fall into three groups. Solid ones up to size + 1 from the centre must be
                // dark, air and anything beyond size + band must match the plain level, and those
                // in between may have any shade. With size 0 the first group is the four
                // neighbours at distance 1, since a diagonal one is already 1.41 away.
                const double d = Distance(x, y, c.cx, c.cy);
                if ((was >> 24) != 0 && d <= c.size + 1.0) {
                    // Right at the cut the ground is well on its way to soot.
                    ASSERT_EQ(was, kGroundColour);
                    ASSERT_EQ(p >> 24, 0xFFu);
                    ASSERT_LT(Brightness(p), Brightness(kGroundColour) * 2 / 3)
                        << c.size << ": " << x << "," << y;
                    ++rim;
                } else if ((was >> 24) == 0 || d > c.size + band) {
                    ASSERT_EQ(p, was) << c.size << ": " << x << "," << y;
                }
            }
        }
        EXPECT_GT(rim, 0) << c.size;
    }
}

TEST(CraterScorchTest, UploadCoversTheCraterAndItsBandOnly) {
    TerrainFixture f;
    f.ground->ScorchCraters = true;
    f.Generate(FlatLevel(4, 300));
    BombExploder(*f.ground, f.checker).CreateCrater({2500.0f, 200.0f, 0.0f}, 25);
    const int band = CraterScorch::BandFor(25);
    const auto dirty = f.ground->Textures()[2]->TakeDirty();
    ASSERT_TRUE(dirty.has_value());
    const RectI cut{2500 - 2042 - 25, 175, 51, 51};
    const RectI grown{cut.x - band, cut.y - band, cut.w + 2 * band, cut.h + 2 * band};
    // A union that leaves the dirty rectangle unchanged means it contains the cut; an intersection
    // that does so means it stays inside the grown one.
    EXPECT_EQ(RectI::Union(*dirty, cut), *dirty);
    EXPECT_EQ(RectI::Intersect(*dirty, grown), *dirty);
    for (size_t t : {0u, 1u, 3u}) EXPECT_FALSE(f.ground->Textures()[t]->HasPendingUpload()) << t;
}

}  // namespace
}  // namespace sortie
