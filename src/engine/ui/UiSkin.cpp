/*
 * Paints the interface's shared artwork into textures and copies it, with matching colours and
 * slice borders, onto widgets. BuildDefault runs the painters once and wraps each texture in a
 * sprite held by the skin. The Style methods then only assign fields, so they can be applied to a
 * widget again at any time. Shapes are described by signed distance functions, negative inside,
 * and most sizes are design units multiplied by kPx.
 */
#include "engine/ui/UiSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/ShapeRaster.h"

namespace sortie::engine {

namespace {

constexpr float kPx = 2.0f;  // texels per design unit
const Color kOutline{0.12f, 0.14f, 0.16f, 1.0f};

// Passing the same kPx used for painting keeps sprites at their design size: a button texture of
// 128 texels stands for 64 units.
Sprite MakeSprite(std::shared_ptr<Texture> tex) {
    return Sprite::FromTexture(std::move(tex), kPx);
}

Color Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

// The fill is given the height within the box as a fraction, 0 at the bottom and 1 at the top.
std::shared_ptr<Texture> Box(float w, float h, float radius, float outline,
                             const std::function<Color(float)>& fill, Color line = kOutline) {
    return RoundedBox(w, h, radius, outline, fill, line, kPx);
}

std::shared_ptr<Texture> ButtonTexture(bool pressed) {
    const float h = 64.0f;
    // The lip: the bottom band in a darker tone, so the face looks raised; pressed, the face is
    // flat and shaded from the top.
    const float lip = 14.0f / h;
    // The corner radius of 18 must stay within ButtonSlice (22), or stretching would distort the
    // corners. The two borders leave 64 - 44 = 20 units in the middle to stretch.
    return Box(64.0f, h, 18.0f, 4.0f, [=](float t) {
        if (pressed)
            return Grey(t > 0.8f ? 0.72f : 0.84f);
        if (t < lip)
            return Grey(0.7f);
        if (t > 0.84f)
            return Grey(1.0f);
        // Brightens evenly from 0.86 just above the lip to 0.96 below the top highlight. The lip
        // ends at 14 / 64 = 0.219, so halfway up, at t = 0.5, the grey is about 0.905.
        return Grey(0.86f + 0.1f * (t - lip) / (0.84f - lip));
    });
}

std::shared_ptr<Texture> PanelTexture() {
    auto tex = Box(
        80.0f, 80.0f, 24.0f, 3.0f,
        [](float t) {
            // Only slightly lighter towards the top, with a blue cast: from 0.1, 0.125, 0.15 at
            // the bottom to 0.14, 0.175, 0.21.
            const float v = 0.1f + 0.04f * t;
            return Color{v, v * 1.25f, v * 1.5f, 1.0f};
        },
        Color{0.05f, 0.07f, 0.09f, 1.0f});
    // A thin light rim inside the outline frames the panel against dark scenes.
    const Vec2 half{40.0f * kPx, 40.0f * kPx};
    ShapeStyle rim;
    rim.Distance = [=](Vec2 p) {
        // The absolute value turns the filled shape into a line along its edge, 3 texels wide. The
        // 9 is in texels too, so the line runs 4.5 design units in from the border.
        return std::fabs(RoundedRectDistance(p - half, half - Vec2{9.0f, 9.0f}, 19.0f * kPx)) - 1.5f;
    };
    rim.Fill = [](Vec2) { return Color{0.36f, 0.44f, 0.52f, 0.8f}; };
    // Painted after the body so that it lies on top of it.
    PaintShape(*tex, rim);
    return tex;
}

// The margin is part of the 96 units: with 12 on each side the widget's own edge is 72 across.
// Margin and corner radius together, 12 + 18, are just what FocusSlice (30) covers, so change
// these values together.
std::shared_ptr<Texture> FocusTexture(float margin) {
    const float size = 96.0f;
    auto tex = std::make_shared<Texture>(static_cast<int>(size * kPx), static_cast<int>(size * kPx));
    const Vec2 half{size * kPx * 0.5f, size * kPx * 0.5f};
    const float m = margin * kPx;
    for (int y = 0; y < tex->Height(); ++y) {
        for (int x = 0; x < tex->Width(); ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Distance outside the selected widget's own rounded edge.
            const float d = RoundedRectDistance(p - half, half - Vec2{m, m}, 18.0f * kPx);
            float a = 0.0f;
            // For a margin of 12, m is 24 texels: solid from 4 texels inside the widget's edge to
            // 10.8 outside, then a halo from 0.55 down to nothing at 24. At 17.4, halfway through
            // the halo, alpha is 0.275.
            if (d >= -4.0f && d <= m * 0.45f)
                a = 1.0f;
            else if (d > m * 0.45f && d < m)
                a = 0.55f * (1.0f - (d - m * 0.45f) / (m * 0.55f));
            a *= std::clamp(d + 5.0f, 0.0f, 1.0f);
            if (a > 0.0f)
                tex->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, a});
        }
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture> StarTexture(bool full) {
    // The level-complete stars start large, so the star is painted big.
    const float size = 96.0f * kPx;
    auto tex = std::make_shared<Texture>(static_cast<int>(size), static_cast<int>(size));
    const Vec2 centre{size * 0.5f, size * 0.47f};
    const std::vector<Vec2> points = StarPoints(centre, size * 0.46f, size * 0.2f);
    ShapeStyle style;
    style.Distance = [points](Vec2 p) { return PolygonDistance(p, points); };
    if (full) {
        // One shading tone: the lower right of every arm is darker, as if lit from the top left.
        style.Fill = [centre](Vec2 p) {
            // The sign of x minus y splits the star along a diagonal through its centre: an offset
            // of (10, -10) gives 14 and the darker gold, (-10, 10) gives -14 and the lighter.
            const Vec2 d = p - centre;
            return d.x * 0.7f - d.y * 0.7f > 0.0f ? Color{0.93f, 0.66f, 0.1f, 1.0f}
                                                  : Color{1.0f, 0.84f, 0.24f, 1.0f};
        };
        style.Outline = kOutline;
    } else {
        style.Fill = [](Vec2) { return Color{0.18f, 0.21f, 0.25f, 0.9f}; };
        style.Outline = Color{0.5f, 0.56f, 0.62f, 1.0f};
    }
    style.OutlineWidth = 3.0f * kPx;
    PaintShape(*tex, style);
    return tex;
}

std::shared_ptr<Texture> LockTexture() {
    const float size = 64.0f * kPx;
    auto tex = std::make_shared<Texture>(static_cast<int>(size), static_cast<int>(size));
    const Vec2 bodyCentre{size * 0.5f, size * 0.32f};
    const Vec2 bodyHalf{size * 0.34f, size * 0.25f};
    // The ring's centre lies on the top edge of the body (0.32 + 0.25 = 0.57), so the half ring
    // starts right where the body ends. Move both together.
    const Vec2 ringCentre{size * 0.5f, size * 0.57f};
    const float ring = size * 0.2f;
    const float bar = size * 0.065f;
    ShapeStyle lock;
    lock.Distance = [=](Vec2 p) {
        const float body = RoundedRectDistance(p - bodyCentre, bodyHalf, size * 0.07f);
        // The shackle: a half ring above the body with its legs running into it.
        const Vec2 d = p - ringCentre;
        // Below the ring's centre, the larger of the two distances keeps only what is both within
        // a leg's thickness and no more than a tenth of the size down. That overlap hides the ends
        // of the legs in the body.
        const float shackle = d.y >= 0.0f
                                  ? std::fabs(d.Length() - ring) - bar
                                  : std::max(std::fabs(std::fabs(d.x) - ring) - bar, -d.y - size * 0.1f);
        // The smaller distance joins body and shackle into one shape, so the outline goes round
        // both with no line between them.
        return std::min(body, shackle);
    };
    lock.Fill = [=](Vec2 p) {
        // Lit from the top left like the star.
        return p.y > bodyCentre.y + bodyHalf.y * 0.2f ? Grey(0.9f) : Grey(0.76f);
    };
    lock.Outline = kOutline;
    lock.OutlineWidth = 3.0f * kPx;
    PaintShape(*tex, lock);
    ShapeStyle keyhole;
    const Vec2 hole{size * 0.5f, size * 0.35f};
    keyhole.Distance = [=](Vec2 p) {
        const float round = (p - hole).Length() - size * 0.055f;
        // The slot's top end is at the centre of the round hole (0.28 + 0.07 = 0.35), so the two
        // merge into one keyhole.
        const float slot = RoundedRectDistance(p - (hole - Vec2{0.0f, size * 0.07f}),
                                               {size * 0.025f, size * 0.07f}, size * 0.02f);
        return std::min(round, slot);
    };
    keyhole.Fill = [](Vec2) { return kOutline; };
    PaintShape(*tex, keyhole);
    return tex;
}

}  // namespace

std::shared_ptr<const UiSkin> UiSkin::BuildDefault() {
    auto skin = std::make_shared<UiSkin>();
    skin->Button = MakeSprite(ButtonTexture(false));
    skin->ButtonPressed = MakeSprite(ButtonTexture(true));
    skin->Panel = MakeSprite(PanelTexture());
    // The glow is painted for the margin the skin has at this moment; a different FocusMargin
    // needs the texture painted again.
    skin->Focus = MakeSprite(FocusTexture(skin->FocusMargin));
    skin->Star = MakeSprite(StarTexture(true));
    skin->StarEmpty = MakeSprite(StarTexture(false));
    skin->Lock = MakeSprite(LockTexture());
    return skin;
}

void UiSkin::StyleButton(Selectable& s, Color tint) const {
    s.SpriteRef = Button;
    s.PressedSprite = ButtonPressed;
    // Cleared so that a widget styled before keeps no old art for these states.
    s.SelectedSprite.reset();
    s.DisabledSprite.reset();
    s.Slice = ButtonSlice;
    s.Tint = tint;
    s.NormalColor = Color::White();
    s.SelectedColor = Color{1.12f, 1.12f, 1.12f, 1.0f};
    s.PressedColor = PressedColor;
    // White, because the disabled grey comes from DisabledTint instead.
    s.DisabledColor = Color::White();
    s.DisabledTint = DisabledTint;
    s.DisabledContentAlpha = DisabledContentAlpha;
    s.PressedOffset = PressedOffset;
    s.RaycastTarget = true;
    StyleFocus(s);
}

void UiSkin::StyleFocus(Selectable& s) const {
    s.FocusSprite = Focus;
    s.FocusSlice = FocusSlice;
    s.FocusMargin = FocusMargin;
    s.FocusColor = FocusColor;
}

void UiSkin::StylePanel(Image& image) const {
    image.SpriteRef = Panel;
    image.Slice = PanelSlice;
    image.Tint = Color::White();
}

void UiSkin::StyleLock(Image& image) const {
    image.SpriteRef = Lock;
    // Undoes the border of a frame the image may have shown before; a picture is not sliced.
    image.Slice = 0.0f;
    image.Tint = Color::White();
    image.PreserveAspect = true;
}

void UiSkin::StyleStar(Image& image, bool full) const {
    image.SpriteRef = full ? Star : StarEmpty;
    image.Slice = 0.0f;
    image.Tint = Color::White();
    image.PreserveAspect = true;
}

}  // namespace sortie::engine
