#pragma once
// Quads that are a texture rectangle turned on screen: a rectangle at some angle, its texture
// coordinates running along its sides.

#include <array>
#include <optional>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace sortie::engine {

// The upright rectangle Width × Height about Centre, turned by Degrees clockwise on screen (y
// down). Texture coordinates (Uv space: v down from the top row) at the image's top-left corner
// (U0, V0) and bottom-right (U1, V1); U0 > U1 or V0 > V1 is a mirrored copy. One colour.
struct TurnedQuad {
    Vec2 Centre;
    float Width = 0.0f;
    float Height = 0.0f;
    float Degrees = 0.0f;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 1.0f;
    float V1 = 1.0f;
    Color Col = Color::White();

    bool MirroredX() const { return U0 > U1; }
    bool MirroredY() const { return V0 > V1; }
};

// The quad when its corners (tl, tr, br, bl of the image) make a rectangle of some area at any
// angle, its texture coordinates an upright rectangle along its sides, all four of one colour;
// none otherwise (sheared, tapered or multicoloured quads). A corner order that reflects the
// image is a vertical mirror.
std::optional<TurnedQuad> AsTurned(const std::array<Vertex, 4>& corners);

}  // namespace sortie::engine
