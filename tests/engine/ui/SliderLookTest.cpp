/*
 * Checks how a slider is drawn once it sits on a canvas: the track, fill and knob get sprites of
 * their own, and a glow surrounds the slider while it is selected. Rig builds the scene, Draw
 * collects one draw list from it, and QuadsOf boils that list down to the screen box of one
 * texture. Parts are recognised by texture alone, so the geometry checks mean something only if
 * the parts do not share one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {
namespace {

// The screen box covered by every quad of one texture.
struct Box {
    int Quads = 0;
    // The bounds start inverted so that the first vertex replaces all four. With no matching quad
    // they stay inverted, so look at Quads before trusting the box.
    float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f;
};

Box QuadsOf(const DrawList& list, const Texture* tex) {
    Box b;
    for (const DrawItem& item : list.Items()) {
        // A null tex, which TexOf returns for an image without a sprite, must match nothing;
        // otherwise it would pick up items that have no texture.
        if (tex == nullptr || item.Tex != tex)
            continue;
        ++b.Quads;
        for (const Vertex& v : item.V) {
            b.X0 = std::min(b.X0, v.Pos.x);
            b.Y0 = std::min(b.Y0, v.Pos.y);
            b.X1 = std::max(b.X1, v.Pos.x);
            b.Y1 = std::max(b.Y1, v.Pos.y);
        }
    }
    return b;
}

const Texture* TexOf(const Image& image) {
    return image.SpriteRef ? image.SpriteRef->Tex.get() : nullptr;
}

// A canvas at design size; the track runs from x = 700 to 1100 on screen at y = 500.
struct Rig {
    Input input;
    Canvas canvas;
    // Built from input, so input has to be declared first: members are constructed in declaration
    // order.
    EventSystem events{input};
    Slider* slider = nullptr;

    Rig() {
        input.SetScreenSize(1920, 1080);
        canvas.SetScreenSize(1920, 1080);
        events.AddCanvas(canvas);
        slider = &canvas.Root().AddChild<Slider>("Volume");
        slider->AnchorMin = slider->AnchorMax = {0, 0};
        slider->Pivot = {0, 0.5f};
        // Anchored positions count up from the bottom edge, so 1080 - 500 = 580 up is 500 down
        // from the top. With the pivot on the left end, the track covers 700 to 700 + 400 = 1100.
        slider->AnchoredPosition = {700, 1080 - 500};
        slider->Size = {400, 24};
        slider->Step = 1;
        // Flat colours a screen may have set: the look replaces them.
        slider->Tint = Color(0.1f, 0.1f, 0.1f, 1.0f);
        slider->Fill().Tint = Color(0.2f, 0.8f, 0.2f, 1.0f);
    }
    DrawList Draw() {
        DrawList list;
        canvas.Collect(list, RectF{0, 0, 1920, 1080});
        return list;
    }
};

TEST(SliderLookTest, OnACanvasTheTrackFillAndKnobWearTheLook) {
    // Outside a canvas, BeforeLayout must leave the slider plain.
    Slider detached;
    detached.BeforeLayout();
    EXPECT_FALSE(detached.Skinned());
    EXPECT_FALSE(detached.SpriteRef);
    EXPECT_FALSE(detached.Fill().SpriteRef);

    Rig r;
    r.slider->SetValue(25);
    const DrawList list = r.Draw();
    Slider& s = *r.slider;
    // ASSERT, because the sprites are dereferenced below.
    ASSERT_TRUE(s.Skinned());
    ASSERT_TRUE(s.SpriteRef && s.Fill().SpriteRef && s.Handle().SpriteRef);
    const Texture* parts[] = {TexOf(s), TexOf(s.Fill()), TexOf(s.Handle())};
    // QuadsOf can tell the parts apart only if all three textures differ.
    EXPECT_NE(parts[0], parts[1]);
    EXPECT_NE(parts[1], parts[2]);
    EXPECT_NE(parts[0], parts[2]);
    EXPECT_EQ(s.Tint, Color::White());
    EXPECT_EQ(s.Fill().Tint, Color::White());
    // The fill's art is gold, not the flat green it had.
    const Color mid = parts[1]->GetPixel(parts[1]->Width() / 2, parts[1]->Height() / 2);
    EXPECT_GT(mid.r, 0.8f);
    EXPECT_GT(mid.r, mid.b + 0.4f);
    EXPECT_EQ(s.FocusSprite->Tex, r.canvas.Skin().Focus.Tex);

    // The fill reaches the value, the knob sits at it, the track spans the whole length.
    const Box track = QuadsOf(list, parts[0]);
    const Box fill = QuadsOf(list, parts[1]);
    const Box knob = QuadsOf(list, parts[2]);
    EXPECT_NEAR(track.X0, 700.0f, 0.5f);
    EXPECT_NEAR(track.X1, 1100.0f, 0.5f);
    EXPECT_NEAR(fill.X0, 700.0f, 0.5f);
    // Value 25 fills a quarter of the track: 700 + 400 * 0.25 = 800.
    EXPECT_NEAR(fill.X1, 800.0f, 0.5f);
    // The knob extends to both sides of the value, so its centre is compared, not an edge.
    EXPECT_NEAR((knob.X0 + knob.X1) * 0.5f, 800.0f, 0.5f);
    EXPECT_GT(knob.Y1 - knob.Y0, track.Y1 - track.Y0);
}

TEST(SliderLookTest, TheGlowShowsOnlyWhileSelected) {
    Rig r;
    const Texture* glow = r.canvas.Skin().Focus.Tex.get();
    EXPECT_EQ(QuadsOf(r.Draw(), glow).Quads, 0);
    r.events.SetSelected(r.slider);
    const Box b = QuadsOf(r.Draw(), glow);
    ASSERT_GT(b.Quads, 0);
    // The glow has to reach past both ends of the track, or the track would cover its whole width.
    EXPECT_LT(b.X0, 700.0f);
    EXPECT_GT(b.X1, 1100.0f);
}

}  // namespace
}  // namespace sortie::engine
