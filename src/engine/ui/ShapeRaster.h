#pragma once
// Anti-aliased vector shapes painted into textures, for interface art that needs no image files.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace sortie::engine {

// Signed distance (negative inside) of a point to a rectangle centred at the origin with
// half-extents `half` and corners rounded by `radius`.
float RoundedRectDistance(Vec2 p, Vec2 half, float radius);
// Signed distance to a simple closed polygon (either winding).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& points);
// The outline of a five-point star centred at `centre`, first point straight up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner);

// One shape: its distance field, a fill that may vary over the texture and an outline straddling
// the edge. Pixel coordinates: x right, y up, pixel centres at +0.5.
struct ShapeStyle {
    std::function<float(Vec2 px)> Distance;
    std::function<Color(Vec2 px)> Fill;
    Color Outline = Color::Clear();
    float OutlineWidth = 0.0f;  // pixels
};

// Paints `shape` over whatever `tex` holds (source-over), one pixel of anti-aliasing.
void PaintShape(Texture& tex, const ShapeStyle& shape);

// A rounded box filling a w x h design-unit texture at `texelsPerUnit`, with an outline of
// `outline` units; `fill` gets the pixel's height from 0 (bottom) to 1.
std::shared_ptr<Texture> RoundedBox(float w, float h, float radius, float outline,
                                    const std::function<Color(float)>& fill, Color line, float texelsPerUnit);

}  // namespace sortie::engine
