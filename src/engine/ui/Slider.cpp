#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace sortie::engine {

namespace {

constexpr float kHandleWidth = 28.0f;
// The selection's defaults, for a slider driven without an event system.
constexpr float kThreshold = 0.5f;
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.1f;

}  // namespace

Slider::Slider(std::string name) : Selectable(std::move(name)) {
    Navigation = NavigationMode::Explicit;
    fill = &AddChild<Image>("Fill");
    fill->SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
    fill->Pivot = Vec2(0.0f, 0.5f);
    fill->RaycastTarget = false;
    handle = &AddChild<Image>("Handle");
    handle->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    // The handle stands out of the track: a press on it is a press on the slider.
    handle->RaycastTarget = true;
    PlaceParts();
}

int Slider::Snapped(int v) const {
    const int lo = std::min(Min, Max);
    const int hi = std::max(Min, Max);
    v = std::clamp(v, lo, hi);
    if (Step > 1) {
        const int from = v - lo;
        v = lo + (from + Step / 2) / Step * Step;
        if (v > hi)
            v -= Step;
    }
    return v;
}

void Slider::SetValue(int v) {
    value = Snapped(v);
    PlaceParts();
}

float Slider::Fraction() const {
    return Max == Min ? 0.0f : static_cast<float>(value - Min) / static_cast<float>(Max - Min);
}

void Slider::Change(int v) {
    const int before = value;
    SetValue(v);
    if (value != before && OnChanged)
        OnChanged(value);
}

void Slider::PlaceParts() {
    const float f = std::clamp(Fraction(), 0.0f, 1.0f);
    fill->Size = Vec2(Size.x * f, 0.0f);
    fill->AnchoredPosition = Vec2(0.0f, 0.0f);
    handle->Size = Vec2(kHandleWidth, Size.y + 16.0f);
    handle->AnchoredPosition = Vec2(Size.x * f, 0.0f);
}

int Slider::ValueAt(Vec2 screenPx) const {
    const Canvas* canvas = GetCanvas();
    const Vec2 p = canvas != nullptr ? canvas->ScreenToCanvas(screenPx) : screenPx;
    const RectF r = Rect();
    if (r.w <= 0.0f)
        return value;
    const float f = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
    return Min + static_cast<int>(std::lround(f * static_cast<float>(Max - Min)));
}

void Slider::Track(const Input& input, const EventSystem* events, float dt) {
    lastInput = &input;
    // The size may have changed since the last step (a layout by code).
    PlaceParts();
    if (!IsInteractable()) {
        heldDirection = 0;
        return;
    }
    if (IsPressed()) {
        const std::vector<Touch> touches = input.Touches();
        Change(ValueAt(touches.empty() ? input.MousePosition() : touches.front().Position));
    }
    const float threshold = events != nullptr ? events->NavigateThreshold : kThreshold;
    const float h = input.GetAxisRaw("Horizontal");
    const float v = input.GetAxisRaw("Vertical");
    const int direction =
        IsSelected() && std::fabs(h) >= threshold && std::fabs(h) > std::fabs(v) ? (h > 0.0f ? 1 : -1) : 0;
    if (direction == 0) {
        heldDirection = 0;
        return;
    }
    if (direction != heldDirection) {
        heldDirection = direction;
        repeatTimer = events != nullptr ? events->RepeatDelay : kRepeatDelay;
        Change(value + direction * std::max(Step, 1));
        return;
    }
    repeatTimer -= dt;
    if (repeatTimer <= 0.0f) {
        repeatTimer += events != nullptr ? events->RepeatInterval : kRepeatInterval;
        Change(value + direction * std::max(Step, 1));
    }
}

void Slider::OnPointerClick() {
    // A press and release between two steps never showed as pressed: the click puts it there.
    if (lastInput != nullptr && IsInteractable())
        Change(ValueAt(lastInput->MousePosition()));
}

}  // namespace sortie::engine
