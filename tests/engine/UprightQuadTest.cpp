/*
 * Checks the steps that turn four corners into upright pieces to draw. AsUpright accepts or
 * refuses the corners, ClipUpright cuts the quad to a rectangle, SplitByCoverage divides it by the
 * kinds of its texture cells, and TrimPiece cuts a single piece down. Throughout, the screen
 * rectangle keeps a positive size and mirroring lives in the order of the texture coordinates, so
 * each step has to cut both in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/UprightQuad.h"

namespace sortie::engine {
namespace {

using Kind = TextureCoverage::Kind;
constexpr int kCell = TextureCoverage::kCell;

void ExpectNear(const RectF& a, const RectF& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.w, b.w, 1e-3f);
    EXPECT_NEAR(a.h, b.h, 1e-3f);
}

// Corners go in the order top-left, top-right, bottom-right, bottom-left, and positions and
// coordinates pair up by index.
std::array<Vertex, 4> Corners(std::array<Vec2, 4> pos, std::array<Vec2, 4> uv, Color c = Color::White()) {
    std::array<Vertex, 4> v;
    for (size_t i = 0; i < 4; ++i) v[i] = {pos[i], uv[i], c};
    return v;
}

TEST(UprightQuadTest, OnlyAxisAlignedOneColourQuadsAreUpright) {
    const std::array<Vec2, 4> uv{Vec2{0.25f, 0.0f}, Vec2{0.75f, 0.0f}, Vec2{0.75f, 1.0f}, Vec2{0.25f, 1.0f}};
    // Plain.
    std::optional<UprightQuad> q =
        AsUpright(Corners({Vec2{10, 20}, Vec2{50, 20}, Vec2{50, 80}, Vec2{10, 80}}, uv));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Screen, (RectF{10, 20, 40, 60}));
    EXPECT_FLOAT_EQ(q->U0, 0.25f);
    EXPECT_FLOAT_EQ(q->U1, 0.75f);
    EXPECT_FALSE(q->MirroredX());
    EXPECT_FALSE(q->MirroredY());
    // Mirrored left to right (a flipped sprite: its top-left corner on the right).
    q = AsUpright(Corners({Vec2{50, 20}, Vec2{10, 20}, Vec2{10, 80}, Vec2{50, 80}}, uv));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Screen, (RectF{10, 20, 40, 60}));
    EXPECT_TRUE(q->MirroredX());
    // U0 belongs to the left edge on screen, whichever corner was given first. Here that edge
    // carries the image's right side, so U0 is larger than U1.
    EXPECT_FLOAT_EQ(q->U0, 0.75f);
    // Upside down: mirrored both ways.
    q = AsUpright(Corners({Vec2{50, 80}, Vec2{10, 80}, Vec2{10, 20}, Vec2{50, 20}}, uv));
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->MirroredX());
    EXPECT_TRUE(q->MirroredY());

    // Turned a quarter, turned a little, sheared, squashed flat, two colours, texture on its side.
    EXPECT_FALSE(AsUpright(Corners({Vec2{50, 20}, Vec2{50, 80}, Vec2{10, 80}, Vec2{10, 20}}, uv)));
    // One pixel of tilt over 40 is already too much.
    EXPECT_FALSE(AsUpright(Corners({Vec2{10, 20}, Vec2{50, 21}, Vec2{49, 81}, Vec2{9, 80}}, uv)));
    EXPECT_FALSE(AsUpright(Corners({Vec2{12, 20}, Vec2{52, 20}, Vec2{50, 80}, Vec2{10, 80}}, uv)));
    // Top and bottom edges coincide, so there is no height to spread the texture over.
    EXPECT_FALSE(AsUpright(Corners({Vec2{10, 20}, Vec2{50, 20}, Vec2{50, 20}, Vec2{10, 20}}, uv)));
    std::array<Vertex, 4> two = Corners({Vec2{10, 20}, Vec2{50, 20}, Vec2{50, 80}, Vec2{10, 80}}, uv);
    two[2].Col = Color(1, 0, 0);
    EXPECT_FALSE(AsUpright(two));
    EXPECT_FALSE(AsUpright(Corners({Vec2{10, 20}, Vec2{50, 20}, Vec2{50, 80}, Vec2{10, 80}},
                                   {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}})));
    // NaN compares false with everything, itself included, so a check that merely looks for a
    // difference between the two left corners would not notice it.
    EXPECT_FALSE(AsUpright(Corners({Vec2{NAN, 20}, Vec2{50, 20}, Vec2{50, 80}, Vec2{NAN, 80}}, uv)));
}

TEST(UprightQuadTest, ClippingCutsTheTextureInProportion) {
    UprightQuad q;
    q.Screen = {100, 50, 200, 100};
    q.U0 = 1.0f;  // mirrored across
    q.U1 = 0.0f;
    q.V0 = 0.0f;
    q.V1 = 0.5f;
    // The quad spans x 100 to 300 and y 50 to 150; what remains is x 150 to 300 and y 50 to 100. A
    // quarter of the width goes from the left, so U0 moves from 1 to 0.75, and half the height
    // from the bottom, so V1 moves from 0.5 to 0.25.
    const std::optional<UprightQuad> cut = ClipUpright(q, RectF{150, 0, 1000, 100});
    ASSERT_TRUE(cut);
    ExpectNear(cut->Screen, RectF{150, 50, 150, 50});
    EXPECT_FLOAT_EQ(cut->U0, 0.75f);
    EXPECT_FLOAT_EQ(cut->U1, 0.0f);
    EXPECT_FLOAT_EQ(cut->V0, 0.0f);
    EXPECT_FLOAT_EQ(cut->V1, 0.25f);
    EXPECT_FALSE(ClipUpright(q, RectF{300, 50, 10, 10})) << "touching is not overlapping";
    // A clip that holds the whole quad must return it exactly, without rounding, hence the plain
    // equality.
    EXPECT_EQ(ClipUpright(q, RectF{0, 0, 1000, 1000})->Screen, q.Screen);
}

// A 4 x 3 cell texture (64 x 48) with a pattern of kinds, row 0 at the bottom.
TextureCoverage Pattern(const Kind (&kinds)[3][4]) {
    std::vector<uint32_t> px(64 * 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Kind k = kinds[y / kCell][x / kCell];
            // Mixed cells start out opaque as well; a single half-transparent texel at (3, 3) of
            // the cell is enough to make them mixed.
            uint32_t alpha = k == Kind::Clear ? 0u : 255u;
            if (k == Kind::Mixed && x % kCell == 3 && y % kCell == 3)
                alpha = 100u;
            px[size_t(y) * 64 + size_t(x)] = (alpha << 24) | 0x00808080u;
        }
    }
    TextureCoverage cover;
    // A reach of 0 keeps each cell's kind to its own texels. With 1, neighbours would mix across
    // their edges and the pattern would not come out as given.
    cover.Reset(64, 48, 0);
    cover.Update(px.data(), RectI{0, 0, 64, 48});
    return cover;
}

TEST(UprightQuadTest, PiecesCoverEveryTexelThatShowsOnceAndNoClearOne) {
    const Kind C = Kind::Clear, O = Kind::Opaque, M = Kind::Mixed;
    // The first row listed is the bottom of the image, so the picture reads upside down here.
    const Kind kinds[3][4] = {{O, O, O, O}, {M, O, O, C}, {C, C, M, C}};
    const TextureCoverage cover = Pattern(kinds);
    struct Case {
        RectF Screen;
        float U0, V0, U1, V1;
        bool Whole;
    };
    const Case cases[] = {
        {{0, 0, 64, 48}, 0, 0, 1, 1, true},               // the whole texture at its size
        {{10, 20, 128, 96}, 0, 0, 1, 1, true},            // twice as large
        {{0, 0, 90, 60}, 1, 0, 0, 1, true},               // mirrored
        {{0, 0, 40, 30}, 0.1f, 0.2f, 0.9f, 0.95f, true},  // a fractional part, smaller
        {{5, 5, 50, 50}, 0.2f, 0.3f, 0.7f, 0.9f, false},  // the same with whole texels spread
    };
    for (const Case& c : cases) {
        UprightQuad q;
        q.Screen = c.Screen;
        q.U0 = c.U0;
        q.V0 = c.V0;
        q.U1 = c.U1;
        q.V1 = c.V1;
        std::vector<CoveredPiece> pieces;
        SplitByCoverage(q, cover, c.Whole, pieces);
        // These texel rows count from the top of the image, unlike the texture's own rows. That is
        // why the lookup below uses 47 - t: t = 0 falls in kinds[2] and t = 47 in kinds[0].
        const RectI all = TexelsOf(q, 64, 48);
        // Every texel of the quad: in one piece unless its cell is clear, of its cell's kind.
        for (int t = all.y; t < all.y + all.h; ++t) {
            for (int x = all.x; x < all.x + all.w; ++x) {
                const Kind cell = kinds[(47 - t) / kCell][x / kCell];
                // Counting the holders catches both faults: a gap gives 0 and an overlap 2, which
                // would blend a mixed texel twice.
                int holders = 0;
                for (const CoveredPiece& p : pieces) {
                    if (!p.Texels.Contains(x, t))
                        continue;
                    ++holders;
                    ASSERT_EQ(p.Kind, cell) << x << "," << t;
                }
                ASSERT_EQ(holders, cell == Kind::Clear ? 0 : 1) << x << "," << t;
            }
        }
        // Screen rectangles in proportion to the texels, within the quad, touching where they meet.
        const float sx = c.Screen.w / float(all.w);
        // Screen pixels per texel, such as 96 / 48 = 2 for the doubled quad.
        const float sy = c.Screen.h / float(all.h);
        for (const CoveredPiece& p : pieces) {
            EXPECT_GE(p.Quad.Screen.x, c.Screen.x - 1e-3f);
            EXPECT_LE(p.Quad.Screen.x + p.Quad.Screen.w, c.Screen.x + c.Screen.w + 1e-3f);
            // Cutting a mirrored quad must not flip its pieces back.
            EXPECT_EQ(p.Quad.MirroredX(), q.MirroredX());
            // Sizes follow this even scale only when Whole is set; otherwise just the bounds and
            // the mirroring are checked.
            if (c.Whole) {
                EXPECT_NEAR(p.Quad.Screen.w, float(p.Texels.w) * sx, 1e-3f);
                EXPECT_NEAR(p.Quad.Screen.h, float(p.Texels.h) * sy, 1e-3f);
            }
        }
    }
}

TEST(UprightQuadTest, RowsOfTheSameRunsMergeIntoOnePiece) {
    const Kind O = Kind::Opaque, C = Kind::Clear;
    const Kind kinds[3][4] = {{O, O, C, C}, {O, O, C, C}, {O, O, C, C}};
    std::vector<CoveredPiece> pieces;
    UprightQuad q;
    q.Screen = {0, 0, 64, 48};
    SplitByCoverage(q, Pattern(kinds), true, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    // Two opaque cells across are 32 texels and three equal rows are 48, so one piece replaces
    // three. The clear right half gives no piece, and U1 stops at 32 / 64 = 0.5.
    EXPECT_EQ(pieces[0].Texels, (RectI{0, 0, 32, 48}));
    ExpectNear(pieces[0].Quad.Screen, RectF{0, 0, 32, 48});
    EXPECT_FLOAT_EQ(pieces[0].Quad.U1, 0.5f);
    EXPECT_EQ(pieces[0].Kind, Kind::Opaque);

    // No coverage known: the quad whole, as mixed.
    pieces.clear();
    // A coverage that was never filled must not make the quad vanish or pass for opaque. Mixed is
    // the kind that promises nothing about the pixels.
    SplitByCoverage(q, TextureCoverage{}, true, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].Kind, Kind::Mixed);
}

TEST(UprightQuadTest, TrimmingKeepsTheWholeTexelsThatShow) {
    CoveredPiece p;
    p.Quad.Screen = {0, 0, 100, 50};  // 20 x 10 texels at 5 pixels each
    p.Quad.U0 = 0.0f;
    p.Quad.U1 = 20.0f / 64.0f;
    p.Quad.V0 = 0.0f;
    p.Quad.V1 = 10.0f / 48.0f;
    p.Texels = {0, 0, 20, 10};
    p.Kind = Kind::Opaque;
    // Pixel 12 is 2.4 texels in and pixel 42 is 8.4, so the cut widens outward to texels 2 up to
    // 9. The screen rectangle then runs from 10 to 45, past the clip on both sides: trimming drops
    // whole texels but does not replace clipping.
    std::optional<CoveredPiece> t = TrimPiece(p, RectF{12, 0, 30, 50}, 64, 48, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Texels, (RectI{2, 0, 7, 10})) << "pixels 12 to 42 lie in texels 2 to 8";
    ExpectNear(t->Quad.Screen, RectF{10, 0, 35, 50});
    EXPECT_FLOAT_EQ(t->Quad.U0, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(t->Quad.V0, 0.0f) << "its own edges keep their coordinates";
    EXPECT_FALSE(TrimPiece(p, RectF{200, 0, 10, 10}, 64, 48, true));

    // Mirrored: the left of the screen is the right of the texels.
    p.Quad.U0 = 20.0f / 64.0f;
    p.Quad.U1 = 0.0f;
    // Ten pixels are two texels, and the left edge shows the last ones, 18 and 19 of 20. Texels
    // stays in image order with a positive width even though the quad is mirrored.
    t = TrimPiece(p, RectF{0, 0, 10, 50}, 64, 48, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Texels, (RectI{18, 0, 2, 10}));
    ExpectNear(t->Quad.Screen, RectF{0, 0, 10, 50});

    // A solid piece is cut exactly.
    CoveredPiece solid;
    solid.Quad.Screen = {0, 0, 100, 50};
    // This piece has no texels and the texture size is 0 x 0, so there is no grid to round to and
    // the fractional edge at 12.5 is kept.
    t = TrimPiece(solid, RectF{12.5f, 3, 30, 20}, 0, 0, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Quad.Screen, (RectF{12.5f, 3, 30, 20}));
}

}  // namespace
}  // namespace sortie::engine
