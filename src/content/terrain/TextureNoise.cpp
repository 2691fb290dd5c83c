/*
 * Turns pixel coordinates into repeatable noise by hashing lattice corners and blending between
 * them. Fractal calls Value once per octave, Value mixes four Corner hashes, and Grain skips the
 * lattice and hashes the pixel itself. Only x wraps; y runs on without repeating at the period.
 */
#include "content/terrain/TextureNoise.h"

#include <cmath>

namespace sortie {

namespace {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

uint32_t TextureNoise::Salt(int cells) const {
    // Mixing the cell count into the seed gives each octave its own lattice values.
    return seed ^ static_cast<uint32_t>(cells) * 0x632BE5ABu;
}

float TextureNoise::Corner(uint32_t wrappedX, int64_t iy, uint32_t salt) {
    // The top 24 bits fit a float exactly, so the quotient stays below 1.
    return static_cast<float>(Hash(wrappedX, static_cast<uint32_t>(iy), salt) >> 8) / 16777216.0f;
}

float TextureNoise::Value(float x, float y, int cellsAcross) const {
    if (cellsAcross < 1)
        cellsAcross = 1;
    const float cell = static_cast<float>(period) / static_cast<float>(cellsAcross);
    const float u = x / cell;
    const float v = y / cell;
    // Floor, not truncation, keeps negative coordinates continuous: with period 256 and 4 cells, x
    // = -1 gives ix = -1, which wraps to column 3 with column 0 as its right neighbour.
    const float fu = std::floor(u);
    const float fv = std::floor(v);
    const auto ix = static_cast<int64_t>(fu);
    const auto iy = static_cast<int64_t>(fv);
    const float tx = Smooth(u - fu);
    const float ty = Smooth(v - fv);
    // One wrap per sample, not one per corner: this runs for every pixel of every picture.
    int64_t left = ix % cellsAcross;
    if (left < 0)
        left += cellsAcross;
    const auto x0 = static_cast<uint32_t>(left);
    const uint32_t x1 = left + 1 == cellsAcross ? 0u : x0 + 1u;
    const uint32_t salt = Salt(cellsAcross);
    const float a = Corner(x0, iy, salt);
    const float b = Corner(x1, iy, salt);
    const float c = Corner(x0, iy + 1, salt);
    const float d = Corner(x1, iy + 1, salt);
    const float bottom = a + (b - a) * tx;
    const float top = c + (d - c) * tx;
    return bottom + (top - bottom) * ty;
}

float TextureNoise::Fractal(float x, float y, int cellsAcross, int octaves) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    int cells = cellsAcross;
    for (int o = 0; o < octaves; ++o) {
        sum += Value(x, y, cells) * weight;
        total += weight;
        weight *= 0.5f;
        cells *= 2;
    }
    // Three octaves divide by 1 + 0.5 + 0.25 = 1.75; with no octaves the result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

float TextureNoise::Grain(int x, int y) const {
    int64_t wrapped = x % period;
    if (wrapped < 0)
        wrapped += period;
    return static_cast<float>(Hash(static_cast<uint32_t>(wrapped), static_cast<uint32_t>(y), seed) >> 8) /
           16777216.0f;
}

}  // namespace sortie
