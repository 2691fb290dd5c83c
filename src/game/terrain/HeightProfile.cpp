/*
 * Turns a level's settings and one noise seed into a surface height per world column. Column
 * computes a single height by layering noise, end walls, limits and the low start area, in that
 * order; BuildCurve lays the tiles' columns into one array. RunHeightCurve repeats this from a run
 * seed alone, so equal inputs give an equal curve.
 */
#include "game/terrain/HeightProfile.h"

#include <algorithm>
#include <cmath>

#include "game/core/Random.h"
#include "game/terrain/Noise.h"

namespace sortie {

HeightProfile::HeightProfile(const Level& lvl, int32_t noiseSeed, int width, int height)
    : level(lvl), seed(noiseSeed), textureWidth(width), tileHeight(height) {}

int32_t HeightProfile::Column(int tile, int j) const {
    const int64_t x = int64_t{tile} * textureWidth + j;
    const int64_t w = CurveLength();
    const float h = static_cast<float>(tileHeight);

    const float noiseX = static_cast<float>(seed + x);
    const float coarse = Noise::Generate(noiseX / 400.0f);
    const float fine = Noise::Generate((noiseX + 1000.0f) / 100.0f);
    const int32_t base = static_cast<int32_t>(coarse * 30.0f * static_cast<float>(level.HeightVariation) +
                                              static_cast<float>(level.AddHeight));
    const int32_t local = static_cast<int32_t>(fine * 5.0f * static_cast<float>(level.LocalHeightVariation));

    // The start ramp opens with a small step (1.1 at x = 200) so the wall has a lip.
    float m = 0.0f;
    if (x < 200) {
        m = 1.0f;
    } else if (x < 750) {
        m = static_cast<float>(750 - x) / 500.0f;
    }
    float o = 0.0f;
    if (x > w - 500) {
        o = 1.0f;
    } else if (x > w - 1000) {
        // Rises from 1/500 at x = w - 999 to 1 at x = w - 500, where it meets the flat part.
        o = static_cast<float>(x - w + 1000) / 500.0f;
    }

    const bool hitAndRun = level.Mode == LevelMode::HitAndRun;
    int32_t f = local + base + static_cast<int32_t>(m * h);
    if (hitAndRun) {
        // The ground sinks to the minimum so the player can fly out of the level.
        f -= static_cast<int32_t>(o * static_cast<float>(f));
    } else {
        f += static_cast<int32_t>(o * h);
    }
    // With 512-high tiles the ground stops at 412 between the walls; wall columns are exempt
    // because they must reach above the tile.
    if (m <= 0.0f && f > tileHeight - 100 && (o <= 0.0f || hitAndRun))
        f = tileHeight - 100;
    int32_t v = std::max(f, static_cast<int32_t>(level.MinHeight));

    // Keep the ground low around the player's start at (800, 400).
    float cap = INFINITY;
    // Applied after MinHeight, so the cap wins over it. It falls from about 703 at j = 500 to 301
    // at j = 800, and tile 1 mirrors it.
    if (tile == 0 && j >= 500 && j <= 800) {
        cap = std::exp(static_cast<float>(800 - j) / 50.0f) + 300.0f;
    } else if (tile == 0 && j > 800 && j <= 1199) {
        cap = 300.0f;
    } else if (tile == 1 && j >= 0 && j <= 300) {
        cap = std::exp(static_cast<float>(j) / 50.0f) + 300.0f;
    }
    if (cap < static_cast<float>(v))
        v = static_cast<int32_t>(cap);
    return v;
}

std::vector<int32_t> HeightProfile::BuildCurve() const {
    const int64_t length = std::max<int64_t>(CurveLength(), 0);
    std::vector<int32_t> curve(static_cast<size_t>(length), 0);
    // Ascending order matters: tile 0's columns 1021 to 1023 land on entries 1022 to 1024, which
    // tile 1 then overwrites. Entry 0 is never written and stays 0.
    for (int t = 0; t < level.Length; ++t) {
        for (int j = 0; j < textureWidth; ++j) {
            const int64_t index = CurveIndex(t, j);
            // Only a one-tile level would reach past its end.
            if (index < length)
                curve[static_cast<size_t>(index)] = Column(t, j);
        }
    }
    return curve;
}

int32_t DrawTerrainSeed(Random& rand) {
    return rand.Next(0, 1'000'000);
}

std::vector<int32_t> RunHeightCurve(const Level& level, int32_t runSeed) {
    Random rand(runSeed);
    return HeightProfile(level, DrawTerrainSeed(rand), 1024, 512).BuildCurve();
}

}  // namespace sortie
