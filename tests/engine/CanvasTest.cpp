/*
 * Checks how a canvas designed for 1920 x 1080 turns its widget tree into draw items in window
 * pixels. The scaling test asks the canvas for its numbers directly; the others hang widgets under
 * Root(), call Collect with the viewport Camera gives for some window, and read corners, colours
 * and textures back from the DrawList. Two stub rasterizers give text sizes that can be worked out
 * by hand, so expected rectangles are plain arithmetic. The last test sets no rasterizer and
 * relies on the canvas having one of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sortie::engine {
namespace {

// Takes V[0] as the top-left corner and V[2] as the one diagonally opposite, so the result is only
// a true rectangle for an unrotated quad. Nothing in these tests rotates a widget.
RectF Bounds(const DrawItem& item) {
    return {item.V[0].Pos.x, item.V[0].Pos.y, item.V[2].Pos.x - item.V[0].Pos.x,
            item.V[2].Pos.y - item.V[0].Pos.y};
}

// The tolerance is needed because scales such as 2/3 have no exact float value. 1e-3 of a pixel
// still catches a quad that is placed wrongly.
void ExpectRect(RectF got, RectF want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST(CanvasTest, ScaleSizeAndViewportFollowTheWindow) {
    struct Case {
        int W, H;
        bool UseBars;
        float Scale;
        Vec2 Size;
        RectF Viewport;
    };
    // Scale is the smaller of W / 1920 and H / 1080, so the whole design fits. For 1000 x 1000
    // that is min(0.521, 0.926) = 1000 / 1920; with bars the canvas then measures 1000 / scale =
    // 1920 units each way, and the 1080 high viewport starts at (1920 - 1080) / 2 = 420. Without
    // bars, as in the second 2560 x 1080 case, Size stays at the design size and the viewport
    // starts at 0.
    const std::vector<Case> cases = {
        {1920, 1080, true, 1, {1920, 1080}, {0, 0, 1920, 1080}},
        {1280, 720, true, 2.0f / 3, {1920, 1080}, {0, 0, 1920, 1080}},
        {2560, 1080, true, 1, {2560, 1080}, {320, 0, 1920, 1080}},
        {2560, 1080, false, 1, {1920, 1080}, {0, 0, 1920, 1080}},
        {1000, 1000, true, 1000.0f / 1920, {1920, 1920}, {0, 420, 1920, 1080}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.UseBars = c.UseBars;
        canvas.SetScreenSize(c.W, c.H);
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        EXPECT_FLOAT_EQ(canvas.Scale(), c.Scale);
        EXPECT_NEAR(canvas.Size().x, c.Size.x, 1e-2f);
        EXPECT_NEAR(canvas.Size().y, c.Size.y, 1e-2f);
        RectF v = canvas.ViewportRect();
        EXPECT_NEAR(v.x, c.Viewport.x, 1e-2f);
        EXPECT_NEAR(v.y, c.Viewport.y, 1e-2f);
        // The viewport lands exactly on the world's 16:9 rectangle.
        RectF px = canvas.CanvasToScreen(v);
        RectF world = Camera{}.ViewportFor(c.W, c.H);
        EXPECT_NEAR(px.x, world.x, 1.0f);
        EXPECT_NEAR(px.y, world.y, 1.0f);
        EXPECT_NEAR(px.w, world.w, 1.0f);
        EXPECT_NEAR(px.h, world.h, 1.0f);
        // An arbitrary point must survive the trip to screen pixels and back, which proves that
        // the two conversions are inverses at this case's scale and offset.
        Vec2 back = canvas.ScreenToCanvas(canvas.CanvasToScreen(Vec2{123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

TEST(CanvasTest, CollectEmitsUiQuadsParentsFirstWithAlphaAndStateColours) {
    Canvas canvas;
    auto& panel = canvas.Root().AddChild<Image>("panel");
    panel.Size = {600, 400};
    panel.Tint = Color{0, 0, 1, 1};
    panel.Alpha = 0.5f;
    auto& button = panel.AddChild<Button>("button");
    button.Size = {200, 100};
    button.Tint = Color{1, 0, 0, 1};
    // Set before collecting, so the first pass draws the disabled look; the flag is turned back on
    // further down to compare.
    button.Interactable = false;
    auto& hidden = canvas.Root().AddChild<Image>("hidden");
    hidden.SetActive(false);

    DrawList list;
    canvas.Collect(list, Camera{}.ViewportFor(1280, 720));
    ASSERT_EQ(list.Size(), 2u);
    list.Sort();
    const DrawItem& p = list.Items()[0];
    const DrawItem& b = list.Items()[1];
    for (const DrawItem* item : {&p, &b}) {
        EXPECT_EQ(item->Layer, kLayerUi);
        EXPECT_EQ(item->Tex, nullptr);
    }
    // 1280 / 1920 and 720 / 1080 both give 2/3. The panel is centred at (640, 360), so its left
    // edge is 640 - 300 * 2/3 = 440 and its width 600 * 2/3 = 400. The button is centred in the
    // panel, so it shares the same middle.
    const float s = 2.0f / 3;
    ExpectRect(Bounds(p), {640 - 300 * s, 360 - 200 * s, 600 * s, 400 * s});
    ExpectRect(Bounds(b), {640 - 100 * s, 360 - 50 * s, 200 * s, 100 * s});
    EXPECT_FLOAT_EQ(p.V[0].Col.a, 0.5f);
    EXPECT_FLOAT_EQ(p.V[0].Col.b, 1.0f);
    // Disabled look: tint times the disabled colour, and the parent's alpha on top.
    EXPECT_FLOAT_EQ(b.V[0].Col.r, button.DisabledColor.r);
    EXPECT_FLOAT_EQ(b.V[0].Col.g, 0.0f);
    EXPECT_FLOAT_EQ(b.V[0].Col.a, button.DisabledColor.a * 0.5f);

    button.Interactable = true;
    list.Clear();
    canvas.Collect(list, Camera{}.ViewportFor(1280, 720));
    // The list is not sorted this time, so index 1 being the button rests on Collect itself
    // emitting a parent before its child. With the disabled colour gone, only the panel's 0.5 is
    // left in the alpha.
    EXPECT_FLOAT_EQ(list.Items()[1].V[0].Col.a, 0.5f);

    panel.Alpha = 0.0f;
    list.Clear();
    canvas.Collect(list, Camera{}.ViewportFor(1280, 720));
    EXPECT_TRUE(list.Empty()) << "an invisible panel hides its children";
}

// The canvas is told 1920 x 1080 first and then collected for a window of 2560 x 1080. The corner
// image must land at 2560 - 100 = 2460, not at 1820, so Collect has to replace the earlier screen
// size before it lays anything out.
TEST(CanvasTest, CollectTakesTheWindowFromTheViewport) {
    Canvas canvas;
    canvas.SetScreenSize(1920, 1080);
    auto& corner = canvas.Root().AddChild<Image>("corner");
    corner.AnchorMin = corner.AnchorMax = corner.Pivot = {1, 1};
    corner.Size = {100, 100};
    DrawList list;
    canvas.Collect(list, Camera{}.ViewportFor(2560, 1080));
    ASSERT_EQ(list.Size(), 1u);
    ExpectRect(Bounds(list.Items()[0]), {2460, 0, 100, 100});
    EXPECT_EQ(canvas.ScreenWidth(), 2560);
}

TEST(CanvasTest, SpriteImageUsesItsRegionAndKeepsAspect) {
    auto tex = std::make_shared<Texture>(64, 32);
    Canvas canvas;
    auto& img = canvas.Root().AddChild<Image>("img");
    // The region is the left half of the 64 x 32 texture. SetNativeSize must therefore give 32 x
    // 32, the region's size and not the texture's, and the quad's UVs must cover that half alone.
    img.SpriteRef = Sprite{tex, RectI{0, 0, 32, 32}};
    img.SetNativeSize();
    EXPECT_EQ(img.Size, (Vec2{32, 32}));
    img.Size = {200, 100};
    DrawList list;
    canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
    ASSERT_EQ(list.Size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.Tex, tex.get());
    auto uvs = RegionUvs(*tex, {0, 0, 32, 32});
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(item.V[i].Uv, uvs[i]);
    ExpectRect(Bounds(item), {860, 490, 200, 100});

    // The box stays 200 x 100 but the sprite is square, so the largest square that fits is 100 x
    // 100. Centring it moves the left edge by (200 - 100) / 2 = 50, from 860 to 910.
    img.PreserveAspect = true;
    list.Clear();
    canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
    ExpectRect(Bounds(list.Items()[0]), {910, 490, 100, 100});
}

// Records what it is asked to rasterise; the texture is 10 px per character, one line tall.
class RecordingRasterizer : public ITextRasterizer {
public:
    // Holds text and pixel size in call order. Only Render adds an entry, so measuring a text for
    // layout does not count as rasterising it.
    std::vector<std::pair<std::string, int>> Calls;
    // Width comes from the byte count, which equals the character count for the ASCII strings used
    // here. The view is copied into a string so that the record outlives the call.
    std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize, Color) override {
        Calls.emplace_back(std::string(utf8), pixelSize);
        return std::make_shared<Texture>(static_cast<int>(utf8.size()) * 10, pixelSize);
    }
    Vec2 Measure(std::string_view utf8, int pixelSize) override {
        return {static_cast<float>(utf8.size()) * 10, static_cast<float>(pixelSize)};
    }
};

// The first three collects share one rendered texture although the colour changes before the
// third, because the colour is carried by the vertices and not baked into the pixels.
TEST(CanvasTest, TextIsRasterisedOnceUntilItChanges) {
    auto raster = std::make_shared<RecordingRasterizer>();
    Canvas canvas;
    canvas.SetTextRasterizer(raster);
    auto& text = canvas.Root().AddChild<Text>("label", "Play");
    text.SetFontSize(40);
    auto collect = [&](int w, int h) {
        DrawList list;
        canvas.Collect(list, Camera{}.ViewportFor(w, h));
        return list;
    };
    collect(1920, 1080);
    collect(1920, 1080);
    text.TextColor = Color{1, 0, 0, 1};
    DrawList tinted = collect(1920, 1080);
    ASSERT_EQ(tinted.Size(), 1u);
    EXPECT_FLOAT_EQ(tinted.Items()[0].V[0].Col.g, 0.0f) << "colour goes on the vertices";
    EXPECT_EQ(raster->Calls.size(), 1u);

    text.SetText("Quit");
    collect(1920, 1080);
    // Half the design size gives a scale of 0.5, so the 40 unit font is needed at 20 pixels and
    // has to be rendered again.
    collect(960, 540);
    const std::vector<std::pair<std::string, int>> expected = {{"Play", 40}, {"Quit", 40}, {"Quit", 20}};
    EXPECT_EQ(raster->Calls, expected) << "new text, then the smaller window's size";
    // Still measured at the design font size after the small window: 4 characters x 10 = 40 wide
    // and 40 tall. Measuring at 20 pixels and scaling back would give 80 x 40 with this stub.
    EXPECT_EQ(text.PreferredSize(), (Vec2{40, 40}));

    // A scale animation stretches the quad instead of rasterising every size on the way.
    text.Scale = {2, 1.5f};
    // "Quit" at 20 pixels is a 40 x 20 texture, stretched by (2, 1.5) to 80 x 30 about the centre
    // (480, 270). The call count stays at 3, so the texture from the previous collect is used
    // again.
    DrawList scaled = collect(960, 540);
    EXPECT_EQ(raster->Calls.size(), 3u);
    ASSERT_EQ(scaled.Size(), 1u);
    ExpectRect(Bounds(scaled.Items()[0]), {480 - 40, 270 - 15, 80, 30});
}

TEST(CanvasTest, TextAlignsInsideItsRectangle) {
    struct Case {
        TextAlign H;
        TextVerticalAlign V;
        Vec2 TopLeft;
    };
    // A 400 x 100 box centred on the design screen; the text is 60 x 30 pixels.
    const std::vector<Case> cases = {
        {TextAlign::Left, TextVerticalAlign::Top, {760, 490}},
        {TextAlign::Center, TextVerticalAlign::Middle, {930, 525}},
        {TextAlign::Right, TextVerticalAlign::Bottom, {1100, 560}},
    };
    // The box spans x 760..1160 and y 490..590. Centred text starts at 760 + (400 - 60) / 2 = 930
    // and 490 + (100 - 30) / 2 = 525; right and bottom give 1160 - 60 = 1100 and 590 - 30 = 560.
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.SetTextRasterizer(std::make_shared<RecordingRasterizer>());
        auto& text = canvas.Root().AddChild<Text>("t", "abcdef");
        text.SetFontSize(30);
        text.Size = {400, 100};
        text.Align = c.H;
        text.VerticalAlign = c.V;
        DrawList list;
        canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
        ASSERT_EQ(list.Size(), 1u);
        ExpectRect(Bounds(list.Items()[0]), {c.TopLeft.x, c.TopLeft.y, 60, 30});
    }
}

// Each line of a text takes the alignment itself, one below the other.
TEST(CanvasTest, EveryLineOfATextIsAlignedOnItsOwn) {
    struct Case {
        TextAlign H;
        float ShortX, LongX;
    };
    // A 400 x 100 box centred on the design screen: x 760..1160, y 490..590; lines 30 high.
    const std::vector<Case> cases = {
        {TextAlign::Left, 760, 760},
        {TextAlign::Center, 950, 920},
        {TextAlign::Right, 1140, 1080},
    };
    // Each line becomes a draw item of its own: "ab" is 20 wide and "abcdefgh" 80, so centred on
    // 960 they start at 950 and 920. VerticalAlign is left at its default, which centres the 60
    // high block on 540, hence tops at 510 and 540.
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.SetTextRasterizer(std::make_shared<RecordingRasterizer>());
        auto& text = canvas.Root().AddChild<Text>("t", "ab\nabcdefgh");
        text.SetFontSize(30);
        text.Size = {400, 100};
        text.Align = c.H;
        DrawList list;
        canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
        ASSERT_EQ(list.Size(), 2u);
        ExpectRect(Bounds(list.Items()[0]), {c.ShortX, 510, 20, 30});
        ExpectRect(Bounds(list.Items()[1]), {c.LongX, 540, 80, 30});
    }
}

// Half the size wide per character and the size tall, as a real font is about.
class ProportionalRasterizer : public ITextRasterizer {
public:
    // Sizes the texture through Measure so that layout and drawing agree; the cast drops
    // fractions, so 148.5 becomes 148 pixels wide.
    std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize, Color) override {
        const Vec2 m = Measure(utf8, pixelSize);
        return std::make_shared<Texture>(static_cast<int>(m.x), static_cast<int>(m.y));
    }
    Vec2 Measure(std::string_view utf8, int pixelSize) override {
        return {static_cast<float>(utf8.size()) * static_cast<float>(pixelSize) * 0.5f,
                static_cast<float>(pixelSize)};
    }
};

TEST(CanvasTest, ShrinkToFitDrawsALongStringSmallerInsideItsBox) {
    struct Case {
        const char* Value;
        Vec2 Box;
        bool Shrink;
        int Drawn;
    };
    // A width of 9 x size x 0.5 makes 33 the limit for a 150 wide box, as 34 would need 153. In
    // the 30 wide box, shrinking stops at half of 40, so the text is drawn at 20 and still runs
    // over at 90 wide.
    const std::vector<Case> cases = {
        {"Community", {220, 90}, true, 40},   // 9 x 20 = 180 at 40: fits as it is
        {"Community", {150, 90}, true, 33},   // the largest size that fits: 9 x 16.5 = 148.5
        {"Community", {150, 20}, true, 20},   // the height limits it too
        {"Community", {30, 90}, true, 20},    // no smaller than half
        {"Community", {150, 90}, false, 40},  // without ShrinkToFit it runs over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Box.x << "x" << c.Box.y);
        Canvas canvas;
        canvas.SetTextRasterizer(std::make_shared<ProportionalRasterizer>());
        auto& text = canvas.Root().AddChild<Text>("t", c.Value);
        text.SetFontSize(40);
        text.Size = c.Box;
        text.ShrinkToFit = c.Shrink;
        // PreferredSize has to follow the shrunk size too, or layout would reserve room for text
        // that is not drawn that large. The window is at design size, so canvas units equal
        // pixels.
        EXPECT_EQ(text.DrawnFontSize(), c.Drawn);
        EXPECT_EQ(text.PreferredSize().y, static_cast<float>(c.Drawn));
        DrawList list;
        canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
        ASSERT_EQ(list.Size(), 1u);
        EXPECT_FLOAT_EQ(Bounds(list.Items()[0]).h, static_cast<float>(c.Drawn));
    }
}

// No SetTextRasterizer call here: the canvas must still produce a quad with a real texture. The
// size is only checked to be above zero, since it depends on the font.
TEST(CanvasTest, BuiltInFontDrawsTextWithoutSetup) {
    Canvas canvas;
    canvas.Root().AddChild<Text>("t", "Sortie");
    DrawList list;
    canvas.Collect(list, Camera{}.ViewportFor(1280, 720));
    ASSERT_EQ(list.Size(), 1u);
    ASSERT_NE(list.Items()[0].Tex, nullptr);
    EXPECT_GT(list.Items()[0].Tex->Width(), 0);
}

}  // namespace
}  // namespace sortie::engine
