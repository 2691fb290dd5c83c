#include "content/aircraft/ControlNotice.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

constexpr float kWidth = 900.0f;
constexpr float kHeight = 84.0f;

}  // namespace

std::string ControlNotice::TextFor(ControlMethod method) {
    switch (method) {
        case ControlMethod::Keyboard:
            return Localizer::GetString("ControlNowKeyboard");
        case ControlMethod::GamePad:
            return Localizer::GetString("ControlNowGamePad");
        case ControlMethod::LeftJoystick:
            return Localizer::GetString("ControlNowLeftJoystick");
        default:
            return {};
    }
}

void ControlNotice::Show(ControlMethod method) {
    const std::string text = TextFor(method);
    if (text.empty() || Root == nullptr)
        return;
    Line.SetText(text);
    Root->SetActive(true);
    remaining = kShowSteps;
}

void ControlNotice::Update() {
    if (remaining <= 0)
        return;
    if (--remaining == 0 && Root != nullptr)
        Root->SetActive(false);
}

ControlNotice& AttachControlNotice(engine::Scene& scene, engine::Widget& parent) {
    ControlNotice& notice = scene.CreateObject("ControlNotice").AddComponent<ControlNotice>();
    engine::Image& panel = parent.AddChild<engine::Image>("ControlNotice");
    panel.SetAnchors(engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 0.0f));
    panel.Pivot = engine::Vec2(0.5f, 0.0f);
    panel.AnchoredPosition = engine::Vec2(0.0f, 150.0f);
    panel.Size = engine::Vec2(kWidth, kHeight);
    panel.RaycastTarget = false;
    kit::PanelLook(panel);
    notice.Root = &panel;
    notice.Line =
        DoubleText::Build(panel, "Line", 40, static_cast<int>(kWidth) - 40, static_cast<int>(kHeight));
    notice.Line.Color = kit::kGold;
    notice.Line.UpdateUI();
    panel.SetActive(false);
    return notice;
}

}  // namespace sortie
