/*
 * Drives a label that rises and fades with its world object. Attach must come before Initialize,
 * because Build replaces the whole Text and would drop a colour and word set earlier. Update then
 * ages the text, moves the object and projects its new position back onto the canvas; a paused
 * game freezes all of this.
 */
#include "game/hud/FadeText.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"

namespace sortie {

void FadeText::Attach(engine::Widget& layer, engine::Camera* cam) {
    camera = cam;
    Text = DoubleText::Build(layer, "FadeText", 40, 300, 60);
    Text.Root->SetAnchors(engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));
    Place();
}

void FadeText::Initialize(const std::string& text, engine::Color colour) {
    Text.Color = colour;
    // SetText ends in the layout, which overwrites the colour's alpha with Opacity, so the alpha
    // has to be copied there first.
    Text.Opacity = colour.a;
    Text.SetText(text);
}

void FadeText::Place() {
    if (camera == nullptr || Text.Root == nullptr)
        return;
    const engine::Canvas* canvas = Text.Root->GetCanvas();
    if (canvas == nullptr)
        return;
    const int w = canvas->ScreenWidth();
    const int h = canvas->ScreenHeight();
    const engine::Vec2 screen = camera->WorldToScreen(Object().WorldPosition(), w, h);
    engine::Vec2 point = canvas->ScreenToCanvas(screen);
    // The label's anchor is the layer's bottom-left corner.
    if (const engine::Widget* layer = Text.Root->Parent()) {
        // Subtracting the layer's corner turns a canvas point into an offset from the anchor: x
        // 100 in a layer starting at -400 becomes 500.
        const engine::RectF r = layer->Rect();
        point = point - engine::Vec2(r.x, r.y);
    }
    Text.Root->AnchoredPosition = point;
}

void FadeText::Update() {
    if (GameCore::GamePaused)
        return;
    TimeLived += AceObject::kDeltaTime;
    const float opacity = 1.0f - TimeLived / FadeTime;
    if (opacity < 0.0f) {
        // The label goes here rather than in OnDestroy: at scene teardown the canvas may be gone.
        if (Text.Root != nullptr && Text.Root->Parent() != nullptr)
            Text.Root->Parent()->RemoveChild(*Text.Root);
        // Drops the pointers to the widgets just removed.
        Text = DoubleText();
        GetScene().Destroy(Object());
        return;
    }
    Text.SetOpacity(opacity);
    engine::Vec3 p = Object().WorldPosition();
    // The rise is 30 units a second, 60 over the whole life; halfway, at one second, the opacity
    // is 0.5.
    p.y += AceObject::kDeltaTime * YTravel / FadeTime;
    Object().SetWorldPosition(p);
    Place();
}

}  // namespace sortie
