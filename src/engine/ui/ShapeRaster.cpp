/*
 * Paints antialiased shapes into textures on the CPU from signed distances, which are negative
 * inside, zero on the edge and positive outside. PaintShape samples a distance function at pixel
 * centres, turns the result into fill and outline coverage, and blends that over what the texture
 * already holds. RoundedRectDistance and PolygonDistance supply such distances, StarPoints makes a
 * polygon for the latter, and RoundedBox combines the steps into a finished texture.
 */
#include "engine/ui/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace sortie::engine {

namespace {

// Spreads the edge over one pixel: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
// more gives 0. Distances must therefore be in pixels.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Colours are not premultiplied, so the weighted sum is divided by the resulting alpha; the early
// return avoids dividing by zero.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f)
        return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

}  // namespace

// Measures to a box shrunk by the radius, then subtracts the radius to round it. With half (10,
// 10), radius 2 and p (13, 0), qx is 5 and qy is -8, giving 5 - 2 = 3. The min term supplies the
// negative depth inside.
float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float qx = std::fabs(p.x) - half.x + radius;
    const float qy = std::fabs(p.y) - half.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
    const size_t n = points.size();
    // Too few points enclose no area; the huge distance gives zero coverage, so nothing is
    // painted.
    if (n < 3)
        return 1e9f;
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[j];
        const Vec2 b = points[i];
        const Vec2 ab = b - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        // Position of the nearest point along the edge, clamped to its ends. Repeated points make
        // a zero-length edge, which is treated as a single point.
        const float t =
            len2 > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = p.x - (a.x + ab.x * t);
        const float dy = p.y - (a.y + ab.y * t);
        best = std::min(best, dx * dx + dy * dy);
        // Even-odd test with a ray toward +x. The strict comparison counts a vertex shared by two
        // edges once, and guarantees ab.y is not zero when the division runs.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y)
            inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Steps of 36 degrees starting at 90, alternating outer and inner radius, so point 0 is an
        // outer tip at centre.y + outer.
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

void PaintShape(Texture& tex, const ShapeStyle& shape) {
    if (!shape.Distance)
        return;
    const float halfLine = shape.OutlineWidth * 0.5f;
    for (int y = 0; y < tex.Height(); ++y) {
        for (int x = 0; x < tex.Width(); ++x) {
            const Vec2 px{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = shape.Distance(px);
            const float outer = Coverage(d - halfLine);
            if (outer <= 0.0f)
                continue;
            // The outline straddles the edge. With a width of 2, a pixel at d = 0 has outer 1 and
            // inner 0, so it is pure outline; at d = -2 both are 1 and it is pure fill.
            const float inner = Coverage(d + halfLine);
            const Color fill = shape.Fill ? shape.Fill(px) : Color::Clear();
            const Color line = halfLine > 0.0f ? shape.Outline : fill;
            // The fill covers `inner`, the outline the ring between; together they cover `outer`.
            const float fa = fill.a * inner;
            const float la = line.a * (outer - inner);
            const float a = fa + la;
            if (a <= 0.0f)
                continue;
            const Color painted{(fill.r * fa + line.r * la) / a, (fill.g * fa + line.g * la) / a,
                                (fill.b * fa + line.b * la) / a, a};
            tex.SetPixel(x, y, Over(painted, tex.GetPixel(x, y)));
        }
    }
    // Runs once after the loops, as the pixels set above reach the GPU copy through it.
    tex.Apply();
}

std::shared_ptr<Texture> RoundedBox(float w, float h, float radius, float outline,
                                    const std::function<Color(float)>& fill, Color line, float texelsPerUnit) {
    const float px = texelsPerUnit;
    auto tex = std::make_shared<Texture>(static_cast<int>(w * px), static_cast<int>(h * px));
    const Vec2 half{w * px * 0.5f, h * px * 0.5f};
    const float inset = outline * px * 0.5f;
    ShapeStyle style;
    // Half the outline lies outside the path, so the path is inset by that much to fit the
    // texture. A box 40 wide with an outline of 2 at one texel per unit has its path 19 from the
    // centre and its ring from 18 to 20.
    style.Distance = [=](Vec2 p) { return RoundedRectDistance(p - half, half - Vec2{inset, inset}, radius * px); };
    // Passes the height as a fraction, near 0 at row 0 and near 1 at the last row, so fill can be
    // a vertical gradient. It must hold a callable, because PaintShape sees this wrapper and
    // cannot tell that fill is empty.
    style.Fill = [=](Vec2 p) { return fill(p.y / (half.y * 2.0f)); };
    style.Outline = line;
    style.OutlineWidth = outline * px;
    PaintShape(*tex, style);
    return tex;
}

}  // namespace sortie::engine
