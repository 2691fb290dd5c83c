#pragma once
// Cuts screen-space quads to a clip rectangle on the CPU.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/math/Rect.h"

namespace sortie::sdl {

// SDL's software renderer loses textured triangles that cross a clip rectangle, so clipping is
// done here, the same way for every renderer: the polygon is cut edge by edge with position,
// texture coordinate and colour interpolated, then emitted as a triangle fan.
class QuadClipper {
public:
    // Appends the part of quad `v` (tl, tr, br, bl) inside `clip` to the vertex and index
    // arrays; nothing when it lies outside.
    static void Append(const std::array<SDL_Vertex, 4>& v, const engine::RectF& clip,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
};

}  // namespace sortie::sdl
