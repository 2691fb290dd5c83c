#include "content/effects/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"

namespace sortie {

using engine::Color;
using engine::Sprite;
using engine::Texture;

namespace {

// A texture of `size` x `size` whose coverage at a point (-1..1 both ways, y up) is given by
// `shape`, as brightness and alpha; sampled 4 times per pixel for smooth edges.
using Shape = std::function<Color(float x, float y)>;

Sprite Draw(int size, const Shape& shape) {
    auto tex = std::make_shared<Texture>(size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Color sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int s = 0; s < 4; ++s) {
                const float x =
                    (static_cast<float>(px) + 0.25f + 0.5f * static_cast<float>(s & 1)) / size * 2.0f - 1.0f;
                const float y =
                    (static_cast<float>(py) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / size * 2.0f - 1.0f;
                sum = sum + shape(x, y);
            }
            tex->SetPixel(px, py, sum * 0.25f);
        }
    }
    tex->Apply();
    return Sprite::FromTexture(std::move(tex), static_cast<float>(size));
}

float Smooth(float edge0, float edge1, float v) {
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A cheap fixed lumpiness for smoke: a few overlapping sines of the angle.
float Lumps(float x, float y) {
    const float a = std::atan2(y, x);
    return 0.12f * std::sin(3.0f * a + 0.7f) + 0.08f * std::sin(5.0f * a + 2.1f) + 0.05f * std::sin(9.0f * a);
}

}  // namespace

EffectArt::EffectArt() {
    // Straight alpha: the colour stays white where the edge fades.
    auto white = [](float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); };
    Dot = Draw(32, [&](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float a = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 1.6f);
        return white(a);
    });
    Puff = Draw(48, [&](float x, float y) {
        const float r = std::sqrt(x * x + y * y) * (1.0f + Lumps(x, y));
        const float body = 1.0f - Smooth(0.55f, 0.95f, r);
        // A light top and a darker underside give the ball some volume.
        const float shade = 0.78f + 0.22f * std::clamp(y + 0.3f, 0.0f, 1.0f);
        return Color(shade, shade, shade, body);
    });
    // Drawn large: the nuke's shock ring spans the view, and nearest sampling would show its steps.
    Ring = Draw(256, [&](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float a = Smooth(0.72f, 0.86f, r) * (1.0f - Smooth(0.9f, 0.99f, r));
        return white(a);
    });
    Chunk = Draw(16, [](float x, float y) {
        // An irregular pentagon with a dark outline.
        const float a = std::atan2(y, x);
        const float edge = 0.78f + 0.18f * std::sin(2.0f * a + 1.0f) + 0.1f * std::sin(5.0f * a);
        const float r = std::sqrt(x * x + y * y);
        const float inside = 1.0f - Smooth(edge - 0.08f, edge, r);
        const float outline = Smooth(edge - 0.3f, edge - 0.18f, r);
        const float v = 1.0f - 0.75f * outline;
        return Color(v, v, v, inside);
    });
    Feather = Draw(32, [](float x, float y) {
        // Long along x, pointed at both ends, a darker spine down the middle.
        const float half = 0.32f * std::max(0.0f, 1.0f - x * x);
        const float inside = 1.0f - Smooth(half - 0.06f, half, std::fabs(y + 0.08f * x * x));
        const float spine = 1.0f - Smooth(0.02f, 0.06f, std::fabs(y + 0.08f * x * x));
        const float v = 1.0f - 0.45f * spine;
        return Color(v, v, v, inside * (std::fabs(x) < 0.95f ? 1.0f : 0.0f));
    });
    Shell = Draw(16, [](float x, float y) {
        // A stubby case seen from the side with a darker rim at one end.
        const bool inside = std::fabs(x) < 0.8f && std::fabs(y) < 0.35f;
        const float v = x > 0.55f ? 0.6f : (std::fabs(y) > 0.22f ? 0.75f : 1.0f);
        return Color(v, v, v, inside ? 1.0f : 0.0f);
    });
    Spark = Draw(16, [&](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return white(1.0f - Smooth(0.2f, 0.8f, r));
    });
    Leaf = Draw(16, [](float x, float y) {
        const float half = 0.5f * std::max(0.0f, 1.0f - x * x);
        const float inside = 1.0f - Smooth(half - 0.1f, half, std::fabs(y));
        const float vein = 1.0f - Smooth(0.03f, 0.08f, std::fabs(y));
        const float v = 1.0f - 0.3f * vein;
        return Color(v, v, v, inside);
    });
}

}  // namespace sortie
