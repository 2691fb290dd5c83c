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

float TextureNoise::Lattice(int64_t ix, int64_t iy, int cells) const {
    int64_t wrapped = ix % cells;
    if (wrapped < 0)
        wrapped += cells;
    const uint32_t h = Hash(static_cast<uint32_t>(wrapped), static_cast<uint32_t>(iy),
                            seed ^ static_cast<uint32_t>(cells) * 0x632BE5ABu);
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float TextureNoise::Value(float x, float y, int cellsAcross) const {
    if (cellsAcross < 1)
        cellsAcross = 1;
    const float cell = static_cast<float>(period) / static_cast<float>(cellsAcross);
    const float u = x / cell;
    const float v = y / cell;
    const float fu = std::floor(u);
    const float fv = std::floor(v);
    const auto ix = static_cast<int64_t>(fu);
    const auto iy = static_cast<int64_t>(fv);
    const float tx = Smooth(u - fu);
    const float ty = Smooth(v - fv);
    const float a = Lattice(ix, iy, cellsAcross);
    const float b = Lattice(ix + 1, iy, cellsAcross);
    const float c = Lattice(ix, iy + 1, cellsAcross);
    const float d = Lattice(ix + 1, iy + 1, cellsAcross);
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
