#pragma once
// Which parts of a texture are wholly transparent, wholly opaque or neither, by square cells.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace sortie::engine {

// Lets a renderer that fills pixels on the CPU skip the empty parts of a quad and copy the opaque
// ones without blending. Pixels are RGBA8 as Texture holds them (alpha in the top byte, row 0 at
// the bottom). A cell also looks `reach` texels beyond its own edges: linear sampling mixes a
// texel with its neighbours, so a cell is only clear or opaque when what it can sample is.
class TextureCoverage {
public:
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    static constexpr int kCell = 16;

    // Every cell mixed until the pixels are given.
    void Reset(int width, int height, int reach);
    // Rebuilds the cells whose samples touch `region` (texture pixels, y up) from all pixels.
    void Update(const uint32_t* pixels, RectI region);

    int Width() const { return width; }
    int Height() const { return height; }
    int Reach() const { return reach; }
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // Row 0 holds the bottom cells. Outside the grid: mixed.
    Kind At(int column, int row) const;
    // Every row of pixels one colour (a vertical gradient): drawn larger, sampling across a row
    // changes nothing. False until the pixels are given.
    bool RowsOfOneColour() const { return width > 0 && height > 0 && mixedRows == 0; }

private:
    Kind Measure(const uint32_t* pixels, int column, int row) const;

    int width = 0;
    int height = 0;
    int reach = 0;
    int columns = 0;
    int rows = 0;
    std::vector<Kind> cells;
    std::vector<uint8_t> rowMixed;  // per pixel row: not all one colour
    int mixedRows = 0;
};

}  // namespace sortie::engine
