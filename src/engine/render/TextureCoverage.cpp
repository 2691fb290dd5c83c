/*
 * Sorts a texture's 16-texel cells by alpha and counts the pixel rows that hold more than one
 * colour. Reset fixes the size and takes the cautious answer everywhere; Update then needs the
 * whole texture's pixels at that size, and remeasures the rows and cells a changed region can
 * affect.
 */
#include "engine/render/TextureCoverage.h"

#include <algorithm>

namespace sortie::engine {

void TextureCoverage::Reset(int w, int h, int r) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    reach = std::max(r, 0);
    // Rounded up so a partial cell at the edge counts: 20 texels make 2 columns.
    columns = (width + kCell - 1) / kCell;
    rows = (height + kCell - 1) / kCell;
    cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Kind::Mixed);
    // The flags and mixedRows must agree from the start, because Update adjusts the count by
    // differences.
    rowMixed.assign(static_cast<size_t>(height), 1);
    mixedRows = height;
}

TextureCoverage::Kind TextureCoverage::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return Kind::Mixed;
    return cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
}

TextureCoverage::Kind TextureCoverage::Measure(const uint32_t* pixels, int column, int row) const {
    // With a reach of 1, column 1 looks at texels 15 to 32, cut to the texture.
    const int x0 = std::max(column * kCell - reach, 0);
    const int x1 = std::min((column + 1) * kCell + reach, width);
    const int y0 = std::max(row * kCell - reach, 0);
    const int y1 = std::min((row + 1) * kCell + reach, height);
    // Alpha of every pixel ANDed and ORed: all 255 is opaque, all 0 is clear.
    uint32_t all = 0xff000000u;
    uint32_t any = 0;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = x0; x < x1; ++x) {
            all &= line[x];
            any |= line[x];
        }
        // Alpha is the top byte, so whole pixels can be compared: some alpha is above 0 and some
        // below 255, and further rows cannot change that.
        if (any >= 0x01000000u && all < 0xff000000u)
            return Kind::Mixed;
    }
    if (all >= 0xff000000u)
        return Kind::Opaque;
    return any < 0x01000000u ? Kind::Clear : Kind::Mixed;
}

void TextureCoverage::Update(const uint32_t* pixels, RectI region) {
    region = RectI::Intersect(region, RectI{0, 0, width, height});
    if (pixels == nullptr || region.Empty())
        return;
    // Cells whose sampled area (their own plus the reach) overlaps the region.
    const int c0 = std::max((region.x - reach) / kCell, 0);
    // A change at texel 16 with a reach of 1 remeasures columns 0 and 1, since column 0 samples
    // that texel too.
    const int c1 = std::min((region.x + region.w - 1 + reach) / kCell, columns - 1);
    const int r0 = std::max((region.y - reach) / kCell, 0);
    const int r1 = std::min((region.y + region.h - 1 + reach) / kCell, rows - 1);
    for (int y = region.y; y < region.y + region.h; ++y) {
        const uint32_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        // The full row is compared, not just the region's part, because one differing texel
        // anywhere decides the flag.
        const uint8_t mixed =
            std::any_of(line, line + width, [&](uint32_t p) { return p != line[0]; }) ? 1 : 0;
        // Adds 1, 0 or -1, so the count follows without rescanning the other rows.
        mixedRows += int(mixed) - int(rowMixed[static_cast<size_t>(y)]);
        rowMixed[static_cast<size_t>(y)] = mixed;
    }
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column)
            cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)] =
                Measure(pixels, column, row);
    }
}

}  // namespace sortie::engine
