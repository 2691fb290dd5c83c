/*
 * Colour arithmetic runs on unclamped floats, so sums and scaled values may leave the range until
 * ToByte clamps them on the way to packed 8-bit form.
 */
#pragma once
// Float RGBA colour, each channel 0..1.

#include <algorithm>
#include <cstdint>

namespace sortie::engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels, so dimming this way also makes the result more
    // transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped: 0 gives x, and values outside 0..1 extrapolate past the ends.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr uint8_t ToByte(float v) {
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5, then 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Packed as bytes R, G, B, A in memory order.
    constexpr uint32_t ToRGBA8() const {
        // Each byte is widened before its shift, since a promoted signed int would overflow at 24
        // bits. Opaque red packs to 0xFF0000FF.
        return uint32_t(ToByte(r)) | (uint32_t(ToByte(g)) << 8) | (uint32_t(ToByte(b)) << 16) |
               (uint32_t(ToByte(a)) << 24);
    }
    static constexpr Color FromRGBA8(uint32_t p) {
        return FromBytes(uint8_t(p & 0xff), uint8_t((p >> 8) & 0xff), uint8_t((p >> 16) & 0xff),
                         uint8_t(p >> 24));
    }
};

}  // namespace sortie::engine
