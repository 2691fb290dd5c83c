#pragma once
// Component drawing a sprite at its object's transform.

#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace sortie::engine {

// Depth is the world z of the object (larger z is further away, drawn first); Order breaks
// ties among equal depths. Flips mirror the quad about the pivot.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, int order = 0) : SpriteRef(std::move(sprite)), Order(order) {}

    Sprite SpriteRef;
    Color Tint = Color::White();
    int Order = 0;
    bool FlipX = false;
    bool FlipY = false;
};

}  // namespace sortie::engine
