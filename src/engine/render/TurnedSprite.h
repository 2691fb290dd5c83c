#pragma once
// Copies of a sprite turned in even steps, kept side by side in one texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace sortie::engine {

// Lets spinning particles be drawn as upright quads: a software renderer copies those several
// times faster than it fills turned triangles. Each copy is a square `Side()` texels wide, the
// sprite's region stretched to a square of its longer side and turned about its centre
// (counter-clockwise, y up), sampled bilinearly. Copies are painted when first asked for.
class TurnedSprite {
public:
    // 5.625° apart: the sprite's edge moves about a texel and a half between two copies at the
    // size effects are drawn.
    static constexpr int kTurns = 64;

    TurnedSprite(const Sprite& sprite, int turns = kTurns);

    // One per sprite (texture and region) while its texture lives. Null for an empty sprite.
    static std::shared_ptr<TurnedSprite> For(const Sprite& sprite);

    // The region (texels, y up) of the copy nearest to `degrees`, painted if it was not yet.
    RectI Frame(float degrees);
    const std::shared_ptr<Texture>& Atlas() const { return atlas; }
    int Side() const { return side; }
    // A copy's side over the stretched sprite's: how much larger its quad is drawn.
    float Scale() const { return scale; }

private:
    void Paint(int index);

    std::shared_ptr<Texture> source;
    RectI region;
    int turns;
    int side = 0;
    int perRow = 1;
    float scale = 1.0f;
    std::shared_ptr<Texture> atlas;
    std::vector<bool> painted;
};

}  // namespace sortie::engine
