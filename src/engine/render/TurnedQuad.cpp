#include "engine/render/TurnedQuad.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace sortie::engine {

std::optional<TurnedQuad> AsTurned(const std::array<Vertex, 4>& v) {
    const Vertex& tl = v[0];
    const Vertex& tr = v[1];
    const Vertex& br = v[2];
    const Vertex& bl = v[3];
    for (const Vertex& c : v) {
        if (!std::isfinite(c.Pos.x) || !std::isfinite(c.Pos.y))
            return std::nullopt;
    }
    const uint32_t colour = tl.Col.ToRGBA8();
    if (tr.Col.ToRGBA8() != colour || br.Col.ToRGBA8() != colour || bl.Col.ToRGBA8() != colour)
        return std::nullopt;
    const bool texture = tl.Uv.y == tr.Uv.y && bl.Uv.y == br.Uv.y && tl.Uv.x == bl.Uv.x && tr.Uv.x == br.Uv.x;
    if (!texture)
        return std::nullopt;
    const double ax = double(tr.Pos.x) - tl.Pos.x;
    const double ay = double(tr.Pos.y) - tl.Pos.y;
    const double bx = double(bl.Pos.x) - tl.Pos.x;
    const double by = double(bl.Pos.y) - tl.Pos.y;
    const double width = std::hypot(ax, ay);
    const double height = std::hypot(bx, by);
    if (!(width > 0.0 && height > 0.0))
        return std::nullopt;
    // Square corners, and the fourth where the other three put it (within float rounding).
    const double slack = 1e-3 * (width + height);
    if (std::fabs(ax * bx + ay * by) > 1e-4 * width * height ||
        std::fabs(double(tl.Pos.x) + ax + bx - br.Pos.x) > slack ||
        std::fabs(double(tl.Pos.y) + ay + by - br.Pos.y) > slack)
        return std::nullopt;
    TurnedQuad q;
    q.Centre = Vec2{float((double(tl.Pos.x) + br.Pos.x) * 0.5), float((double(tl.Pos.y) + br.Pos.y) * 0.5)};
    q.Width = float(width);
    q.Height = float(height);
    q.Degrees = float(std::atan2(ay, ax) * 180.0 / std::numbers::pi);
    q.U0 = tl.Uv.x;
    q.U1 = tr.Uv.x;
    q.V0 = tl.Uv.y;
    q.V1 = bl.Uv.y;
    // Turned clockwise, the left side points a quarter turn on from the top one; the other way
    // round the image is reflected, which is its vertical mirror turned.
    if (ax * by - ay * bx < 0.0)
        std::swap(q.V0, q.V1);
    q.Col = tl.Col;
    return q;
}

}  // namespace sortie::engine
