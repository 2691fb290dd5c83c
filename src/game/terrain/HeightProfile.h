#pragma once
// The terrain's surface height per column, before any pixel is touched.

#include <cstdint>
#include <vector>

#include "game/levels/Level.h"

namespace sortie {

class Random;

// The surface of one level as noise, start and end walls and the low start area. Tiles are
// sampled 1024 noise columns apart but placed 1021 world columns apart, so the profile steps a
// little at every seam and the later tile owns the three shared columns.
class HeightProfile {
public:
    static constexpr int kTilePitchOverlap = 3;

    // `seed` is the level's one draw in [0, 999 999]; `tileHeight` the tile textures' height.
    HeightProfile(const Level& level, int32_t seed, int textureWidth, int tileHeight);

    // Height for column j of tile `tile` (may reach above the tile: a wall column).
    int32_t Column(int tile, int j) const;
    // Where Column(tile, j) lands in the height curve.
    int64_t CurveIndex(int tile, int j) const {
        return int64_t{tile} * (textureWidth - kTilePitchOverlap) + j + 1;
    }
    // Length × 1024 entries; columns the tiles do not reach stay 0.
    int64_t CurveLength() const { return int64_t{level.Length} * textureWidth; }

    // The whole curve, as terrain generation writes it.
    std::vector<int32_t> BuildCurve() const;

private:
    Level level;
    int32_t seed;
    int textureWidth;
    int tileHeight;
};

// The noise seed of a level: one draw of the shared generator in [0, 999 999].
int32_t DrawTerrainSeed(Random& rand);

// The height curve a run generates for `level` when its start seeds the shared generator with
// `runSeed` (terrain generation takes the first draw), for tiles of the usual 1024 × 512.
std::vector<int32_t> RunHeightCurve(const Level& level, int32_t runSeed);

}  // namespace sortie
