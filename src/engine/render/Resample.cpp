/*
 * Maps the pixels of a scaled copy to texels of its source, and fills or finds parts of that copy.
 * ResamplePixels sets up one ResampleAxis across and one down, works out the column lookups, then
 * writes the region row by row. PixelsReading goes the other way, from changed texels to the
 * pixels showing them, so Edge has to stay the inverse of Nearest or a partial remake would leave
 * stale pixels behind.
 */
#include "engine/render/Resample.h"

#include <algorithm>
#include <vector>

namespace sortie::engine {

namespace {

// Plain division rounds toward zero, which would pull samples left of the texture inward: -1 / 4
// is 0, but the floor is -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight) {
    // The two weights add up to 256, so a channel reaches at most 255 * 256 and stays inside its
    // 16-bit lane; two channels can share one multiplication.
    const uint32_t keep = 256u - weight;
    const uint32_t rb = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    // Green and alpha were shifted down before multiplying, so their results already sit in the
    // high bytes and need a mask but no shift.
    const uint32_t ga = ((((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight)) & 0xff00ff00u;
    return rb | ga;
}

uint32_t SwapRedBlue(uint32_t p) {
    return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
}

}  // namespace

ResampleAxis::ResampleAxis(int texels, int pixels)
    : texels(std::max(texels, 1)), pixels(std::max(pixels, 1)) {}

int ResampleAxis::Edge(int t) const {
    // ceil(t * pixels / texels - 0.5)
    const int64_t num = 2 * int64_t(t) * pixels - texels;
    // The ceiling is a floor negated twice. With 4 texels on 1 pixel, Edge(1) and Edge(2) are both
    // 0 and Edge(3) is 1: texel 1 covers no pixel, texel 2 covers pixel 0.
    return int(-FloorDiv(-num, 2 * int64_t(texels)));
}

int ResampleAxis::Nearest(int i) const {
    const int64_t t = FloorDiv((2 * int64_t(i) + 1) * texels, 2 * int64_t(pixels));
    return int(std::clamp<int64_t>(t, 0, texels - 1));
}

void ResampleAxis::Linear(int i, int& texel, int& weight) const {
    // The sample in 1/256 texels: ((2i + 1) * texels - pixels) / (2 * pixels).
    const int64_t at = FloorDiv(((2 * int64_t(i) + 1) * texels - pixels) * 256, 2 * int64_t(pixels));
    const int64_t t = FloorDiv(at, 256);
    if (t < 0) {
        texel = 0;
        weight = 0;
    } else if (t >= texels - 1) {
        texel = texels - 1;
        weight = 0;
    } else {
        texel = int(t);
        weight = int(at - t * 256);
    }
}

void ResamplePixels(const uint32_t* rgba, int w, int h, int sw, int sh, bool linear, bool argb,
                    const RectI& region, uint32_t* out) {
    if (w <= 0 || h <= 0 || region.Empty())
        return;
    const ResampleAxis across(w, sw);
    const ResampleAxis down(h, sh);
    // Each column's texels and weight, worked out once for all rows.
    std::vector<int> columns(size_t(region.w));
    std::vector<uint32_t> weights(size_t(region.w), 0u);
    for (int x = 0; x < region.w; ++x) {
        if (linear) {
            int weight = 0;
            across.Linear(region.x + x, columns[size_t(x)], weight);
            weights[size_t(x)] = uint32_t(weight);
        } else {
            columns[size_t(x)] = across.Nearest(region.x + x);
        }
    }
    // Texel row r counted from the top is engine row h - 1 - r.
    const auto row = [&](int fromTop) { return rgba + size_t(h - 1 - fromTop) * size_t(w); };
    for (int y = 0; y < region.h; ++y) {
        uint32_t* to = out + size_t(y) * size_t(region.w);
        if (!linear) {
            const uint32_t* from = row(down.Nearest(region.y + y));
            for (int x = 0; x < region.w; ++x) to[x] = from[columns[size_t(x)]];
        } else {
            int ty = 0;
            int wy = 0;
            down.Linear(region.y + y, ty, wy);
            const uint32_t* upper = row(ty);
            // At the last row the weight is 0, but the row is still read, so the index must stay
            // inside the texture.
            const uint32_t* lower = row(std::min(ty + 1, h - 1));
            for (int x = 0; x < region.w; ++x) {
                const int tx = columns[size_t(x)];
                const int next = std::min(tx + 1, w - 1);
                const uint32_t wx = weights[size_t(x)];
                to[x] =
                    Lerp(Lerp(upper[tx], upper[next], wx), Lerp(lower[tx], lower[next], wx), uint32_t(wy));
            }
        }
        if (argb) {
            for (int x = 0; x < region.w; ++x) to[x] = SwapRedBlue(to[x]);
        }
    }
}

RectI PixelsReading(const RectI& texels, int w, int h, int sw, int sh, bool linear) {
    if (texels.Empty())
        return RectI{0, 0, 0, 0};
    // A linear sample reads the texels either side of it: one texel more all round covers them.
    const int reach = linear ? 1 : 0;
    const ResampleAxis across(w, sw);
    const ResampleAxis down(h, sh);
    // The pixels one past the copy's edges repeat its edge texels.
    const auto first = [](const ResampleAxis& axis, int t) {
        return t <= 0 ? -1 : std::max(axis.Edge(t), -1);
    };
    // This end is exclusive: Pixels() + 1 takes in the repeated pixel just past the far edge.
    const auto last = [](const ResampleAxis& axis, int t) {
        return t >= axis.Texels() ? axis.Pixels() + 1 : std::min(axis.Edge(t), axis.Pixels() + 1);
    };
    const int x0 = first(across, texels.x - reach);
    const int x1 = last(across, texels.x + texels.w + reach);
    const int y0 = first(down, texels.y - reach);
    const int y1 = last(down, texels.y + texels.h + reach);
    return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace sortie::engine
