/*
 * Builds a sprite over a whole texture and derives its world size from region and scale.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace sortie::engine {

Sprite Sprite::FromTexture(std::shared_ptr<Texture> tex, float pixelsPerUnit, Vec2 pivot) {
    Sprite s;
    // The size is read before the move below empties tex.
    if (tex)
        s.Region = {0, 0, tex->Width(), tex->Height()};
    s.Tex = std::move(tex);
    s.Pivot = pivot;
    s.PixelsPerUnit = pixelsPerUnit;
    return s;
}

Vec2 Sprite::SizeUnits() const {
    // Negated so that a NaN scale fails too.
    if (!(PixelsPerUnit > 0.0f))
        return {};
    return {static_cast<float>(Region.w) / PixelsPerUnit, static_cast<float>(Region.h) / PixelsPerUnit};
}

bool Sprite::Empty() const {
    return !Tex || Region.Empty() || !(PixelsPerUnit > 0.0f);
}

}  // namespace sortie::engine
