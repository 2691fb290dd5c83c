/*
 * Fits a 16:9 picture into a window and converts points between world units and screen pixels. The
 * window versions compute the viewport and hand over to WorldToViewport and ViewportToWorld. Those
 * two are inverses and both flip y, so a change to one needs its counterpart in the other.
 */
#include "engine/render/Camera.h"

#include <cstdint>

namespace sortie::engine {

namespace {

// Guards the divisions below; a NaN size fails the test as well.
bool Usable(const RectF& r) {
    return r.w > 0.0f && r.h > 0.0f;
}

}  // namespace

RectF Camera::ViewportFor(int windowW, int windowH) const {
    if (windowW <= 0 || windowH <= 0)
        return {};
    // 64 bits keep the products below from overflowing for large window sizes.
    const int64_t w = windowW;
    const int64_t h = windowH;
    // Integer comparison of w/h against 16/9, so exact 16:9 windows get no bars at all.
    if (w * 9 > h * 16) {
        // A 1000 x 500 window gives vw = 16009 / 18 = 889, with the left bar 111 / 2 = 55 pixels
        // wide.
        const int64_t vw = (h * 16 * 2 + 9) / 18;  // round(h * 16 / 9)
        return {static_cast<float>((w - vw) / 2), 0.0f, static_cast<float>(vw), static_cast<float>(h)};
    }
    const int64_t vh = (w * 9 * 2 + 16) / 32;  // round(w * 9 / 16)
    return {0.0f, static_cast<float>((h - vh) / 2), static_cast<float>(w), static_cast<float>(vh)};
}

RectF Camera::WorldView() const {
    const float hw = HalfWidth();
    return {Position.x - hw, Position.y - HalfHeight, hw * 2.0f, HalfHeight * 2.0f};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPx, int windowW, int windowH) const {
    return ViewportToWorld(screenPx, ViewportFor(windowW, windowH));
}

Vec2 Camera::WorldToScreen(Vec3 world, int windowW, int windowH) const {
    return WorldToViewport(world.XY(), ViewportFor(windowW, windowH));
}

Vec2 Camera::PixelsPerUnit(RectF viewport) const {
    const RectF view = WorldView();
    if (!Usable(viewport) || !Usable(view))
        return {};
    return {viewport.w / view.w, viewport.h / view.h};
}

Vec2 Camera::WorldToViewport(Vec2 world, RectF viewport) const {
    const RectF view = WorldView();
    if (!Usable(viewport) || !Usable(view))
        return {viewport.x, viewport.y};
    const float sx = viewport.w / view.w;
    const float sy = viewport.h / view.h;
    // Measured down from the top edge of the view, so the highest visible world y lands on
    // viewport.y.
    return {viewport.x + (world.x - view.x) * sx, viewport.y + (view.y + view.h - world.y) * sy};
}

Vec2 Camera::ViewportToWorld(Vec2 screenPx, RectF viewport) const {
    const RectF view = WorldView();
    if (!Usable(viewport) || !Usable(view))
        return Position.XY();
    const float ux = view.w / viewport.w;
    const float uy = view.h / viewport.h;
    return {view.x + (screenPx.x - viewport.x) * ux, view.y + view.h - (screenPx.y - viewport.y) * uy};
}

}  // namespace sortie::engine
