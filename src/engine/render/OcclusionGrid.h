#pragma once
// Which parts of the screen later opaque pieces hide, on a grid of square tiles.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace sortie::engine {

// Walked from the last drawn piece to the first: each piece asks which of its tiles are still
// open, then an opaque one hides the tiles it fills whole. Rectangles are in screen pixels
// (x, y top-left); a tile counts as touched by any overlap and as filled only when wholly inside.
class OcclusionGrid {
public:
    static constexpr int kTile = 16;

    // Every tile open.
    void Reset(int width, int height);
    // Whether any tile `r` touches is open (true outside the grid).
    bool Visible(const RectF& r) const;
    // The open parts of `r`: per band of tile rows, the span from its first to its last open tile,
    // cut to `r`; bands with the same span are merged. Nothing when all of it is hidden.
    void OpenParts(const RectF& r, std::vector<RectF>& out) const;
    // Hides the tiles wholly inside `r`.
    void Cover(const RectF& r);

private:
    struct Tiles {
        int X0, Y0, X1, Y1;  // inclusive; empty when X1 < X0 or Y1 < Y0
    };
    Tiles Touched(const RectF& r) const;
    bool Hidden(int tx, int ty) const {
        return hidden[static_cast<size_t>(ty) * static_cast<size_t>(columns) + tx] != 0;
    }

    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> hidden;
};

}  // namespace sortie::engine
