/*
 * Runs the demo scene in a hidden window and checks it through engine state and through pixels
 * read back from the software renderer. The fixture builds window, renderer and scene in that
 * order around one engine with a stepped clock, so time moves by counted steps and not by the wall
 * clock. Tests feed input, step the engine and then inspect objects, or call Draw and look pixels
 * up with At. Draw does not step the engine, so two draws in a row show the same moment.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "content/demo/DemoScene.h"
#include "engine/app/AppServices.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/Window.h"
#include "engine/time/DateTime.h"

namespace sortie {
namespace {

using engine::Vec2;

// Full alpha with all three colour bytes at zero, so it reads the same whichever way red and blue
// are ordered.
constexpr uint32_t kBlack = 0xff000000u;

// The test scene on the offscreen driver, drawn by the software renderer.
class DemoSceneTest : public ::testing::Test {
protected:
    // A fatal assertion here ends SetUp, and googletest then skips the test body but still runs
    // TearDown. The renderer needs the window's handle, so the window is created first.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        sdl::Window::Config config;
        config.Hidden = true;
        window = sdl::Window::Create(config, error);
        ASSERT_NE(window, nullptr) << error;
        sdl::SdlRenderer::Config rc;
        rc.Software = true;
        renderer = sdl::SdlRenderer::Create(window->Handle(), rc, error);
        ASSERT_NE(renderer, nullptr) << error;
        // Draw reads the pixels after EndFrame, so the renderer has to hold on to the finished
        // frame.
        renderer->SetKeepFrames(true);
        // Gives window, renderer and input one agreed size before the scene is built; the click
        // positions in the tests assume 1280 x 720.
        Resize(1280, 720);
        scene = std::make_unique<DemoScene>(
            DemoScene::Services{engine, services, mixer, images, text, SORTIE_SOURCE_ASSETS});
    }

    // Objects go first, and the flush carries out the destruction that DestroyAll asked for while
    // the scene and renderer still exist. After that the order is the reverse of SetUp: the
    // renderer before the window it draws to, and both before SDL's video shuts down.
    void TearDown() override {
        engine.GetScene().DestroyAll();
        engine.GetScene().FlushDestroyed();
        scene.reset();
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Resize(int w, int h) {
        SDL_SetWindowSize(window->Handle(), w, h);
        // Lets SDL process the size change before the renderer is asked for its new size. The
        // assertions below end only this helper, not the calling test.
        SDL_PumpEvents();
        ASSERT_EQ(renderer->Width(), w);
        ASSERT_EQ(renderer->Height(), h);
        engine.GetInput().SetScreenSize(w, h);
    }

    // Takes window pixels. Press and release fall in separate steps, so the engine sees the button
    // go down in one and up in the next.
    void Click(Vec2 px) {
        engine::Input& input = engine.GetInput();
        input.OnMouseMove(px);
        input.OnMouseButton(engine::MouseButton::Left, true);
        engine.Step();
        input.OnMouseButton(engine::MouseButton::Left, false);
        engine.Step();
    }

    // Draws the current state and reads it back.
    void Draw() {
        engine::DrawList list;
        engine.BuildDrawList(list, renderer->Width(), renderer->Height());
        renderer->BeginFrame(DemoScene::ClearColor());
        renderer->Submit(list);
        renderer->EndFrame();
        // Also sets w and h to the size of the frame just read. They keep describing that frame
        // after a Resize, until the next Draw.
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    }
    // Rows are stored top to bottom with w pixels in each: in a 1920-wide frame, (100, 360) is
    // element 360 * 1920 + 100 = 691300.
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }

    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 1, 1));
    engine::Engine engine{clock};
    engine::NullAppServices services{std::filesystem::temp_directory_path()};
    engine::Mixer mixer{48000};
    sdl::SdlImageLoader images{false};
    std::shared_ptr<sdl::SdlTextRasterizer> text = std::make_shared<sdl::SdlTextRasterizer>();
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<DemoScene> scene;
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
};

TEST_F(DemoSceneTest, AircraftIsTheSvgSpriteAtItsWorldSize) {
    engine::SceneObject* aircraft = engine.GetScene().FindObject("Aircraft");
    ASSERT_NE(aircraft, nullptr);
    auto* sprite = aircraft->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(sprite->SpriteRef.Empty());
    EXPECT_NEAR(sprite->SpriteRef.SizeUnits().x, DemoScene::kAircraftWidth, 0.01f);
    // The shape check guards against a sprite that has the right width but is stretched or padded
    // into something closer to a square.
    EXPECT_GT(sprite->SpriteRef.SizeUnits().x, 2.5f * sprite->SpriteRef.SizeUnits().y);
}

TEST_F(DemoSceneTest, QuadRollsAboutItsXAxis) {
    engine::SceneObject* quad = engine.GetScene().FindObject("RollingQuad");
    ASSERT_NE(quad, nullptr);
    // 150 steps make half a second, so the engine runs 300 steps a second here.
    engine.RunSteps(150);  // half a second
    // Rotated about x only: its y axis tips toward z, so the quad looks squashed vertically.
    const engine::Vec3 up = quad->WorldRotation().Rotate({0.0f, 1.0f, 0.0f});
    const engine::Vec3 side = quad->WorldRotation().Rotate({1.0f, 0.0f, 0.0f});
    // Turning a unit y vector about x by this angle leaves its y part at the cosine of the angle,
    // while the x axis does not move at all.
    const float expected = DemoScene::kRollStartDegrees + DemoScene::kRollDegreesPerSecond * 0.5f;
    EXPECT_NEAR(up.y, std::cos(expected * 3.14159265f / 180.0f), 0.01f);
    EXPECT_NEAR(side.x, 1.0f, 1e-4f);
}

TEST_F(DemoSceneTest, ClickInTheSkyBurstsThereButNotOnAButton) {
    const int before = scene->BurstCount();
    const Vec2 sky(900.0f, 300.0f);
    Click(sky);
    ASSERT_EQ(scene->BurstCount(), before + 1);
    // Uses the same 1280 x 720 as SetUp, so the click position converts to the world point where
    // the burst should be.
    const engine::Vec2 world = engine.GetCamera().ScreenToWorld(sky, 1280, 720);
    bool found = false;
    // Looks for a live effect within half a unit of that point on both axes, since the count alone
    // would not show where the burst appeared.
    for (auto* effect : engine.GetScene().FindComponents<engine::ParticleEffect>()) {
        const engine::Vec3 at = effect->Object().WorldPosition();
        if (effect->IsAlive() && std::abs(at.x - world.x) < 0.5f && std::abs(at.y - world.y) < 0.5f)
            found = true;
    }
    EXPECT_TRUE(found);

    // The "Play sound" button sits in the bottom-left corner.
    const int voices = mixer.ActiveVoiceCount();
    Click(Vec2(120.0f, 680.0f));
    EXPECT_EQ(scene->BurstCount(), before + 1);
    EXPECT_EQ(mixer.ActiveVoiceCount(), voices + 1);
}

TEST_F(DemoSceneTest, MusicButtonTogglesTheTune) {
    ASSERT_TRUE(scene->MusicOn());
    // Calls the toggle directly and not through a click, so the button's position on screen plays
    // no part.
    scene->ToggleMusic();
    EXPECT_FALSE(scene->MusicOn());
    scene->ToggleMusic();
    EXPECT_TRUE(scene->MusicOn());
}

TEST_F(DemoSceneTest, EscapeAsksTheAppToQuit) {
    // A step without the key comes first, to show that the scene does not ask to quit by itself.
    engine.Step();
    EXPECT_FALSE(services.QuitRequested());
    engine.GetInput().OnKeyDown(engine::Key::Escape);
    engine.Step();
    EXPECT_TRUE(services.QuitRequested());
}

TEST_F(DemoSceneTest, WiderWindowShowsTheSameWorldBetweenBars) {
    // Moves the scene on from its first frame. No steps follow, so both pictures below show the
    // same instant.
    engine.RunSteps(30);
    Draw();
    // Copied along with its width, because the next Draw overwrites pixels, w and h.
    const std::vector<uint32_t> narrow = pixels;
    const int narrowW = w;
    // Points of the world view away from the interface, as fractions of the 16:9 view.
    std::vector<Vec2> samples;
    for (float fy = 0.2f; fy < 0.78f; fy += 0.05f) {
        for (float fx = 0.05f; fx < 0.96f; fx += 0.05f) samples.push_back({fx, fy});
    }

    Resize(1920, 720);  // 320-pixel bars either side of a 1280 x 720 view
    Draw();
    int same = 0;
    for (Vec2 s : samples) {
        // The fraction (0.05, 0.2) gives pixel (64, 144) in the narrow picture and (384, 144) in
        // the wide one, where the view starts after the 320-pixel bar.
        const int x = int(s.x * 1280.0f);
        const int y = int(s.y * 720.0f);
        same += narrow[size_t(y) * size_t(narrowW) + size_t(x)] == At(320 + x, y);
    }
    EXPECT_EQ(same, int(samples.size()));
    // The view covers x from 320 up to 1600, so 100 lies in the left bar and 1820 in the right
    // one.
    EXPECT_EQ(At(100, 360), kBlack);
    EXPECT_EQ(At(1820, 360), kBlack);
}

TEST_F(DemoSceneTest, InterfaceScalesWithTheWindow) {
    Draw();
    // The title's ink spans a width proportional to the window: compare its extent at two sizes.
    auto inkWidth = [&](int rowFrom, int rowTo) {
        // Starting from the far ends means a band with no bright pixels returns a negative width,
        // which the check that the larger title exceeds 200 would catch.
        int left = w;
        int right = -1;
        for (int y = rowFrom; y < rowTo; ++y) {
            for (int x = 0; x < w; ++x) {
                // Counts a pixel as ink when its two lowest colour bytes are both nearly full; the
                // third is not looked at.
                if ((At(x, y) & 0xffu) > 0xf0u && ((At(x, y) >> 8) & 0xffu) > 0xf0u) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left;
    };
    // Rows 10 to 60 at 720 high become 5 to 30 at 360, so both scans cover the same band of the
    // interface.
    const int big = inkWidth(10, 60);
    Resize(640, 360);
    Draw();
    const int small = inkWidth(5, 30);
    ASSERT_GT(big, 200);
    // Allows 5% of the larger width: for 400 pixels the small title may measure 180 to 220.
    EXPECT_NEAR(double(small), big / 2.0, big * 0.05);
}

}  // namespace
}  // namespace sortie
