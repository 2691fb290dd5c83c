#pragma once
// Orthographic camera: position, half-height and the mapping between screen and world.

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"

namespace sortie::engine {

// The world view is always 16:9, 2 × HalfHeight tall. A window of another shape shows it
// centred with bars: pillarbox on wider windows, letterbox on taller ones. Screen pixels have
// their origin top-left with y down; world y is up.
class Camera {
public:
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kDefaultHalfHeight = 260.0f;

    Vec3 Position;
    float HalfHeight = kDefaultHalfHeight;

    // The 16:9 pixel rectangle (x, y = top-left) the world is drawn into, whole pixels, centred.
    // Empty for an empty window.
    RectF ViewportFor(int windowW, int windowH) const;
    // The visible world rectangle (x = left, y = bottom), HalfWidth() × 2 by HalfHeight × 2.
    RectF WorldView() const;
    float HalfWidth() const { return HalfHeight * kAspect; }

    Vec2 ScreenToWorld(Vec2 screenPx, int windowW, int windowH) const;
    Vec2 WorldToScreen(Vec3 world, int windowW, int windowH) const;
    // The same against a viewport already computed (the draw list's collectors use these).
    // An empty viewport maps everything to its corner and back to the camera position.
    Vec2 WorldToViewport(Vec2 world, RectF viewport) const;
    Vec2 ViewportToWorld(Vec2 screenPx, RectF viewport) const;
    // Screen pixels per world unit along x and y in that viewport.
    Vec2 PixelsPerUnit(RectF viewport) const;
};

}  // namespace sortie::engine
