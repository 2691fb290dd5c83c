#pragma once
// A widget that shows a sprite stretched over its rectangle, or a solid colour.

#include <array>
#include <optional>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace sortie::engine {

// Without a sprite it fills its rectangle with Tint. Takes pointer hits by default, so a panel
// image blocks the widgets under it.
class Image : public Widget {
public:
    explicit Image(std::string name = {});

    std::optional<Sprite> SpriteRef;
    Color Tint = Color::White();
    // Keep the sprite's proportions, centred in the rectangle.
    bool PreserveAspect = false;
    // Nine-slice border in design units: the sprite's corners keep their size (Slice ×
    // PixelsPerUnit texels) and only the edges and middle stretch. 0 stretches the whole sprite.
    float Slice = 0.0f;

    // Size = the sprite's region in pixels (design units).
    void SetNativeSize();

    void Draw(const UiDrawContext& ctx, const WidgetTransform& where) const override;

protected:
    // What Draw shows; buttons swap these by state.
    virtual const Sprite* CurrentSprite() const;
    virtual Color CurrentColor() const { return Tint; }
};

// Draws `sprite` nine-sliced over a screen rectangle: corners of `borderPx` screen pixels
// (shrunk to fit a small rectangle) from `borderTexels` of the sprite.
void DrawSlicedSprite(const UiDrawContext& ctx, const Sprite& sprite, RectF screenRect, float borderPx,
                      float borderTexels, Color color);

// Emits one quad of `sprite` (or a solid quad) over a screen rectangle, clipped to ctx.Clip.
void DrawUiQuad(const UiDrawContext& ctx, const Texture* tex, RectF screenRect,
                const std::array<Vec2, 4>& uvs, Color color);

}  // namespace sortie::engine
