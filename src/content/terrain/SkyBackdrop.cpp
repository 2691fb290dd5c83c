#include "content/terrain/SkyBackdrop.h"

#include "engine/render/DrawList.h"

namespace sortie {

SkyBackdrop::SkyBackdrop() {
    canvas.UseBars = false;
    sky = &canvas.Root().AddChild<engine::Image>("SkyImage");
    sky->Stretch();
    haze = &canvas.Root().AddChild<engine::Image>("SkyImage2");
    haze->SetAnchors({0.0f, 0.0f}, {1.0f, 0.45f});
    haze->Size = {0.0f, 0.0f};
    haze->Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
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
