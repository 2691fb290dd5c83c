#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ShapeRaster.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {

namespace {

constexpr float kHandleWidth = 28.0f;
// The selection's defaults, for a slider driven without an event system.
constexpr float kThreshold = 0.5f;
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.1f;

// The look's textures, painted at twice the design size; the track and fill are pills sliced at
// their half height so any length keeps round ends.
constexpr float kPx = 2.0f;
constexpr float kBarHeight = 24.0f;
constexpr float kBarSlice = kBarHeight * 0.5f;
const Color kLine{0.12f, 0.14f, 0.16f, 1.0f};

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Sprite Box(float w, float h, float radius, float outline, const std::function<Color(float)>& fill,
           Color line = kLine) {
    return Sprite::FromTexture(RoundedBox(w, h, radius, outline, fill, line, kPx), kPx);
}

// Sunken: darkest under its top edge, where the rim would cast a shadow; a light rim keeps the
// empty part visible on the dark panels.
Sprite TrackSprite() {
    return Box(
        64.0f, kBarHeight, kBarSlice, 3.0f,
        [](float t) {
            return Mix(Color{0.09f, 0.11f, 0.14f, 1.0f}, Color{0.02f, 0.03f, 0.04f, 1.0f},
                       (t - 0.55f) / 0.45f);
        },
        Color{0.4f, 0.47f, 0.55f, 1.0f});
}

// Gold with a light band along its top, the fill of progress everywhere in the interface.
Sprite FillSprite() {
    return Box(64.0f, kBarHeight, kBarSlice, 3.0f, [](float t) {
        if (t > 0.62f && t < 0.8f)
            return Color{1.0f, 0.93f, 0.58f, 1.0f};
        return Mix(Color{0.86f, 0.58f, 0.1f, 1.0f}, Color{1.0f, 0.82f, 0.24f, 1.0f}, t / 0.62f);
    });
}

// Raised like the buttons: a lit top, a darker lip along the bottom.
Sprite KnobSprite() {
    return Box(kHandleWidth, 40.0f, 9.0f, 3.0f, [](float t) {
        if (t < 0.22f)
            return Color{0.66f, 0.68f, 0.7f, 1.0f};
        if (t > 0.84f)
            return Color::White();
        return Mix(Color{0.84f, 0.85f, 0.86f, 1.0f}, Color{0.96f, 0.96f, 0.96f, 1.0f}, (t - 0.22f) / 0.62f);
    });
}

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

void Slider::BeforeLayout() {
    const Canvas* canvas = GetCanvas();
    if (skinned || canvas == nullptr)
        return;
    skinned = true;
    const UiSkin& skin = canvas->Skin();
    SpriteRef = TrackSprite();
    Slice = kBarSlice;
    Tint = Color::White();
    NormalColor = Color::White();
    // The glow shows the selection; the track only brightens a little under it.
    SelectedColor = Color{1.15f, 1.15f, 1.15f, 1.0f};
    PressedColor = Color::White();
    DisabledTint = skin.DisabledTint;
    skin.StyleFocus(*this);
    fill->SpriteRef = FillSprite();
    fill->Slice = kBarSlice;
    fill->Tint = Color::White();
    handle->SpriteRef = KnobSprite();
    handle->Slice = 0.0f;
    handle->Tint = Color::White();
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
