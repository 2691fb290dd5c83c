/*
 * Clips a quad to a rectangle and appends the result as indexed triangles. Quads wholly outside or
 * wholly inside are settled from their bounding box; the rest pass through four CutEdge calls, one
 * per side, as a polygon of ClipVertex. The output arrays are only added to, so many quads can
 * share them.
 */
#include "engine/sdl/QuadClipper.h"

#include <algorithm>
#include <cmath>

namespace sortie::sdl {

namespace {

// A vertex with float colour so interpolation does not round twice.
struct ClipVertex {
    float X, Y, U, V, R, G, B, A;
};

ClipVertex FromSdl(const SDL_Vertex& v) {
    return {v.position.x,     v.position.y,     v.tex_coord.x,    v.tex_coord.y,
            float(v.color.r), float(v.color.g), float(v.color.b), float(v.color.a)};
}

SDL_Vertex ToSdl(const ClipVertex& v) {
    // Rounded, then clamped, so that interpolation error cannot wrap a colour: 255.6 rounds to 256
    // and is stored as 255.
    auto byte = [](float c) { return Uint8(std::clamp(std::lround(c), 0L, 255L)); };
    return SDL_Vertex{SDL_FPoint{v.X, v.Y}, SDL_Color{byte(v.R), byte(v.G), byte(v.B), byte(v.A)},
                      SDL_FPoint{v.U, v.V}};
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.X, b.X), mix(a.Y, b.Y), mix(a.U, b.U), mix(a.V, b.V),
            mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B), mix(a.A, b.A)};
}

// Keeps the side where `distance` is not negative. New vertices are put exactly on the edge
// (`snap`): a cut that lands a hair inside makes the software rasteriser drop the last column.
template <class Distance, class Snap>
int CutEdge(const ClipVertex* in, int count, ClipVertex* out, Distance distance, Snap snap) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        // The modulo closes the ring, pairing the last vertex with the first.
        const ClipVertex& b = in[(i + 1) % count];
        float da = distance(a);
        float db = distance(b);
        if (da >= 0)
            out[n++] = a;
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is never zero and t lies in 0..1. With the
            // edge at 10, a at 4 and b at 14, the distances are -6 and 4, t is 0.6 and the cut
            // lands at 4 + 10 * 0.6 = 10.
            out[n] = Lerp(a, b, da / (da - db));
            snap(out[n++]);
        }
    }
    return n;
}

}  // namespace

void QuadClipper::Append(const std::array<SDL_Vertex, 4>& v, const engine::RectF& clip,
                         std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (clip.w <= 0 || clip.h <= 0)
        return;
    const float x0 = clip.x;
    const float y0 = clip.y;
    const float x1 = clip.x + clip.w;
    const float y1 = clip.y + clip.h;
    float minX = v[0].position.x;
    float maxX = minX;
    float minY = v[0].position.y;
    float maxY = minY;
    for (const SDL_Vertex& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
    }
    // Touching the edge from outside counts as outside, as no area would be left.
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1)
        return;

    // Taken before anything is appended, since the new indices count from here.
    const int base = int(vertices.size());
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
        vertices.insert(vertices.end(), v.begin(), v.end());
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        return;
    }

    // Each cut adds at most one vertex: 4 edges take a quad to at most 8.
    ClipVertex a[8];
    ClipVertex b[8];
    for (int i = 0; i < 4; ++i) a[i] = FromSdl(v[size_t(i)]);
    int n = 4;
    // The buffers swap roles on each cut, so after the fourth the polygon is back in `a`.
    n = CutEdge(
        a, n, b, [x0](const ClipVertex& p) { return p.X - x0; }, [x0](ClipVertex& p) { p.X = x0; });
    n = CutEdge(
        b, n, a, [x1](const ClipVertex& p) { return x1 - p.X; }, [x1](ClipVertex& p) { p.X = x1; });
    n = CutEdge(
        a, n, b, [y0](const ClipVertex& p) { return p.Y - y0; }, [y0](ClipVertex& p) { p.Y = y0; });
    n = CutEdge(
        b, n, a, [y1](const ClipVertex& p) { return y1 - p.Y; }, [y1](ClipVertex& p) { p.Y = y1; });
    // A rotated quad can miss the clip although its bounding box overlaps it.
    if (n < 3)
        return;
    for (int i = 0; i < n; ++i) vertices.push_back(ToSdl(a[i]));
    // A fan around the first vertex: 5 vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

}  // namespace sortie::sdl
