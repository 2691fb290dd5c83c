/*
 * Blends the pixels in a ring just outside a crater towards a soot colour. For each pixel the
 * distance past the cut and a hash of its position give the strength, so the same crater on the
 * same ground always chars alike and draws no random numbers. Changes go through the ground
 * controller, which collects them until its ApplyChanges is called.
 */
#include "game/terrain/CraterScorch.h"

#include <algorithm>
#include <cmath>

#include "game/terrain/GroundController.h"

namespace sortie {

namespace {

// Soot with a little brown in it: pure black reads as a hole.
constexpr float kCharR = 30.0f / 255.0f;
constexpr float kCharG = 23.0f / 255.0f;
constexpr float kCharB = 18.0f / 255.0f;

// Mixes both coordinates with wrapping 32-bit arithmetic and keeps the top 24 bits, which a float
// holds exactly, so the result is at least 0 and below 1.
float PositionHash(int64_t x, int64_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

uint32_t Char(uint32_t rgba, float amount) {
    auto channel = [&](int shift, float soot) {
        const float c = static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f;
        return static_cast<uint32_t>(engine::Color::ToByte(c + (soot - c) * amount)) << shift;
    };
    return channel(0, kCharR) | channel(8, kCharG) | channel(16, kCharB) | (rgba & 0xFF000000u);
}

}  // namespace

// Size 0 gives 1 pixel, size 6 gives 3, and from size 18 on the band stays at 7.
int CraterScorch::BandFor(int size) {
    return std::clamp(size / 3 + 1, 1, kMaxBand);
}

void CraterScorch::Burn(GroundController& ground, int64_t cx, int64_t cy, int size) {
    if (size < 0)
        return;
    const int band = BandFor(size);
    const int64_t reach = int64_t{size} + band;
    const int64_t width = int64_t{ground.Level.Length} * ground.TextureWidth;
    const int64_t xFrom = std::max<int64_t>(cx - reach, 0);
    const int64_t xTo = std::min<int64_t>(cx + reach, width - 1);
    const int64_t yFrom = std::max<int64_t>(cy - reach, 0);
    const int64_t yTo = std::min<int64_t>(cy + reach, GroundController::Height - 1);
    const double radius = size;
    for (int64_t x = xFrom; x <= xTo; ++x) {
        const auto dx = static_cast<double>(x - cx);
        for (int64_t y = yFrom; y <= yTo; ++y) {
            const auto dy = static_cast<double>(y - cy);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= radius || d > radius + band)
                continue;
            // Charred hardest in the first pixel past the cut, fading out with a ragged edge.
            const float depth = static_cast<float>(std::max(0.0, d - radius - 1.0)) /
                                static_cast<float>(std::max(1, band - 1));
            // The hash scales the strength by 0.55 to 1.15. With a hash of 0.5, the first pixel
            // reaches 0.89 and is capped at 0.85, and one halfway out gets about 0.47.
            const float amount = std::min(0.85f, (1.05f - depth) * (0.55f + 0.6f * PositionHash(x, y)));
            if (amount <= 0.02f)
                continue;
            const engine::Vec3 p{static_cast<float>(x), static_cast<float>(y), 0.0f};
            const uint32_t now = ground.GetPixel32(p);
            // Air stays air, so caves and older craters crossing the ring are not painted.
            if ((now >> 24) == 0)
                continue;
            ground.SetGroundColour32(p, Char(now, amount));
        }
    }
}

}  // namespace sortie
