#include "content/terrain/SkyBackdrop.h"

#include "engine/render/DrawList.h"

namespace sortie {

SkyBackdrop::SkyBackdrop() {
    canvas.UseBars = false;
    // Side by side over the whole view: the gradient runs top to bottom, so they join unseen.
    sky = &canvas.Root().AddChild<engine::Image>("SkyImage");
    sky->SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    sky->Size = {0.0f, 0.0f};
    right = &canvas.Root().AddChild<engine::Image>("SkyImage2");
    right->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    right->Size = {0.0f, 0.0f};
}

void SkyBackdrop::Collect(engine::RectF viewport, int windowW, int windowH, engine::DrawList& out) {
    canvas.SetScreenSize(windowW, windowH);
    engine::DrawList own;
    canvas.Collect(own, viewport);
    for (engine::DrawItem item : own.Items()) {
        item.Layer = engine::kLayerWorld;
        item.Depth = kDepth;
        out.Add(item);
    }
}

}  // namespace sortie
