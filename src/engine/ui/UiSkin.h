#pragma once
// The interface's built-in look: one button frame, panel frame, selection glow, star and padlock,
// drawn in code so every screen shares them without image files.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace sortie::engine {

class Image;
class Selectable;

// Frames are nine-sliced: the Slice values are their fixed borders in design units. The button
// frame is near white so a tint colours it and keeps its bevel.
struct UiSkin {
    Sprite Button;
    Sprite ButtonPressed;
    float ButtonSlice = 22.0f;
    Sprite Panel;
    float PanelSlice = 26.0f;
    // Drawn around a selected widget, FocusMargin beyond its rectangle.
    Sprite Focus;
    float FocusSlice = 30.0f;
    float FocusMargin = 12.0f;
    Color FocusColor{1.0f, 0.84f, 0.22f, 1.0f};
    Sprite Star;
    Sprite StarEmpty;
    // A padlock: what is locked shows it.
    Sprite Lock;

    // Pressed buttons sink by this much (design units) and darken.
    Vec2 PressedOffset{0.0f, -6.0f};
    Color PressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    // A disabled button is grey whatever its tint, and its label fades.
    Color DisabledTint{0.5f, 0.52f, 0.55f, 1.0f};
    float DisabledContentAlpha = 0.5f;

    // The default look, painted at twice the design size.
    static std::shared_ptr<const UiSkin> BuildDefault();

    // A bevelled button of colour `tint` with the pressed, disabled and selected looks.
    void StyleButton(Selectable& s, Color tint) const;
    // Only the selection glow, for picture buttons that keep their own art.
    void StyleFocus(Selectable& s) const;
    // A framed dialog background.
    void StylePanel(Image& image) const;
    // A full or empty star.
    void StyleStar(Image& image, bool full) const;
    // The padlock.
    void StyleLock(Image& image) const;
};

}  // namespace sortie::engine
