/*
 * Checks the camera's mapping between world units and window pixels. A 16:9 view 520 units high,
 * centred on the camera position, is fitted into the window as a centred viewport of whole pixels,
 * and the space left over becomes bars. WorldToScreen and ScreenToWorld go through that viewport
 * and must undo each other, with y pointing up in the world and down on the screen. Windows
 * without an area have fixed results as well.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace sortie::engine {
namespace {

TEST(CameraTest, WorldViewIsSixteenByNineAroundThePosition) {
    Camera cam;
    cam.Position = {100, -40, -10};
    const RectF view = cam.WorldView();
    // 520 × 16 / 9 = 924.444, of which half lies left of the camera. The rectangle's x and y are
    // its lowest world coordinates, so y is -40 - 260 = -300.
    EXPECT_NEAR(view.w, 924.444f, 1e-3f);
    EXPECT_FLOAT_EQ(view.h, 520.0f);
    EXPECT_NEAR(view.x, 100 - 462.222f, 1e-3f);
    EXPECT_FLOAT_EQ(view.y, -300.0f);
}

TEST(CameraTest, ViewportIsCentredWithBars) {
    struct Case {
        int W, H;
        RectF Expected;
    };
    // The fitted side is rounded to whole pixels first, then the offset is rounded down. For 1000
    // × 1000 the height 562.5 becomes 563, and of the 437 rows left over 218 go above and 219
    // below.
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},  // exact 16:9: no bars
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1080, {320, 0, 1920, 1080}},  // wider: pillarbox
        {1024, 768, {0, 96, 1024, 576}},     // 4:3: letterbox
        {1080, 1920, {0, 656, 1080, 608}},   // portrait: round(607.5)
        {1000, 1000, {0, 218, 1000, 563}},
        {17, 1, {7, 0, 2, 1}},  // an odd bar pixel goes right
        {0, 600, {0, 0, 0, 0}},
        {800, -1, {0, 0, 0, 0}},
    };
    Camera cam;
    for (const Case& c : cases) {
        EXPECT_EQ(cam.ViewportFor(c.W, c.H), c.Expected) << c.W << "x" << c.H;
    }
}

TEST(CameraTest, ScreenAndWorldRoundTrip) {
    struct Window {
        int W, H;
    };
    const Window windows[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {800, 600}, {2560, 1080}, {1000, 1000}};
    // These are offsets from the camera. (5000, 30) lies far outside the view and must still come
    // back, so neither conversion may clamp.
    const Vec2 worldPoints[] = {{0, 0}, {123.5f, -77.25f}, {-462, 259}, {462, -259}, {5000, 30}};
    Camera cam;
    cam.Position = {250, 40, -10};
    for (const Window& w : windows) {
        const RectF vp = cam.ViewportFor(w.W, w.H);
        for (Vec2 p : worldPoints) {
            const Vec2 world = p + cam.Position.XY();
            // The depth of 3 must have no effect, or the way back would miss the starting point.
            const Vec2 screen = cam.WorldToScreen({world, 3.0f}, w.W, w.H);
            const Vec2 back = cam.ScreenToWorld(screen, w.W, w.H);
            EXPECT_NEAR(back.x, world.x, 2e-3f) << w.W << "x" << w.H;
            EXPECT_NEAR(back.y, world.y, 2e-3f) << w.W << "x" << w.H;
        }
        // The other direction starts from viewport corners and a half pixel, so a conversion that
        // snapped to whole pixels would fail.
        const Vec2 screenPoints[] = {{vp.x, vp.y}, {vp.x + vp.w, vp.y + vp.h}, {vp.x + 10.5f, vp.y + 300}};
        for (Vec2 s : screenPoints) {
            const Vec2 back = cam.WorldToScreen({cam.ScreenToWorld(s, w.W, w.H), 0.0f}, w.W, w.H);
            EXPECT_NEAR(back.x, s.x, 1e-3f) << w.W << "x" << w.H;
            EXPECT_NEAR(back.y, s.y, 1e-3f) << w.W << "x" << w.H;
        }
    }
}

TEST(CameraTest, ViewCornersLandOnViewportCornersAndYFlips) {
    struct Window {
        int W, H;
    };
    const Window windows[] = {{1920, 1080}, {1024, 768}, {2560, 1080}};
    Camera cam;
    cam.Position = {-30, 15, 0};
    for (const Window& w : windows) {
        const RectF vp = cam.ViewportFor(w.W, w.H);
        const RectF view = cam.WorldView();
        // The view's top edge is y + h in the world, yet it has the smallest y on the screen.
        const Vec2 topLeft = cam.WorldToScreen({view.x, view.y + view.h}, w.W, w.H);
        const Vec2 bottomRight = cam.WorldToScreen({view.x + view.w, view.y}, w.W, w.H);
        const Vec2 centre = cam.WorldToScreen(cam.Position, w.W, w.H);
        EXPECT_NEAR(topLeft.x, vp.x, 1e-3f);
        EXPECT_NEAR(topLeft.y, vp.y, 1e-3f);
        EXPECT_NEAR(bottomRight.x, vp.x + vp.w, 1e-2f);
        EXPECT_NEAR(bottomRight.y, vp.y + vp.h, 1e-2f);
        EXPECT_NEAR(centre.x, vp.x + vp.w / 2, 1e-3f);
        EXPECT_NEAR(centre.y, vp.y + vp.h / 2, 1e-3f);
        // Up in the world is up on the screen.
        EXPECT_LT(cam.WorldToScreen({-30, 100}, w.W, w.H).y, centre.y);
    }
}

TEST(CameraTest, BarsLieOutsideTheWorldView) {
    Camera cam;
    const RectF view = cam.WorldView();
    // Letterbox of a 4:3 window: the top bar is above the view.
    const Vec2 inTopBar = cam.ScreenToWorld({512, 10}, 1024, 768);
    // The bar is 96 pixels high, so y = 10 is 86 pixels above the viewport, or 86 × 520 / 576 =
    // 77.6 units above the view.
    EXPECT_GT(inTopBar.y, view.y + view.h);
    // Pillarbox of a 21:9 window: the left bar is left of the view.
    const Vec2 inLeftBar = cam.ScreenToWorld({100, 540}, 2560, 1080);
    // The viewport starts at x = 320, so x = 100 is 220 pixels, about 106 units, beyond the left
    // edge.
    EXPECT_LT(inLeftBar.x, view.x);
    EXPECT_NEAR(inLeftBar.y, 0.0f, 1e-3f);
}

TEST(CameraTest, EmptyWindowIsHarmless) {
    Camera cam;
    cam.Position = {7, 8, 0};
    // An empty viewport has no scale to divide by, so the answer is the camera position, and the
    // origin the other way round.
    EXPECT_EQ(cam.ScreenToWorld({10, 10}, 0, 0), (Vec2{7, 8}));
    const Vec2 s = cam.WorldToScreen({1, 2, 0}, 0, 0);
    EXPECT_EQ(s, (Vec2{0, 0}));
    EXPECT_EQ(cam.PixelsPerUnit({}), (Vec2{0, 0}));
    const Vec2 ppu = cam.PixelsPerUnit(cam.ViewportFor(1920, 1080));
    EXPECT_NEAR(ppu.x, 1080.0f / 520.0f, 1e-4f);
    EXPECT_NEAR(ppu.y, 1080.0f / 520.0f, 1e-4f);
}

}  // namespace
}  // namespace sortie::engine
