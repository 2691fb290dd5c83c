/*
 * Shows a short line on a panel for a fixed number of steps. Show fills the line, opens the panel
 * and sets the countdown, and Update runs it down and hides the panel at zero. AttachControlNotice
 * must have linked the panel first, as Show does nothing without it.
 */
#include "content/aircraft/ControlNotice.h"

#include "content/hud/HudZones.h"
#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/hud/TextWrap.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

// An announcement: left of the aircraft's column, under the hint, clear of the left stick and
// of the side panel's left strip.
constexpr float kWidth = 380.0f;
constexpr float kHeight = 100.0f;
constexpr float kGap = 15.0f;
// Puts the panel's right edge kGap left of the aircraft's column and its top 5 below the hint, so
// a change of size keeps both gaps.
constexpr engine::Vec2 kCentre{-hudzone::kColumnHalfWidth - kGap - kWidth / 2.0f,
                               hudzone::kHintCentre.y - hudzone::kHintSize.y / 2.0f - 5.0f - kHeight / 2.0f};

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
    // A method without a line leaves a notice already on screen, and its countdown, as they are.
    if (text.empty() || Root == nullptr)
        return;
    Line.SetText(text);
    // Two lines where a language needs them.
    WrapToBox(Line);
    Root->SetActive(true);
    // A second call while the panel is open starts the full 2.5 seconds again.
    remaining = kShowSteps;
}

void ControlNotice::Update() {
    if (remaining <= 0)
        return;
    if (--remaining == 0 && Root != nullptr)
        Root->SetActive(false);
}

ControlNotice& AttachControlNotice(engine::Scene& scene, engine::Widget& parent) {
    // The component lives on its own scene object and only points at the panel, which belongs to
    // the parent widget.
    ControlNotice& notice = scene.CreateObject("ControlNotice").AddComponent<ControlNotice>();
    engine::Image& panel = parent.AddChild<engine::Image>("ControlNotice");
    panel.AnchoredPosition = kCentre;
    panel.Size = engine::Vec2(kWidth, kHeight);
    panel.RaycastTarget = false;
    kit::PanelLook(panel);
    notice.Root = &panel;
    notice.Line = DoubleText::Build(panel, "Line", 32, static_cast<int>(kWidth) - 30, static_cast<int>(kHeight));
    notice.Line.Color = kit::kGold;
    notice.Line.UpdateUI();
    panel.SetActive(false);
    return notice;
}

}  // namespace sortie
