#pragma once
// A region of a texture with a pivot and a pixels-per-unit scale.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace sortie::engine {

// Several sprites may share one texture (an atlas).
struct Sprite {
    std::shared_ptr<Texture> Tex;
    RectI Region;            // texture pixels, y up (row 0 = bottom)
    Vec2 Pivot{0.5f, 0.5f};  // 0..1 of the region, (0, 0) = bottom-left; the object's origin
    float PixelsPerUnit = 1.0f;

    // The whole texture as one sprite.
    static Sprite FromTexture(std::shared_ptr<Texture> tex, float pixelsPerUnit = 1.0f,
                              Vec2 pivot = {0.5f, 0.5f});

    // Region size in world units; (0, 0) when the scale is not positive.
    Vec2 SizeUnits() const;
    // Nothing to draw: no texture, an empty region or a scale that is not positive.
    bool Empty() const;
};

}  // namespace sortie::engine
