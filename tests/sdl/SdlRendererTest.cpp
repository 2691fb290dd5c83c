/*
 * Draws small lists with the software renderer and compares single pixels of the frame read back.
 * A test calls Open to make a hidden window and renderer of a given size, fills a DrawList, and
 * calls Draw, which renders one frame into the fixture's pixel buffer for At to look up. Open must
 * come before Draw, and At sees only the latest frame. Screen coordinates run down from the top
 * left while texture rows run up from the bottom, and several tests depend on that difference.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

namespace sortie::sdl {
namespace {

using engine::Color;
using engine::DrawList;
using engine::RectF;
using engine::RectI;
using engine::Texture;

// Packed with red in the lowest byte and alpha in the highest, the layout in which frames are read
// back.
constexpr uint32_t kRed = 0xff0000ffu;
constexpr uint32_t kGreen = 0xff00ff00u;
constexpr uint32_t kBlue = 0xffff0000u;
constexpr uint32_t kBlack = 0xff000000u;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr RectF kWholeUv{0, 0, 1, 1};

// A hidden window on the offscreen driver with the software renderer.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    // The renderer draws into the window, so it goes first, and both go before SDL's video shuts
    // down. This also runs when a test stops early, where resetting an empty pointer does nothing.
    void TearDown() override {
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Open(int w, int h) {
        std::string error;
        Window::Config config;
        config.Width = w;
        config.Height = h;
        config.Hidden = true;
        window = Window::Create(config, error);
        ASSERT_NE(window, nullptr) << error;
        SdlRenderer::Config rc;
        rc.Software = true;
        renderer = SdlRenderer::Create(window->Handle(), rc, error);
        ASSERT_NE(renderer, nullptr) << error;
        // Draw reads the pixels after EndFrame, so frames have to be kept from the start.
        renderer->SetKeepFrames(true);
        // The tests use window coordinates as pixel indices, which holds only if the output has
        // exactly the size asked for.
        ASSERT_EQ(renderer->Width(), w);
        ASSERT_EQ(renderer->Height(), h);
    }

    // Sorts the list in place but does not empty it, so a test can draw the same list again after
    // changing a texture.
    void Draw(Color clear, DrawList& list) {
        list.Sort();
        renderer->BeginFrame(clear);
        renderer->Submit(list);
        renderer->EndFrame();
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        // At does no range check of its own and relies on the buffer holding w * h pixels.
        ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
    }

    // Rows are stored from the top, one after another: in a 320-wide frame, At(100, 50) reads
    // index 50 * 320 + 100 = 16100.
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }

    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
};

TEST_F(SdlRendererTest, SolidQuadAppearsInTheReadBackFrame) {
    Open(320, 180);
    DrawList list;
    // Covers x 100 to 139 and y 50 to 79; the right and bottom edges, 140 and 80, are already
    // outside. The checks sit on both sides of these borders.
    list.AddRect(RectF{100, 50, 40, 30}, Color(1, 0, 0), engine::kLayerUi);
    Draw(Color(0, 0, 1), list);
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(139, 79), kRed);
    EXPECT_EQ(At(120, 65), kRed);
    EXPECT_EQ(At(99, 50), kBlue);
    EXPECT_EQ(At(140, 65), kBlue);
    EXPECT_EQ(At(120, 80), kBlue);
    EXPECT_EQ(At(0, 0), kBlue);
}

TEST_F(SdlRendererTest, BarsStayBlackUnderTheWorldButNotUnderTheInterface) {
    // 400 x 180 holds a 320 x 180 view with 40-pixel bars left and right.
    Open(400, 180);
    DrawList list;
    // This quad spans the whole window, so black at x 39 and 360 shows that the world is cut to
    // its view. The interface quad below lies wholly inside the left bar and must still appear.
    list.AddRect(RectF{0, 0, 400, 180}, Color(0, 1, 0), engine::kLayerWorld);
    list.AddRect(RectF{0, 0, 20, 20}, Color(1, 0, 0), engine::kLayerUi);
    Draw(Color(0, 0, 1), list);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(10, 100), kBlack);
    EXPECT_EQ(At(39, 100), kBlack);
    EXPECT_EQ(At(40, 100), kGreen);
    EXPECT_EQ(At(359, 100), kGreen);
    EXPECT_EQ(At(360, 100), kBlack);
    EXPECT_EQ(At(399, 0), kBlack);
}

TEST_F(SdlRendererTest, EmptyWorldShowsTheClearColourInsideTheViewOnly) {
    // 320 x 240 letterboxes a 320 x 180 view: 30-pixel bars top and bottom.
    Open(320, 240);
    DrawList list;
    // With nothing in the list, only the clear colour can make the view white. The view covers
    // rows 30 to 209.
    Draw(Color(1, 1, 1), list);
    EXPECT_EQ(At(160, 29), kBlack);
    EXPECT_EQ(At(160, 30), kWhite);
    EXPECT_EQ(At(160, 209), kWhite);
    EXPECT_EQ(At(160, 210), kBlack);
}

TEST_F(SdlRendererTest, TextureRowZeroIsDrawnAtTheBottom) {
    Open(320, 180);  // the smallest window; the quads use its top-left corner
    auto tex = std::make_shared<Texture>(64, 36, Color::White());
    for (int x = 0; x < 64; ++x) tex->SetPixel32(x, 0, kRed);
    // Marking only the left part of the top row lets the test tell a left-right mirror from an
    // upside-down picture.
    for (int x = 0; x < 8; ++x) tex->SetPixel32(x, 35, kBlue);
    DrawList list;
    // Drawn at the texture's own size, so each texel lands on exactly one screen pixel.
    list.AddQuad(tex.get(), RectF{0, 0, 64, 36}, kWholeUv, Color::White(), engine::kLayerUi);
    Draw(Color(0, 0, 0), list);
    EXPECT_EQ(At(0, 35), kRed);
    EXPECT_EQ(At(63, 35), kRed);
    EXPECT_EQ(At(0, 34), kWhite);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(7, 0), kBlue);
    EXPECT_EQ(At(8, 0), kWhite);
}

TEST_F(SdlRendererTest, DirtyRectangleUploadChangesOnlyThatRegion) {
    Open(320, 180);  // the smallest window; the quads use its top-left corner
    auto tex = std::make_shared<Texture>(64, 36, Color(0, 1, 0));
    DrawList list;
    list.AddQuad(tex.get(), RectF{0, 0, 64, 36}, kWholeUv, Color::White(), engine::kLayerUi);
    Draw(Color(0, 0, 0), list);
    // The first draw has uploaded the whole green texture, the base that the partial upload is
    // compared with.
    ASSERT_EQ(At(30, 20), kGreen);

    // Every pixel turns red in memory, but only a 16 x 8 rectangle at (8, 4), y up, is applied.
    for (uint32_t& p : tex->MutablePixels()) p = kRed;
    // Covers columns 8 to 23 and texture rows 4 to 11, which appear on screen rows 35 - 11 = 24 to
    // 35 - 4 = 31.
    const RectI dirty{8, 4, 16, 8};
    tex->Apply(dirty);
    Draw(Color(0, 0, 0), list);
    // Drawing the texture carries out the upload and clears the request.
    EXPECT_FALSE(tex->HasPendingUpload());
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Screen row y shows texture row 35 - y.
            bool inside = dirty.Contains(x, 35 - y);
            ASSERT_EQ(At(x, y), inside ? kRed : kGreen) << x << "," << y;
        }
    }

    // Nothing pending: the stale pixels stay as they are.
    Draw(Color(0, 0, 0), list);
    EXPECT_EQ(At(0, 0), kGreen);
    // Without a rectangle the whole texture is applied, so the red pixels held back so far now
    // appear.
    tex->Apply();
    Draw(Color(0, 0, 0), list);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(63, 35), kRed);
}

TEST_F(SdlRendererTest, PerVertexColourAndTintReachTheScreen) {
    Open(320, 180);  // the smallest window; the quads use its top-left corner
    // White leaves a tint unchanged, so the quad shows the vertex colour itself.
    auto tex = std::make_shared<Texture>(4, 4, Color::White());
    DrawList list;
    list.AddQuad(tex.get(), RectF{0, 0, 32, 36}, kWholeUv, Color(0, 0, 1), engine::kLayerUi);
    engine::DrawItem item;
    item.Layer = engine::kLayerUi;
    // Corners go round from the top left: top right, bottom right, bottom left. The upper two are
    // red and the lower two green, so the colour blends down the quad. Half a pixel from an edge
    // the main channel is still about 251 of 255, well above the limit of 200.
    item.V[0] = {{32, 0}, {0, 0}, Color(1, 0, 0)};
    item.V[1] = {{64, 0}, {1, 0}, Color(1, 0, 0)};
    item.V[2] = {{64, 36}, {1, 1}, Color(0, 1, 0)};
    item.V[3] = {{32, 36}, {0, 1}, Color(0, 1, 0)};
    list.Add(item);
    Draw(Color(0, 0, 0), list);
    EXPECT_EQ(At(10, 10), kBlue);
    uint32_t top = At(48, 0);
    uint32_t bottom = At(48, 35);
    EXPECT_GT(top & 0xffu, 200u);            // mostly red at the top edge
    EXPECT_GT((bottom >> 8) & 0xffu, 200u);  // mostly green at the bottom edge
}

TEST_F(SdlRendererTest, FractionalNeighboursLeaveNoSeamUpToTheWindowEdge) {
    Open(320, 180);
    auto tex = std::make_shared<Texture>(16, 16, Color(0, 1, 0));
    DrawList list;
    // Textured world quads meeting at fractional x, the last one running past the window.
    list.AddQuad(tex.get(), RectF{-3.3f, 40.6f, 103.7f, 99.5f}, kWholeUv, Color::White());
    // Each quad starts where the one before ends: -3.3 + 103.7 = 100.4, then 100.4 + 110.3 =
    // 210.7. The last reaches 460.7, far past the window's 320.
    list.AddQuad(tex.get(), RectF{100.4f, 40.6f, 110.3f, 99.5f}, kWholeUv, Color::White());
    list.AddQuad(tex.get(), RectF{210.7f, 40.6f, 250.0f, 160.0f}, kWholeUv, Color::White());
    Draw(Color(0, 0, 1), list);
    // The clear colour is blue, so a gap or a blended edge at a seam would not be pure green.
    for (int x = 0; x < 320; ++x) ASSERT_EQ(At(x, 100), kGreen) << x;
    // The first two quads end at y 140.1; only the last goes on to the window's bottom edge.
    for (int y = 141; y < 180; ++y) ASSERT_EQ(At(300, y), kGreen) << y;
}

TEST_F(SdlRendererTest, ClipRectangleCutsAnInterfaceQuad) {
    Open(320, 180);  // the smallest window; the quads use its top-left corner
    DrawList list;
    engine::DrawItem item;
    item.Layer = engine::kLayerUi;
    item.V[0] = {{0, 0}, {0, 0}, Color(1, 0, 0)};
    item.V[1] = {{64, 0}, {1, 0}, Color(1, 0, 0)};
    item.V[2] = {{64, 36}, {1, 1}, Color(1, 0, 0)};
    item.V[3] = {{0, 36}, {0, 1}, Color(1, 0, 0)};
    // Keeps x 10 to 29 and y 10 to 19. The quad is larger on all four sides, so each border found
    // below comes from the clip.
    item.Clip = RectF{10, 10, 20, 10};
    list.Add(item);
    Draw(Color(0, 0, 1), list);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(29, 19), kRed);
    EXPECT_EQ(At(9, 10), kBlue);
    EXPECT_EQ(At(30, 15), kBlue);
    EXPECT_EQ(At(15, 20), kBlue);
}

}  // namespace
}  // namespace sortie::sdl
