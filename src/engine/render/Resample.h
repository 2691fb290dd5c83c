#pragma once
// A texture resampled once to the size it is drawn at, so a CPU renderer can copy it 1:1 each frame.

#include <cstdint>

#include "engine/math/Rect.h"

namespace sortie::engine {

// One axis of a texture of `texels` resampled to `pixels`: pixel i samples at texel coordinate
// (i + 0.5) * texels / pixels - 0.5, centres on centres. Integer arithmetic throughout, so a
// pixel comes out the same whether a whole copy or only a part of it is made.
class ResampleAxis {
public:
    ResampleAxis(int texels, int pixels);

    // The first pixel whose nearest texel is `t` or later: texels [a, b) show as pixels
    // [Edge(a), Edge(b)), so neighbouring runs of texels meet without a gap.
    int Edge(int t) const;
    // The texel pixel `i` shows with nearest sampling, clamped to the texture.
    int Nearest(int i) const;
    // Linear sampling: the texel before pixel `i`'s sample and the weight (0 to 256) of the one
    // after it; clamped at the texture's edges.
    void Linear(int i, int& texel, int& weight) const;

    int Texels() const { return texels; }
    int Pixels() const { return pixels; }

private:
    int texels;
    int pixels;
};

// The pixels `region` (x, y top-left, rows counted down; may reach one pixel past the copy's
// edges, which repeat its edge samples) of the w × h texture `rgba` (RGBA8, row 0 at the bottom,
// as Texture holds it) resampled to sw × sh, written to `out` (region.w × region.h, rows down).
// `argb` swaps red and blue for a renderer whose pixels are laid out A, R, G, B.
void ResamplePixels(const uint32_t* rgba, int w, int h, int sw, int sh, bool linear, bool argb,
                    const RectI& region, uint32_t* out);

// The pixels of the sw × sh copy (x, y top-left; the pixels one past its edges among them) whose
// samples read any of `texels` (x, y top-left too): what must be made again when those change.
RectI PixelsReading(const RectI& texels, int w, int h, int sw, int sh, bool linear);

}  // namespace sortie::engine
