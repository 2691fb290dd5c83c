#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/Window.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/pilot/TestPilot.h"
#include "services/Localizer.h"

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

    void Open(int w, int h, bool cut = true) {
        std::string error;
        Window::Config config;
        config.Width = w;
        config.Height = h;
        config.Hidden = true;
        window = Window::Create(config, error);
        ASSERT_NE(window, nullptr) << error;
        SdlRenderer::Config rc;
        rc.Software = true;
        rc.CutQuads = cut;
        renderer = SdlRenderer::Create(window->Handle(), rc, error);
        ASSERT_NE(renderer, nullptr) << error;
        renderer->SetKeepFrames(true);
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

// Bytes R, G, B, A of a packed pixel.
int Channel(uint32_t p, int i) {
    return int((p >> (8 * i)) & 0xffu);
}

// `top` over `bottom` with straight alpha, as 8-bit blending does it.
uint32_t Over(uint32_t top, uint32_t bottom) {
    const int a = Channel(top, 3);
    uint32_t out = 0xff000000u;
    for (int i = 0; i < 3; ++i) {
        const int c = (Channel(top, i) * a + Channel(bottom, i) * (255 - a) + 127) / 255;
        out |= uint32_t(c) << (8 * i);
    }
    return out;
}

TEST_F(SdlRendererTest, CutQuadsShowExactlyWhatTheWholeQuadsWould) {
    // At their own size (no resampling) the pieces must give the very pixels of the whole quads:
    // a texture with an opaque patterned base, a half-transparent band and a clear top, drawn
    // over an opaque one it partly hides, with a translucent rectangle over both.
    Open(320, 180);
    auto back = std::make_shared<Texture>(128, 96, Color(1, 1, 0));
    auto front = std::make_shared<Texture>(128, 96, Color::Clear());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint32_t patterned = 0xff000000u | uint32_t(x * 2) | (uint32_t(y * 4) << 8) | (0x80u << 16);
            front->SetPixel32(x, y, y < 48 ? patterned : 0x800000ffu);
        }
    }
    const uint32_t veil = Color(1, 1, 1, 0.5f).ToRGBA8();
    DrawList list;
    list.AddQuad(back.get(), RectF{20, 20, 128, 96}, kWholeUv, Color::White(), engine::kLayerWorld, 0, 0);
    list.AddQuad(front.get(), RectF{40, 30, 128, 96}, kWholeUv, Color::White(), engine::kLayerWorld, 0, 1);
    list.AddRect(RectF{50, 100, 60, 40}, Color::FromRGBA8(veil), engine::kLayerWorld, 0, 2);
    Draw(Color(0, 0, 1), list);
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            uint32_t want = kBlue;
            if (x >= 20 && x < 148 && y >= 20 && y < 116)
                want = 0xff00ffffu;
            if (x >= 40 && x < 168 && y >= 30 && y < 126)
                want = Over(front->GetPixel32(x - 40, 95 - (y - 30)), want);
            if (x >= 50 && x < 110 && y >= 100 && y < 140)
                want = Over(veil, want);
            for (int i = 0; i < 3; ++i)
                ASSERT_NEAR(Channel(At(x, y), i), Channel(want, i), 2) << x << "," << y << " channel " << i;
        }
    }
}

TEST_F(SdlRendererTest, AMirroredUprightQuadIsCopiedMirrored) {
    Open(320, 180);
    auto tex = std::make_shared<Texture>(128, 96, Color(1, 0, 0));
    for (int y = 0; y < 96; ++y) {
        for (int x = 64; x < 128; ++x) tex->SetPixel32(x, y, kGreen);
    }
    DrawList list;
    // The image's top-left corner on the right: mirrored left to right.
    list.AddQuad(tex.get(),
                 {engine::Vec2{138, 10}, engine::Vec2{10, 10}, engine::Vec2{10, 106}, engine::Vec2{138, 106}},
                 {engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{1, 1}, engine::Vec2{0, 1}},
                 Color::White());
    Draw(Color(0, 0, 1), list);
    EXPECT_EQ(At(10, 50), kGreen);
    EXPECT_EQ(At(73, 50), kGreen);
    EXPECT_EQ(At(74, 50), kRed);
    EXPECT_EQ(At(137, 105), kRed);
    EXPECT_EQ(At(138, 50), kBlue);
}

// While its copy alone serves a texture, the full-size SDL texture is let go; uploads meanwhile reach
// the copy, and drawn another way (a part of it, at its own size) the texture comes back whole with
// them: the frame is the one a fresh renderer draws.
TEST_F(SdlRendererTest, AFullSizeTextureLetGoComesBackWithItsUploads) {
    auto tex = std::make_shared<Texture>(128, 96, Color::Clear());
    for (int y = 0; y < 72; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint32_t rgb = uint32_t(x * 2) | (uint32_t(y * 3) << 8) | (uint32_t(x + y) << 16);
            tex->SetPixel32(x, y, rgb | (y < 48 ? 0xff000000u : 0x90000000u));
        }
    }
    DrawList stretched;
    stretched.AddQuad(tex.get(), RectF{10.3f, 8.6f, 192.0f, 144.0f}, kWholeUv, Color::White());
    Open(320, 180);
    Draw(Color(0, 0, 1), stretched);
    const std::vector<uint32_t> first = pixels;
    for (int64_t i = 0; i <= TextureCache::kReleaseBaseAfterFrames; ++i) Draw(Color(0, 0, 1), stretched);
    ASSERT_TRUE(renderer->Textures().HasResizedCopy(tex->Id()));
    ASSERT_FALSE(renderer->Textures().HasBase(tex->Id()));
    EXPECT_EQ(pixels, first);

    const RectI dirty{40, 20, 24, 30};
    for (int y = dirty.y; y < dirty.y + dirty.h; ++y) {
        for (int x = dirty.x; x < dirty.x + dirty.w; ++x)
            tex->SetPixel32(x, y, (x + y) % 3 ? 0xff202020u : 0u);
    }
    tex->Apply(dirty);
    DrawList both;
    both.AddQuad(tex.get(), RectF{10.3f, 8.6f, 192.0f, 144.0f}, kWholeUv, Color::White());
    both.AddQuad(tex.get(), RectF{210.0f, 20.0f, 64.0f, 48.0f}, RectF{0.25f, 0.25f, 0.5f, 0.5f},
                 Color::White(), engine::kLayerUi);
    Draw(Color(0, 0, 1), both);
    EXPECT_TRUE(renderer->Textures().HasBase(tex->Id()));
    const std::vector<uint32_t> back = pixels;
    EXPECT_NE(back, first);

    renderer.reset();
    window.reset();
    Open(320, 180);
    Draw(Color(0, 0, 1), both);
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(back[size_t(y) * 320 + size_t(x)], At(x, y)) << x << "," << y;
    }
}

// A large texture drawn at another size is copied 1:1 from a copy resampled to that size; after an upload of
// part of the texture the frame is the one a fresh copy gives, whether the texture is sampled linearly or
// not.
TEST_F(SdlRendererTest, AResizedCopyFollowsTheUploads) {
    for (const bool smooth : {true, false}) {
        auto tex = std::make_shared<Texture>(128, 96, Color::Clear());
        tex->Smooth = smooth;
        // Opaque below, translucent in the middle, clear at the top.
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 128; ++x) {
                const uint32_t rgb = uint32_t(x * 2) | (uint32_t(y * 3) << 8) | (uint32_t(x + y) << 16);
                tex->SetPixel32(x, y, rgb | (y < 48 ? 0xff000000u : 0x90000000u));
            }
        }
        DrawList list;
        list.AddQuad(tex.get(), RectF{10.3f, 8.6f, 192.0f, 144.0f}, kWholeUv, Color::White());
        Open(320, 180);
        Draw(Color(0, 0, 1), list);
        ASSERT_TRUE(renderer->Textures().HasResizedCopy(tex->Id())) << "smooth " << smooth;
        const std::vector<uint32_t> before = pixels;

        // A crater-like change: a patch turns clear, its rim dark.
        const RectI dirty{40, 20, 24, 30};
        for (int y = dirty.y; y < dirty.y + dirty.h; ++y) {
            for (int x = dirty.x; x < dirty.x + dirty.w; ++x) {
                const bool rim =
                    x == dirty.x || y == dirty.y || x + 1 == dirty.x + dirty.w || y + 1 == dirty.y + dirty.h;
                tex->SetPixel32(x, y, rim ? 0xff202020u : 0u);
            }
        }
        tex->Apply(dirty);
        Draw(Color(0, 0, 1), list);
        const std::vector<uint32_t> updated = pixels;
        EXPECT_NE(updated, before) << "smooth " << smooth;

        renderer.reset();
        window.reset();
        Open(320, 180);
        Draw(Color(0, 0, 1), list);
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(updated[size_t(y) * 320 + size_t(x)], At(x, y))
                    << "smooth " << smooth << " at " << x << "," << y;
        }
        renderer.reset();
        window.reset();
    }
}

// Means of 8 x 8 blocks: the largest difference of one channel's mean between two frames of the
// window size. A sample moved by a texel hardly changes one, a missing part does.
int WorstBlock(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height) {
    constexpr int kBlock = 8;
    int worst = 0;
    for (int by = 0; by < height / kBlock; ++by) {
        for (int bx = 0; bx < width / kBlock; ++bx) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                int sums[2] = {0, 0};
                for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
                    for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                        const size_t i = size_t(y) * size_t(width) + size_t(x);
                        sums[0] += Channel(a[i], c);
                        sums[1] += Channel(b[i], c);
                    }
                }
                most = std::max(most, std::abs(sums[0] - sums[1]) / (kBlock * kBlock));
            }
            worst = std::max(worst, most);
        }
    }
    return worst;
}

// The game as the program builds it, flying the busy level: the cut drawing of a frame against
// the same frame drawn whole. They differ where a cut stretches a piece on its own (a pixel's
// sample moves by at most a texel), never by a part that is missing or extra: compared by the
// means of small blocks. The cut frame is drawn twice, the second time from the resized copies
// the first one made.
TEST_F(SdlRendererTest, TheBusyLevelLooksTheSameCutAndWhole) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sortie-cut-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<uint32_t> frames[3];
    {
        engine::ClockService clock =
            engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
        engine::NullAppServices app(folder);
        engine::Engine eng(clock);
        GameCore::ResetProcessState();
        SdlImageLoader images(false);
        auto text = std::make_shared<SdlTextRasterizer>();
        auto scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, &images, SORTIE_SOURCE_ASSETS, false, text},
            RunOptions{40, Campaign::Normal, GameMode::Endless});
        AttachTestPilot(eng, scene->Core());
        if (Player* player = scene->Core().GetPlayer())
            player->XHp();
        eng.RunSteps(8 * engine::FrameClock::kStepsPerSecond);
        for (int cut = 0; cut < 2; ++cut) {
            Open(1280, 720, cut == 1);
            DrawList list;
            eng.BuildDrawList(list, renderer->Width(), renderer->Height());
            for (int time = 0; time < 1 + cut; ++time) {
                renderer->BeginFrame(RunScene::ClearColor());
                renderer->Submit(list);
                renderer->EndFrame();
                ASSERT_TRUE(renderer->ReadPixels(frames[cut + time], w, h));
            }
            renderer.reset();
            window.reset();
        }
        eng.GetScene().DestroyAll();
        eng.GetScene().FlushDestroyed();
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ASSERT_EQ(frames[0].size(), size_t(1280) * 720);
    for (int cut = 1; cut < 3; ++cut) {
        ASSERT_EQ(frames[cut].size(), frames[0].size());
        // Edges moved by a pixel change a block's mean by up to about 20; a missing piece of a
        // hill by well over a hundred.
        EXPECT_LE(WorstBlock(frames[0], frames[cut], 1280, 720), 32)
            << "an 8 x 8 block of cut frame " << cut << " unlike the whole one";
    }
}

}  // namespace
}  // namespace sortie::sdl
