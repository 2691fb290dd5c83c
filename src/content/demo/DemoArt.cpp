/*
 * Paints the test scene's textures pixel by pixel, with no image files and no state kept between
 * calls. Row 0 is the lowest row: the sky begins there at its horizon colour and the hills are
 * solid from there up to their ridges. Each call returns a new texture that the caller shares.
 */
#include "content/demo/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Color.h"

namespace sortie {

using engine::Color;
using engine::Texture;

std::shared_ptr<Texture> DemoArt::Sky(int height) {
    auto tex = std::make_shared<Texture>(1, height);
    const Color horizon = Color::FromBytes(0xd9, 0xee, 0xf7);
    const Color zenith = Color::FromBytes(0x5b, 0x9b, 0xd5);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach the full zenith colour; a single row
        // would divide by zero, so it takes the horizon colour.
        const float t = height > 1 ? float(y) / float(height - 1) : 0.0f;
        tex->SetPixel(0, y, Color::Lerp(horizon, zenith, t));
    }
    return tex;
}

std::shared_ptr<Texture> DemoArt::Hills(int width, int height) {
    auto tex = std::make_shared<Texture>(width, height);
    const Color outline = Color::FromBytes(0x1f, 0x23, 0x29);
    const Color backFill = Color::FromBytes(0x8f, 0xb8, 0x6a);
    const Color frontFill = Color::FromBytes(0x5e, 0x8c, 0x45);
    const double tau = 2.0 * std::numbers::pi;
    // Whole periods across the width so the strip tiles without a seam.
    auto ridge = [&](double x, double base, double a1, int p1, double a2, int p2) {
        const double u = x / width;
        // The 1.3 shifts the second wave so that the two do not both cross zero at the left edge.
        return base + a1 * std::sin(tau * p1 * u) + a2 * std::sin(tau * p2 * u + 1.3);
    };
    constexpr float kOutlinePx = 2.5f;
    // A layer's colour at `depth` pixels under its ridge line: outline first, then fill, with a
    // one-pixel blend at both edges so the hills read smooth when scaled.
    auto layer = [&](float depth, Color fill) {
        // Depth 1 is pure outline, depth 3 is halfway to the fill, and from 3.5 on it is all fill.
        Color c = Color::Lerp(outline, fill, std::clamp(depth - kOutlinePx, 0.0f, 1.0f));
        // Coverage is 0 half a pixel above the ridge, 0.5 on it and 1 half a pixel below.
        c.a = std::clamp(depth + 0.5f, 0.0f, 1.0f);
        return c;
    };
    for (int x = 0; x < width; ++x) {
        // Sampled at pixel centres. At height 128 the far ridge swings around 79 and the near one
        // around 49.
        const float far = float(ridge(x + 0.5, height * 0.62, height * 0.14, 2, height * 0.05, 5));
        const float near = float(ridge(x + 0.5, height * 0.38, height * 0.10, 3, height * 0.04, 7));
        for (int y = 0; y < height; ++y) {
            const float centre = float(y) + 0.5f;
            const Color front = layer(near - centre, frontFill);
            const Color back = layer(far - centre, backFill);
            // The near hills over the far ones ("over" with straight alpha).
            const float a = front.a + back.a * (1.0f - front.a);
            Color c = Color::Clear();
            if (a > 0.0f) {
                // Dividing by the combined alpha gives back a straight colour; where both layers
                // are clear, the check above avoids a division by zero. Alpha is then set
                // outright, whatever the colour arithmetic left in it.
                c = (front * front.a + back * (back.a * (1.0f - front.a))) * (1.0f / a);
                c.a = a;
            }
            tex->SetPixel(x, y, c);
        }
    }
    return tex;
}

std::shared_ptr<Texture> DemoArt::Tile(int size) {
    auto tex = std::make_shared<Texture>(size, size);
    const Color outline = Color::FromBytes(0x1f, 0x23, 0x29);
    const Color light = Color::FromBytes(0xf2, 0xb3, 0x3d);
    const Color dark = Color::FromBytes(0xc9, 0x6f, 0x1f);
    const int border = std::max(2, size / 24);
    // At least 1, since a size under 4 would otherwise divide by zero below. A size of 64 gives
    // cells of 16 pixels, four a side, and a border of 2.
    const int cell = std::max(1, size / 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            const bool odd = ((x / cell) + (y / cell)) % 2 == 1;
            tex->SetPixel(x, y, edge ? outline : (odd ? dark : light));
        }
    }
    return tex;
}

std::shared_ptr<Texture> DemoArt::Dot(int size) {
    auto tex = std::make_shared<Texture>(size, size);
    const float centre = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - centre;
            const float dy = float(y) + 0.5f - centre;
            const float r = std::sqrt(dx * dx + dy * dy) / centre;
            // Opaque out to two thirds of the radius, then fading to nothing at the rim: a
            // 16-pixel dot is solid to about 5.3 pixels. The corners lie beyond the rim and clamp
            // to 0.
            const float alpha = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
            tex->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return tex;
}

}  // namespace sortie
