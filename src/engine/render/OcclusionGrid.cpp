/*
 * Keeps one flag per screen tile telling whether something opaque fills it. Reset sizes and clears
 * the flags, and since Cover only ever sets them, each new walk has to begin with Reset. Queries
 * round a rectangle outward to the tiles it touches while Cover rounds inward, so partial coverage
 * never hides anything.
 */
#include "engine/render/OcclusionGrid.h"

#include <algorithm>
#include <cmath>

namespace sortie::engine {

void OcclusionGrid::Reset(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Rounds up so a partial tile at the edge gets a flag: a width of 100 gives 7 columns, the
    // last starting at 96.
    columns = (width + kTile - 1) / kTile;
    rows = (height + kTile - 1) / kTile;
    hidden.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

OcclusionGrid::Tiles OcclusionGrid::Touched(const RectF& r) const {
    const float x1 = r.x + r.w;
    const float y1 = r.y + r.h;
    // Written as a negated test so that NaN sizes also end up in the empty result.
    if (!(r.w > 0.0f && r.h > 0.0f) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(x1) ||
        !std::isfinite(y1))
        return {0, 0, -1, -1};
    const auto tile = [](float v, int count) {
        // Clamping to -1 and count keeps the cast in range and leaves an off-grid mark that
        // callers test for.
        return static_cast<int>(std::clamp(std::floor(v / kTile), -1.0f, static_cast<float>(count)));
    };
    // The last pixel a rectangle touches is the one before its far edge.
    return {tile(r.x, columns), tile(r.y, rows), tile(std::ceil(x1) - 1.0f, columns),
            tile(std::ceil(y1) - 1.0f, rows)};
}

bool OcclusionGrid::Visible(const RectF& r) const {
    const Tiles t = Touched(r);
    if (t.X1 < t.X0 || t.Y1 < t.Y0)
        return false;
    // Anything reaching off the grid counts as seen there.
    if (t.X0 < 0 || t.Y0 < 0 || t.X1 >= columns || t.Y1 >= rows)
        return true;
    for (int ty = t.Y0; ty <= t.Y1; ++ty) {
        for (int tx = t.X0; tx <= t.X1; ++tx) {
            if (!Hidden(tx, ty))
                return true;
        }
    }
    return false;
}

void OcclusionGrid::OpenParts(const RectF& r, std::vector<RectF>& out) const {
    const Tiles t = Touched(r);
    if (t.X1 < t.X0 || t.Y1 < t.Y0)
        return;
    if (t.X0 < 0 || t.Y0 < 0 || t.X1 >= columns || t.Y1 >= rows) {
        out.push_back(r);
        return;
    }
    int bandFrom = -1;
    int bandX0 = 0;
    int bandX1 = -1;
    const auto close = [&](int untilRow) {
        // A fully hidden row leaves x0 one past x1, so its band is empty and adds nothing.
        if (bandFrom < 0 || bandX1 < bandX0)
            return;
        const float x0 = std::max(r.x, static_cast<float>(bandX0 * kTile));
        const float x1 = std::min(r.x + r.w, static_cast<float>((bandX1 + 1) * kTile));
        const float y0 = std::max(r.y, static_cast<float>(bandFrom * kTile));
        const float y1 = std::min(r.y + r.h, static_cast<float>(untilRow * kTile));
        if (x1 > x0 && y1 > y0)
            out.push_back(RectF{x0, y0, x1 - x0, y1 - y0});
    };
    for (int ty = t.Y0; ty <= t.Y1; ++ty) {
        int x0 = t.X0;
        while (x0 <= t.X1 && Hidden(x0, ty)) ++x0;
        int x1 = t.X1;
        while (x1 >= x0 && Hidden(x1, ty)) --x1;
        if (bandFrom >= 0 && x0 == bandX0 && x1 == bandX1)
            continue;
        close(ty);
        bandFrom = ty;
        bandX0 = x0;
        bandX1 = x1;
    }
    // Bands are otherwise closed only when the span changes, so the last one has to be closed
    // here.
    close(t.Y1 + 1);
}

void OcclusionGrid::Cover(const RectF& r) {
    if (!(r.w > 0.0f && r.h > 0.0f))
        return;
    // Tiles wholly inside: from the first tile edge at or after the near side to the last tile
    // edge at or before the far side; the grid's own last tiles may end at the screen's edge.
    const auto firstIn = [](float v) { return static_cast<int>(std::ceil(v / kTile)); };
    // For x from 10 to 50 the first whole tile is 1 and the last is 2, covering pixels 16 to 48.
    const int tx0 = std::max(firstIn(r.x), 0);
    const int ty0 = std::max(firstIn(r.y), 0);
    const auto lastIn = [](float far, int size, int count) {
        // Reaching the screen edge fills the partial last tile: at width 100, a far side of 100
        // includes column 6.
        if (far >= static_cast<float>(size))
            return count - 1;
        return static_cast<int>(std::floor(far / kTile)) - 1;
    };
    const int tx1 = std::min(lastIn(r.x + r.w, width, columns), columns - 1);
    const int ty1 = std::min(lastIn(r.y + r.h, height, rows), rows - 1);
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx)
            hidden[static_cast<size_t>(ty) * static_cast<size_t>(columns) + tx] = 1;
    }
}

}  // namespace sortie::engine
