/*
 * Draws a turned, tinted texture rectangle by walking screen rows. For each row, two Slab calls
 * narrow the span to pixels whose centres lie within both pairs of sides; the span's first pixel
 * is then turned back into texel coordinates, and fixed-point steps carry these along the row.
 * Source pixels hold red in the low byte and the target holds blue there, so channels change
 * places on writing.
 */
#include "engine/render/TurnedFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie::engine {

namespace {

// The x range [from, to] (pixel centres x + 0.5) where a + b * (x + 0.5) lies in (-half, half).
bool Slab(double a, double b, double half, double& from, double& to) {
    // The value hardly changes along the row, so the row is wholly inside or outside; dividing by
    // b would blow up.
    if (std::fabs(b) < 1e-12)
        return std::fabs(a) < half;
    double x0 = (-half - a) / b - 0.5;
    double x1 = (half - a) / b - 0.5;
    // A negative b meets the far side first.
    if (x0 > x1)
        std::swap(x0, x1);
    // Narrows the caller's range instead of replacing it, so successive calls intersect.
    from = std::max(from, x0);
    to = std::min(to, x1);
    return from < to;
}

uint32_t Mul(uint32_t a, uint32_t b) {
    // Adding 127 rounds to nearest, and 255 leaves the other factor unchanged.
    return (a * b + 127u) / 255u;
}

}  // namespace

void FillTurned(const TurnedQuad& q, const Texture& tex, const RectI& clip, uint32_t* pixels, int width,
                int height, int pitch) {
    const int tw = tex.Width();
    const int th = tex.Height();
    // A texture whose pixels are let go has nothing to show.
    if (tw <= 0 || th <= 0 || tex.Pixels().size() != size_t(tw) * size_t(th) ||
        !(q.Width > 0.0f && q.Height > 0.0f) || pixels == nullptr)
        return;
    // Every row and column written below stays within this area, which keeps the writes inside the
    // buffer.
    const RectI area = RectI::Intersect(clip, RectI{0, 0, width, height});
    if (area.Empty())
        return;
    const double turn = double(q.Degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double halfW = 0.5 * double(q.Width);
    const double halfH = 0.5 * double(q.Height);
    // Half the height the turned quad takes up on screen: a 40 × 20 quad at 90 degrees reaches 20
    // up and down.
    const double reachY = std::fabs(s) * halfW + std::fabs(c) * halfH;
    const int y0 = std::max(area.y, int(std::floor(double(q.Centre.y) - reachY - 0.5)));
    const int y1 = std::min(area.y + area.h - 1, int(std::ceil(double(q.Centre.y) + reachY)));
    // Texels per unit along each side, and the quad's texel rectangle (whole texels it spans).
    const double u0 = double(q.U0) * tw;
    const double du = (double(q.U1) - q.U0) * tw / double(q.Width);
    const double v0 = double(q.V0) * th;
    const double dv = (double(q.V1) - q.V0) * th / double(q.Height);
    // Samples are held to the quad's own texels, so atlas neighbours do not show at its edges. U
    // from 0.25 to 0.5 on 64 texels gives 16 to 31, mirrored or not.
    const int tx0 = std::clamp(int(std::floor(std::min(q.U0, q.U1) * float(tw))), 0, tw - 1);
    const int tx1 = std::clamp(int(std::ceil(std::max(q.U0, q.U1) * float(tw))) - 1, tx0, tw - 1);
    const int ty0 = std::clamp(int(std::floor(std::min(q.V0, q.V1) * float(th))), 0, th - 1);
    const int ty1 = std::clamp(int(std::ceil(std::max(q.V0, q.V1) * float(th))) - 1, ty0, th - 1);
    const uint32_t tint = q.Col.ToRGBA8();
    const uint32_t tr = tint & 0xffu;
    const uint32_t tg = (tint >> 8) & 0xffu;
    const uint32_t tb = (tint >> 16) & 0xffu;
    const uint32_t ta = tint >> 24;
    const uint32_t* texels = tex.Pixels().data();
    for (int y = y0; y <= y1; ++y) {
        const double dy = double(y) + 0.5 - double(q.Centre.y);
        // Along the top side: lx = (x + 0.5 - cx) c + dy s; along the left side:
        // ly = -(x + 0.5 - cx) s + dy c.
        double from = double(area.x);
        double to = double(area.x + area.w - 1);
        const double cx = double(q.Centre.x);
        if (!Slab(dy * s - cx * c, c, halfW, from, to) || !Slab(dy * c + cx * s, -s, halfH, from, to))
            continue;
        // Rounded inward to pixels whose centres are inside; when none is, xa passes xb and the
        // loop does nothing.
        const int xa = std::max(area.x, int(std::ceil(from)));
        const int xb = std::min(area.x + area.w - 1, int(std::floor(to)));
        uint32_t* row = pixels + size_t(y) * size_t(pitch);
        // Texel coordinates at the span's first pixel centre and their steps per pixel, in
        // 1/65536 texels.
        const double dx = double(xa) + 0.5 - cx;
        // Adding the half sizes moves the origin from the quad's centre to its top-left corner,
        // where U0 and V0 apply.
        const double lx = dx * c + dy * s + halfW;
        const double ly = -dx * s + dy * c + halfH;
        constexpr double kFixed = 65536.0;
        int64_t u = int64_t(std::floor((u0 + lx * du) * kFixed));
        int64_t v = int64_t(std::floor((v0 + ly * dv) * kFixed));
        const int64_t stepU = int64_t(std::llround(c * du * kFixed));
        const int64_t stepV = int64_t(std::llround(-s * dv * kFixed));
        for (int x = xa; x <= xb; ++x, u += stepU, v += stepV) {
            // The shift rounds down, below zero too. Rounded steps can drift slightly past the
            // last texel, which the clamp catches.
            const int tx = std::clamp(int(u >> 16), tx0, tx1);
            const int ty = std::clamp(int(v >> 16), ty0, ty1);
            // V runs down from the top while texture rows are stored from the bottom.
            const uint32_t p = texels[size_t(th - 1 - ty) * size_t(tw) + size_t(tx)];
            const uint32_t a = Mul(p >> 24, ta);
            if (a == 0)
                continue;
            const uint32_t r = Mul(p & 0xffu, tr);
            const uint32_t g = Mul((p >> 8) & 0xffu, tg);
            const uint32_t b = Mul((p >> 16) & 0xffu, tb);
            uint32_t& d = row[x];
            // The blend below would give the same colours at full alpha; this saves its divisions.
            if (a == 255) {
                d = (d & 0xff000000u) | (r << 16) | (g << 8) | b;
                continue;
            }
            const uint32_t keep = 255u - a;
            const uint32_t dr = (d >> 16) & 0xffu;
            const uint32_t dg = (d >> 8) & 0xffu;
            const uint32_t db = d & 0xffu;
            // Red 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127 + 127) / 255 = 150.
            d = (d & 0xff000000u) | (((r * a + dr * keep + 127u) / 255u) << 16) |
                (((g * a + dg * keep + 127u) / 255u) << 8) | ((b * a + db * keep + 127u) / 255u);
        }
    }
}

}  // namespace sortie::engine
