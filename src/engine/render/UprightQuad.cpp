/*
 * Reduces textured quads to axis-aligned copies of texture rectangles and cuts those by screen
 * area or by what the texture holds. AsUpright orders the corners so that the screen rectangle has
 * a positive size, and any flip ends up in the order of the texture coordinates; the later
 * functions divide by that size and read the flip back. SplitByCoverage and TrimPiece each choose
 * a range of whole texels and leave SubPiece to find the matching screen rectangle and
 * coordinates. No state is kept between calls.
 */
#include "engine/render/UprightQuad.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace sortie::engine {

namespace {

using Kind = TextureCoverage::Kind;

// A run of cells of one kind: texel columns [X0, X1) and rows [T0, T1) counted down from the top.
struct Span {
    int X0, X1, T0, T1;
    Kind K;
};

// Rows are left out of the comparison on purpose: the caller passes neighbouring cell rows, and
// equal columns and kinds are what let them become one taller rectangle.
bool SameColumns(const std::vector<Span>& a, const std::vector<Span>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].X0 != b[i].X0 || a[i].X1 != b[i].X1 || a[i].K != b[i].K)
            return false;
    }
    return true;
}

}  // namespace

std::optional<UprightQuad> AsUpright(const std::array<Vertex, 4>& v) {
    const Vertex& tl = v[0];
    const Vertex& tr = v[1];
    const Vertex& br = v[2];
    const Vertex& bl = v[3];
    const bool rectangle = tl.Pos.y == tr.Pos.y && bl.Pos.y == br.Pos.y && tl.Pos.x == bl.Pos.x &&
                           tr.Pos.x == br.Pos.x && tl.Pos.x != tr.Pos.x && tl.Pos.y != bl.Pos.y;
    const bool texture = tl.Uv.y == tr.Uv.y && bl.Uv.y == br.Uv.y && tl.Uv.x == bl.Uv.x && tr.Uv.x == br.Uv.x;
    // Infinite corners pass the equality tests above, so they are refused here. Two opposite
    // corners are enough, since a rectangle's other two repeat their coordinates.
    if (!rectangle || !texture || !std::isfinite(tl.Pos.x) || !std::isfinite(tl.Pos.y) ||
        !std::isfinite(br.Pos.x) || !std::isfinite(br.Pos.y))
        return std::nullopt;
    // Compared as packed 8-bit colours, so float colours that differ by less than the packing
    // shows still count as one.
    const uint32_t colour = tl.Col.ToRGBA8();
    if (tr.Col.ToRGBA8() != colour || br.Col.ToRGBA8() != colour || bl.Col.ToRGBA8() != colour)
        return std::nullopt;
    UprightQuad q;
    // A flip on screen becomes a flip in the texture. With tl at x 30, u 0 and tr at x 10, u 1,
    // the result starts at x 10, is 20 wide and has U0 = 1, U1 = 0.
    const bool leftFirst = tl.Pos.x < tr.Pos.x;
    const bool topFirst = tl.Pos.y < bl.Pos.y;
    const float left = leftFirst ? tl.Pos.x : tr.Pos.x;
    const float top = topFirst ? tl.Pos.y : bl.Pos.y;
    q.Screen = RectF{left, top, std::fabs(tr.Pos.x - tl.Pos.x), std::fabs(bl.Pos.y - tl.Pos.y)};
    q.U0 = leftFirst ? tl.Uv.x : tr.Uv.x;
    q.U1 = leftFirst ? tr.Uv.x : tl.Uv.x;
    q.V0 = topFirst ? tl.Uv.y : bl.Uv.y;
    q.V1 = topFirst ? bl.Uv.y : tl.Uv.y;
    q.Col = tl.Col;
    return q;
}

std::optional<UprightQuad> ClipUpright(const UprightQuad& q, const RectF& clip) {
    const float x0 = std::max(q.Screen.x, clip.x);
    const float y0 = std::max(q.Screen.y, clip.y);
    const float x1 = std::min(q.Screen.x + q.Screen.w, clip.x + clip.w);
    const float y1 = std::min(q.Screen.y + q.Screen.h, clip.y + clip.h);
    if (!(x1 > x0 && y1 > y0))
        return std::nullopt;
    // An uncut quad goes back as it came, so its coordinates pick up no rounding from the
    // interpolation below.
    if (x0 == q.Screen.x && y0 == q.Screen.y && x1 == q.Screen.x + q.Screen.w &&
        y1 == q.Screen.y + q.Screen.h)
        return q;
    UprightQuad out = q;
    // Linear from edge to edge, which also serves mirrored quads. For x 10, width 20 and U 0 to 1,
    // a cut at x 15 gives 0.25; with U 1 to 0 it gives 0.75.
    const auto u = [&](float x) { return q.U0 + (q.U1 - q.U0) * ((x - q.Screen.x) / q.Screen.w); };
    const auto v = [&](float y) { return q.V0 + (q.V1 - q.V0) * ((y - q.Screen.y) / q.Screen.h); };
    out.Screen = RectF{x0, y0, x1 - x0, y1 - y0};
    out.U0 = u(x0);
    out.U1 = u(x1);
    out.V0 = v(y0);
    out.V1 = v(y1);
    return out;
}

RectI TexelsOf(const UprightQuad& q, int w, int h) {
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const int x = static_cast<int>(std::min(q.U0, q.U1) * fw);
    const int y = static_cast<int>(std::min(q.V0, q.V1) * fh);
    // The start is already whole, so cutting the remainder down also cuts the far edge down. On 16
    // texels, U from 0.15625 to 0.46875 spans 2.5 to 7.5: x is 2 and the width int(5.5) = 5, so
    // texels 2 to 6 are copied. A span inside one texel gets width 0.
    return RectI{x, y, static_cast<int>(std::max(q.U0, q.U1) * fw - static_cast<float>(x)),
                 static_cast<int>(std::max(q.V0, q.V1) * fh - static_cast<float>(y))};
}

namespace {

// The texel range a piece's texture coordinates span, in fractional texels.
struct Range {
    float A, B, C, D;  // columns [A, B), rows [C, D) from the top
};

// With whole texels the piece's own texels are spread over its screen rectangle, as a renderer
// copying whole texels does; otherwise its exact texture coordinates are.
Range RangeOf(const CoveredPiece& piece, int w, int h, bool wholeTexels) {
    const UprightQuad& q = piece.Quad;
    if (wholeTexels) {
        const RectI& t = piece.Texels;
        return {static_cast<float>(t.x), static_cast<float>(t.x + t.w), static_cast<float>(t.y),
                static_cast<float>(t.y + t.h)};
    }
    // Ascending whichever way the quad is mirrored; callers apply the mirroring themselves.
    return {std::min(q.U0, q.U1) * static_cast<float>(w), std::max(q.U0, q.U1) * static_cast<float>(w),
            std::min(q.V0, q.V1) * static_cast<float>(h), std::max(q.V0, q.V1) * static_cast<float>(h)};
}

}  // namespace

CoveredPiece SubPiece(const CoveredPiece& piece, RectI part, int w, int h, bool wholeTexels) {
    const UprightQuad& q = piece.Quad;
    const RectI& all = piece.Texels;
    CoveredPiece out = piece;
    out.Texels = part;
    if (all.Empty() || part == all)
        return out;
    const Range r = RangeOf(piece, w, h, wholeTexels);
    // Where a texel edge falls across the piece: its own edges stay where they are (whole texels
    // may reach a little past fractional coordinates), others in proportion.
    const auto across = [](int edge, int first, int last, float from, float to) {
        if (edge <= first)
            return 0.0f;
        if (edge >= last)
            return 1.0f;
        // With texels 2 to 7 and exact coordinates 2.5 to 7.5, edge 4 falls at (4 - 2.5) / 5 =
        // 0.3; with whole texels it falls at (4 - 2) / 5 = 0.4. Two parts of one piece that meet
        // at an edge get the same fraction for it.
        return std::clamp((static_cast<float>(edge) - from) / (to - from), 0.0f, 1.0f);
    };
    const float fx0 = across(part.x, all.x, all.x + all.w, r.A, r.B);
    const float fx1 = across(part.x + part.w, all.x, all.x + all.w, r.A, r.B);
    const float fy0 = across(part.y, all.y, all.y + all.h, r.C, r.D);
    const float fy1 = across(part.y + part.h, all.y, all.y + all.h, r.C, r.D);
    // Mirrored as the quad is.
    const float sx0 = q.Screen.x + (q.MirroredX() ? 1.0f - fx1 : fx0) * q.Screen.w;
    // Mirroring swaps the two fractions as well as reversing them, so the left edge stays left.
    // Fractions 0.3 to 1 on a piece at x 100, width 50, cover 115 to 150, or 100 to 135 when
    // mirrored.
    const float sx1 = q.Screen.x + (q.MirroredX() ? 1.0f - fx0 : fx1) * q.Screen.w;
    const float sy0 = q.Screen.y + (q.MirroredY() ? 1.0f - fy1 : fy0) * q.Screen.h;
    const float sy1 = q.Screen.y + (q.MirroredY() ? 1.0f - fy0 : fy1) * q.Screen.h;
    out.Quad.Screen = RectF{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const auto coordinate = [](int edge, int first, int last, float own, int size) {
        return edge <= first || edge >= last ? own : static_cast<float>(edge) / static_cast<float>(size);
    };
    // Inner edges lie exactly on a texel boundary; outer ones keep the piece's own, possibly
    // fractional, coordinate.
    const float uLo = coordinate(part.x, all.x, all.x + all.w, std::min(q.U0, q.U1), w);
    const float uHi = coordinate(part.x + part.w, all.x, all.x + all.w, std::max(q.U0, q.U1), w);
    const float vLo = coordinate(part.y, all.y, all.y + all.h, std::min(q.V0, q.V1), h);
    const float vHi = coordinate(part.y + part.h, all.y, all.y + all.h, std::max(q.V0, q.V1), h);
    out.Quad.U0 = q.MirroredX() ? uHi : uLo;
    out.Quad.U1 = q.MirroredX() ? uLo : uHi;
    out.Quad.V0 = q.MirroredY() ? vHi : vLo;
    out.Quad.V1 = q.MirroredY() ? vLo : vHi;
    return out;
}

std::optional<CoveredPiece> TrimPiece(const CoveredPiece& piece, const RectF& keep, int w, int h,
                                      bool wholeTexels) {
    const RectF& s = piece.Quad.Screen;
    const float x0 = std::max(s.x, keep.x);
    const float y0 = std::max(s.y, keep.y);
    const float x1 = std::min(s.x + s.w, keep.x + keep.w);
    const float y1 = std::min(s.y + s.h, keep.y + keep.h);
    if (!(x1 > x0 && y1 > y0))
        return std::nullopt;
    if (x0 == s.x && y0 == s.y && x1 == s.x + s.w && y1 == s.y + s.h)
        return piece;
    // Without a texture there are no texel edges to keep to, and no size to divide by in SubPiece.
    if (w <= 0 || h <= 0) {
        CoveredPiece out = piece;
        out.Quad.Screen = RectF{x0, y0, x1 - x0, y1 - y0};
        return out;
    }
    const RectI& all = piece.Texels;
    const Range r = RangeOf(piece, w, h, wholeTexels);
    // Fractions of the piece across, turned round where it is mirrored.
    float f0 = (x0 - s.x) / s.w;
    float f1 = (x1 - s.x) / s.w;
    float g0 = (y0 - s.y) / s.h;
    float g1 = (y1 - s.y) / s.h;
    // The pair holds copies, so both new values come from the old ones before either is
    // overwritten.
    if (piece.Quad.MirroredX())
        std::tie(f0, f1) = std::pair(1.0f - f1, 1.0f - f0);
    if (piece.Quad.MirroredY())
        std::tie(g0, g1) = std::pair(1.0f - g1, 1.0f - g0);
    // Whole texels holding the fractions, within the piece's own.
    const auto lo = [](float from, float to, float f, int first, int last) {
        return std::clamp(static_cast<int>(std::floor(from + (to - from) * f)), first, last);
    };
    const auto hi = [](float from, float to, float f, int first, int last) {
        // Rounding outwards keeps a texel that shows only in part. For texels 0 to 8 on 80 pixels
        // from x 0, keeping 15 to 42 gives 1.5 and 4.2, hence texels 1 to 5 and screen 10 to 50.
        // The clamp matters when the exact range ends past the last whole texel, as 7.5 does with
        // texels ending at 7.
        return std::clamp(static_cast<int>(std::ceil(from + (to - from) * f)), first, last);
    };
    const int tx0 = f0 <= 0.0f ? all.x : lo(r.A, r.B, f0, all.x, all.x + all.w);
    const int tx1 = f1 >= 1.0f ? all.x + all.w : hi(r.A, r.B, f1, all.x, all.x + all.w);
    const int ty0 = g0 <= 0.0f ? all.y : lo(r.C, r.D, g0, all.y, all.y + all.h);
    const int ty1 = g1 >= 1.0f ? all.y + all.h : hi(r.C, r.D, g1, all.y, all.y + all.h);
    // Happens when only the strip beyond the last whole texel is kept: in a range of 2.5 to 7.5, a
    // start at 7.25 clamps to 7, where the texels end.
    if (tx1 <= tx0 || ty1 <= ty0)
        return std::nullopt;
    return SubPiece(piece, RectI{tx0, ty0, tx1 - tx0, ty1 - ty0}, w, h, wholeTexels);
}

void SplitByCoverage(const UprightQuad& q, const TextureCoverage& coverage, bool wholeTexels,
                     std::vector<CoveredPiece>& out) {
    const int w = coverage.Width();
    const int h = coverage.Height();
    const RectI all = TexelsOf(q, w, h);
    const CoveredPiece whole{q, all, Kind::Mixed};
    // Texels outside the texture have no coverage cells to look up, and a quad with no whole texel
    // has nothing to split, so both go through uncut.
    if (all.Empty() || all.x < 0 || all.y < 0 || all.x + all.w > w || all.y + all.h > h) {
        out.push_back(whole);
        return;
    }
    const int a = all.x;
    const int b = all.x + all.w;
    const int c = all.y;
    const int d = all.y + all.h;
    // Clear spans are dropped only here. They stay in the rows until then, so that SameColumns
    // compares complete rows.
    const auto piece = [&](const Span& s) {
        if (s.K == Kind::Clear)
            return;
        CoveredPiece p = SubPiece(whole, RectI{s.X0, s.T0, s.X1 - s.X0, s.T1 - s.T0}, w, h, wholeTexels);
        p.Kind = s.K;
        out.push_back(p);
    };
    constexpr int kCell = TextureCoverage::kCell;
    const int c0 = a / kCell;
    const int c1 = (b - 1) / kCell;
    // Cell rows count up from the bottom edge: top-down edge t is edge h - t from the bottom.
    const int r0 = (h - d) / kCell;
    // If cells were 16 texels and h 40, texel rows 0 to 10 would need cell rows 2 and 1: row 2
    // covers 0 to 8, being cut short by the top edge, and row 1 covers 8 to 10.
    const int r1 = (h - c - 1) / kCell;
    std::vector<Span> pending;
    std::vector<Span> row;
    // Going down through the cell rows means going down the image, so each row starts where the
    // one before ended and a merge only has to move T1.
    for (int r = r1; r >= r0; --r) {
        const int t0 = std::max(c, h - (r + 1) * kCell);
        const int t1 = std::min(d, h - r * kCell);
        row.clear();
        for (int col = c0; col <= c1; ++col) {
            const Kind k = coverage.At(col, r);
            const int x0 = std::max(a, col * kCell);
            const int x1 = std::min(b, (col + 1) * kCell);
            if (!row.empty() && row.back().K == k)
                row.back().X1 = x1;
            else
                row.push_back({x0, x1, t0, t1, k});
        }
        if (SameColumns(row, pending)) {
            for (Span& s : pending) s.T1 = t1;
            continue;
        }
        for (const Span& s : pending) piece(s);
        // The finished spans swapped into row are cleared at the start of the next pass.
        pending.swap(row);
    }
    // The last group has no differing row after it to push it out.
    for (const Span& s : pending) piece(s);
}

}  // namespace sortie::engine
