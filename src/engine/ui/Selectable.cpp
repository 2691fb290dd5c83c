/*
 * Turns a selectable's interaction flags into its look and finds the widget a direction leads to.
 * State() ranks the flags and LookState() adds the submit flash on top; sprite, colour and offset
 * all read LookState(), so they change together. The focus frame follows the selected flag
 * instead. Neighbour() prefers a linked widget and falls back to a search of the canvas by
 * position. The instances share one registry, joined on construction and left on destruction,
 * through which a dying widget clears the links that point to it.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {

namespace {

// Every live selectable, so neighbour links never outlive their target. Interface code runs on
// the main thread only.
std::vector<Selectable*>& LiveSelectables() {
    // Never destroyed, so a selectable that outlives static destruction still finds it.
    static auto* live = new std::vector<Selectable*>();
    return *live;
}

Vec2 DirectionVector(NavDirection d) {
    switch (d) {
        case NavDirection::Up:
            return {0.0f, 1.0f};
        case NavDirection::Down:
            return {0.0f, -1.0f};
        case NavDirection::Left:
            return {-1.0f, 0.0f};
        case NavDirection::Right:
            return {1.0f, 0.0f};
    }
    return {};
}

}  // namespace

Selectable::Selectable(std::string name) : Image(std::move(name)) {
    LiveSelectables().push_back(this);
}

Selectable::~Selectable() {
    auto& live = LiveSelectables();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // This widget has already left the list, so only the others are visited. Several links of one
    // widget may point here, hence all four are tested.
    for (Selectable* s : live) {
        for (Selectable** n : {&s->Up, &s->Down, &s->Left, &s->Right}) {
            if (*n == this)
                *n = nullptr;
        }
    }
}

SelectionState Selectable::State() const {
    // The order of the tests is the ranking: a widget disabled or hidden in mid-press reports
    // Disabled although its pressed flag is still set, and a press shows over a selection.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed)
        return SelectionState::Pressed;
    if (selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

SelectionState Selectable::LookState() const {
    const SelectionState s = State();
    // A flash still running cannot make a disabled widget look pressed.
    return s != SelectionState::Disabled && submitFlash > 0.0f ? SelectionState::Pressed : s;
}

const Sprite* Selectable::CurrentSprite() const {
    const std::optional<Sprite>* alt = nullptr;
    switch (LookState()) {
        case SelectionState::Selected:
            alt = &SelectedSprite;
            break;
        case SelectionState::Pressed:
            alt = &PressedSprite;
            break;
        case SelectionState::Disabled:
            alt = &DisabledSprite;
            break;
        case SelectionState::Normal:
            break;
    }
    // A state with no sprite, or an empty one, keeps the base sprite and differs by colour alone.
    if (alt && *alt && !(*alt)->Empty())
        return &**alt;
    return Image::CurrentSprite();
}

Color Selectable::CurrentColor() const {
    switch (LookState()) {
        case SelectionState::Selected:
            return Tint * SelectedColor;
        case SelectionState::Pressed:
            return Tint * PressedColor;
        case SelectionState::Disabled:
            return (DisabledTint ? *DisabledTint : Tint) * DisabledColor;
        case SelectionState::Normal:
            break;
    }
    return Tint * NormalColor;
}

Selectable::Focus Selectable::FocusLook() const {
    // Its own frame is taken before the canvas and navigation are looked at, so it shows even with
    // navigation set to None.
    if (FocusSprite && !FocusSprite->Empty())
        return {&*FocusSprite, FocusSlice, FocusMargin, FocusColor};
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr || Navigation == NavigationMode::None)
        return {};
    const UiSkin& skin = canvas->Skin();
    return {&skin.Focus, skin.FocusSlice, skin.FocusMargin, skin.FocusColor};
}

bool Selectable::ShowsFocus() const {
    return selected && IsInteractable() && FocusLook().Frame != nullptr;
}

void Selectable::Draw(const UiDrawContext& ctx, const WidgetTransform& where) const {
    if (selected && IsInteractable()) {
        const Focus focus = FocusLook();
        if (focus.Frame != nullptr) {
            // The smaller scale keeps the margin even on all sides: a margin of 6 at scale 0.5
            // grows a 100 x 40 rectangle to 106 x 46.
            const float scale = std::min(where.Scale.x, where.Scale.y);
            RectF r = where.Rect();
            const float m = focus.Margin * scale;
            r = {r.x - m, r.y - m, r.w + 2.0f * m, r.h + 2.0f * m};
            Color c = focus.Tint;
            c.a *= ctx.Alpha;
            DrawSlicedSprite(ctx, *focus.Frame, ctx.ToScreen(r), focus.Slice * ctx.PixelsPerUnit * scale,
                             focus.Slice * focus.Frame->PixelsPerUnit, c);
        }
    }
    Image::Draw(ctx, where);
}

Vec2 Selectable::VisualOffset() const {
    // Following the look, not the state, makes a submit shift the widget too, for as long as the
    // flash lasts.
    return LookState() == SelectionState::Pressed ? PressedOffset : Vec2{};
}

float Selectable::ChildrenAlpha() const {
    return State() == SelectionState::Disabled ? DisabledContentAlpha : 1.0f;
}

Selectable* Selectable::Neighbour(NavDirection dir) const {
    if (Navigation == NavigationMode::None)
        return nullptr;
    Selectable* n = nullptr;
    switch (dir) {
        case NavDirection::Up:
            n = Up;
            break;
        case NavDirection::Down:
            n = Down;
            break;
        case NavDirection::Left:
            n = Left;
            break;
        case NavDirection::Right:
            n = Right;
            break;
    }
    // A link wins even when its target is not interactable; the search runs only where the link is
    // null.
    if (n || Navigation == NavigationMode::Explicit)
        return n;
    return FindByPosition(dir);
}

Selectable* Selectable::FindByPosition(NavDirection dir, const Widget* within) const {
    Canvas* canvas = GetCanvas();
    if (!canvas)
        return nullptr;
    Vec2 d = DirectionVector(dir);
    Vec2 from = Rect().Center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    canvas->Walk([&](Widget& w, const WidgetTransform& t, const std::optional<RectF>&) {
        auto* s = dynamic_cast<Selectable*>(&w);
        if (!s || s == this || !s->Interactable || s->Navigation == NavigationMode::None)
            return true;
        if (within != nullptr && s != within && !s->IsDescendantOf(*within))
            return true;
        Vec2 off = t.Rect().Center() - from;
        // Only centres strictly ahead pass. This also drops a coinciding centre, which would
        // divide by zero below.
        float along = Vec2::Dot(off, d);
        if (along <= 0.0f)
            return true;
        // Favours what is near and straight ahead.
        float score = along / off.SqrLength();
        // The score is the cosine of the angle off the direction divided by the distance. Going
        // right, an offset of (150, 0) scores 0.0067 and beats the nearer (100, 100) at 0.005. On
        // a tie the first one walked stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
        return true;
    });
    return best;
}

}  // namespace sortie::engine
