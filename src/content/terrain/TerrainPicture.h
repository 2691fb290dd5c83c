#pragma once
// The tiles of a generated level as one picture, for tools.

#include <cstdint>
#include <vector>

namespace sortie {

class GroundController;

// Every tile texture side by side, left to right, rows from the top; ground keeps its colours,
// air (alpha 0) becomes fully clear.
struct TerrainPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> RgbaTopDown;

    static TerrainPicture FromTiles(const GroundController& ground);
};

}  // namespace sortie
