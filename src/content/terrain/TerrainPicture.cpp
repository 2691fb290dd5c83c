/*
 * Copies the tile textures into one picture in two passes, because the buffer needs its final
 * width and greatest height before a row can be placed.
 */
#include "content/terrain/TerrainPicture.h"

#include <algorithm>

#include "game/terrain/GroundController.h"

namespace sortie {

TerrainPicture TerrainPicture::FromTiles(const GroundController& ground) {
    TerrainPicture out;
    for (const auto& tex : ground.Textures()) {
        out.Width += tex->Width();
        out.Height = std::max(out.Height, tex->Height());
    }
    // Starts fully clear; tiles shorter than the tallest share its bottom edge and leave clear
    // rows above.
    out.RgbaTopDown.assign(size_t(out.Width) * size_t(out.Height), 0u);
    int left = 0;
    for (const auto& tex : ground.Textures()) {
        for (int y = 0; y < tex->Height(); ++y) {
            // Texture row 0 is the bottom; the picture's first row is its top.
            uint32_t* row =
                out.RgbaTopDown.data() + size_t(out.Height - 1 - y) * size_t(out.Width) + size_t(left);
            for (int x = 0; x < tex->Width(); ++x) {
                const uint32_t p = tex->GetPixel32(x, y);
                // Drops any colour left under zero alpha.
                row[x] = (p >> 24) == 0 ? 0u : p;
            }
        }
        left += tex->Width();
    }
    return out;
}

}  // namespace sortie
