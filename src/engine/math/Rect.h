#pragma once
// Axis-aligned rectangles: RectF in world or canvas units, RectI in pixels.

#include <algorithm>

#include "engine/math/Vec.h"

namespace sortie::engine {

struct RectF {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom (world) or top (screen), as the user of the rect decides
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool Overlaps(const RectF& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const RectF&) const = default;
};

struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr int Area() const { return Empty() ? 0 : w * h; }
    constexpr bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    // Smallest rectangle holding both; an empty side is ignored.
    static constexpr RectI Union(const RectI& a, const RectI& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        int x0 = std::min(a.x, b.x);
        int y0 = std::min(a.y, b.y);
        int x1 = std::max(a.x + a.w, b.x + b.w);
        int y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static constexpr RectI Intersect(const RectI& a, const RectI& b) {
        int x0 = std::max(a.x, b.x);
        int y0 = std::max(a.y, b.y);
        int x1 = std::min(a.x + a.w, b.x + b.w);
        int y1 = std::min(a.y + a.h, b.y + b.h);
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const RectI&) const = default;
};

}  // namespace sortie::engine
