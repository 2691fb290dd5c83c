#pragma once
// The sky: two interface images drawn behind everything in the world.

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sortie::engine {
class DrawList;
}

namespace sortie {

// The images live on their own canvas; Collect moves their quads onto the world layer at the
// farthest depth, so the terrain, the hills and every object draw over them.
class SkyBackdrop {
public:
    static constexpr float kDepth = 1.0e6f;

    SkyBackdrop();

    // The left and the right half of the view.
    engine::Image& SkyImage() { return *sky; }
    engine::Image& SkyImage2() { return *right; }

    void Collect(engine::RectF viewport, int windowW, int windowH, engine::DrawList& out);

private:
    engine::Canvas canvas;
    engine::Image* sky;
    engine::Image* right;
};

}  // namespace sortie
