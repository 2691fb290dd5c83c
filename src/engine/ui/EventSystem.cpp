/*
 * Turns touches, mouse, keys and pads into presses, clicks, scrolling, selection moves and submits
 * on the widgets of the added canvases. Update drives it all: pointers first, then the submit
 * flash, the selection, text input, navigation and Submit. Widgets are held by raw pointer, and
 * each canvas's removal listener calls Forget to clear those of a destroyed widget. While a modal
 * widget is shown, Blocked keeps input from whatever lies outside it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TextField.h"

namespace sortie::engine {

namespace {

// The search starts at the widget itself, and a null start gives null.
template <class T>
T* NearestOfType(Widget* w) {
    for (; w; w = w->Parent()) {
        if (auto* t = dynamic_cast<T*>(w))
            return t;
    }
    return nullptr;
}

// Children in drawing order: by Order, ties in insertion order.
std::vector<Widget*> InDrawOrder(const Widget& w) {
    std::vector<Widget*> kids;
    kids.reserve(w.Children().size());
    for (const auto& c : w.Children()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Widget* a, const Widget* b) { return a->Order < b->Order; });
    return kids;
}

// The last shown modal widget of the subtree in drawing order, or nullptr.
Widget* TopModal(Widget& w) {
    if (!w.ActiveSelf())
        return nullptr;
    // A modal further down or later in drawing order replaces this one.
    Widget* top = w.Modal ? &w : nullptr;
    for (Widget* c : InDrawOrder(w)) {
        if (Widget* m = TopModal(*c))
            top = m;
    }
    return top;
}

}  // namespace

EventSystem::EventSystem(Input& in) : input(in) {}

EventSystem::~EventSystem() {
    // Input may already be gone (it belongs to the engine); the next interface says what it wants.
    for (Canvas* c : canvases) c->RemoveRemovalListener(this);
}

void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) != canvases.end())
        return;
    // Held by address: the canvas must outlive this object or be passed to RemoveCanvas first,
    // since the destructor calls into each canvas still listed.
    canvases.push_back(&canvas);
    canvas.AddRemovalListener(this, [this](Widget& w) { Forget(w); });
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    auto it = std::find(canvases.begin(), canvases.end(), &canvas);
    if (it == canvases.end())
        return;
    canvas.RemoveRemovalListener(this);
    canvases.erase(it);
    // The canvas no longer reports destroyed widgets from here on, so everything that points into
    // it has to go now. Its pointers end without a click.
    pointers.erase(
        std::remove_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.On == &canvas; }),
        pointers.end());
    if (selected && selected->GetCanvas() == &canvas)
        SetSelected(nullptr);
    if (flashed && flashed->GetCanvas() == &canvas) {
        flashed->submitFlash = 0.0f;
        flashed = nullptr;
    }
}

// Compares addresses only, as the widget is being destroyed. Pointer entries stay with the field
// nulled, so a later Release still finds its entry and simply clicks nothing.
void EventSystem::Forget(Widget& w) {
    if (selected && static_cast<Widget*>(selected) == &w)
        selected = nullptr;
    if (flashed && static_cast<Widget*>(flashed) == &w)
        flashed = nullptr;
    for (Pointer& p : pointers) {
        if (p.Pressed && static_cast<Widget*>(p.Pressed) == &w)
            p.Pressed = nullptr;
        if (p.Area && static_cast<Widget*>(p.Area) == &w)
            p.Area = nullptr;
    }
}

Widget* EventSystem::OpenModal() const {
    for (Canvas* c : TopFirst()) {
        if (!c->Enabled)
            continue;
        // The topmost enabled canvas that shows a modal decides, even if canvases without one lie
        // above it.
        if (Widget* m = TopModal(c->Root()))
            return m;
    }
    return nullptr;
}

bool EventSystem::Blocked(const Widget& w) const {
    const Widget* modal = OpenModal();
    // Holds across canvases: with a modal open on one, widgets on all the others are blocked,
    // including those drawn above it.
    return modal != nullptr && &w != modal && !w.IsDescendantOf(*modal);
}

Selectable* EventSystem::FirstSelectable(Widget& root) {
    if (!root.ActiveSelf())
        return nullptr;
    // A parent is tried before its children. Controls with navigation None are passed over, though
    // a press can still select them.
    if (auto* s = dynamic_cast<Selectable*>(&root);
        s != nullptr && s->IsInteractable() && s->Navigation != NavigationMode::None)
        return s;
    for (Widget* c : InDrawOrder(root)) {
        if (Selectable* found = FirstSelectable(*c))
            return found;
    }
    return nullptr;
}

void EventSystem::KeepSelectionInModal() {
    if (selected == nullptr || !Blocked(*selected))
        return;
    Widget* modal = OpenModal();
    // Leaves nothing selected when the dialog has no control that qualifies.
    SetSelected(modal != nullptr ? FirstSelectable(*modal) : nullptr);
}

void EventSystem::SetSelected(Selectable* s) {
    // Nothing under an open dialog can take the selection: its first control does instead.
    if (s != nullptr && Blocked(*s)) {
        Widget* modal = OpenModal();
        s = modal != nullptr ? FirstSelectable(*modal) : nullptr;
    }
    if (selected == s)
        return;
    if (selected)
        selected->selected = false;
    selected = s;
    if (!s)
        return;
    s->selected = true;
    // Scroll areas may be nested, so each one around the control is asked to show it, from the
    // inside out.
    for (Widget* w = s->Parent(); w; w = w->Parent()) {
        if (auto* area = dynamic_cast<ScrollArea*>(w))
            area->EnsureVisible(*s);
    }
}

std::vector<Canvas*> EventSystem::TopFirst() const {
    std::vector<Canvas*> order = canvases;
    // Later-added canvases of equal order are on top.
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder > b->SortingOrder; });
    return order;
}

Widget* EventSystem::WidgetUnder(Vec2 px, Canvas** on) const {
    for (Canvas* c : TopFirst()) {
        if (Widget* w = c->HitTest(px)) {
            if (on)
                *on = c;
            return w;
        }
    }
    return nullptr;
}

Widget* EventSystem::WidgetUnder(Vec2 px) const {
    return WidgetUnder(px, nullptr);
}

EventSystem::Pointer* EventSystem::FindPointer(int64_t id) {
    for (Pointer& p : pointers) {
        if (p.Id == id)
            return &p;
    }
    return nullptr;
}

void EventSystem::Press(int64_t id, Vec2 px) {
    // A press left over under this id is dropped without a click, so an id never has two entries.
    Release(id, px, false);
    Canvas* on = nullptr;
    Widget* hit = WidgetUnder(px, &on);
    // Outside an open dialog a press does nothing at all.
    if (hit != nullptr && Blocked(*hit))
        hit = nullptr;
    Pointer p;
    p.Id = id;
    p.On = on;
    p.PressPos = px;
    p.Last = px;
    p.Area = NearestOfType<ScrollArea>(hit);
    Selectable* s = NearestOfType<Selectable>(hit);
    // A disabled button swallows the press rather than passing it to what is behind.
    if (s && s->IsInteractable()) {
        p.Pressed = s;
        s->pressed = true;
    }
    // Stored even when nothing was hit or the control is disabled; Move and Release then find an
    // entry with no control to act on.
    pointers.push_back(p);
    if (p.Pressed && SelectOnPress)
        SetSelected(p.Pressed);
}

void EventSystem::Move(int64_t id, Vec2 px) {
    Pointer* p = FindPointer(id);
    if (!p)
        return;
    if (p->Area && p->On) {
        // Dividing by the scale makes the threshold a distance in canvas units: at scale 0.5, a
        // move of 10 pixels counts as 20.
        float s = p->On->Scale();
        if (!p->Dragging && Vec2::Distance(px, p->PressPos) / s > DragThreshold) {
            // Once it is a drag, the press is given up for good: letting go over the same button
            // no longer clicks it.
            p->Dragging = true;
            if (p->Pressed)
                p->Pressed->pressed = false;
            p->Pressed = nullptr;
        }
        if (p->Dragging) {
            Vec2 d = px - p->Last;
            // The y sign flips because window y grows downwards. Only the movement since the last
            // call is passed on, so the way covered before the threshold is not made up.
            p->Area->OnDrag({d.x / s, -d.y / s});
        }
    }
    p->Last = px;
}

void EventSystem::Release(int64_t id, Vec2 px, bool click) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.Id == id; });
    if (it == pointers.end())
        return;
    Selectable* pressed = it->Pressed;
    // The entry goes before the click, whose callback may destroy widgets and change the pointer
    // list. `pressed` is a copy and stays usable up to that call.
    pointers.erase(it);
    if (!pressed)
        return;
    pressed->pressed = false;
    // A dialog that opened while the pointer was down takes the click too.
    if (click && !Blocked(*pressed) && NearestOfType<Selectable>(WidgetUnder(px)) == pressed)
        pressed->OnPointerClick();
}

void EventSystem::Update(float dt) {
    // Set before any hit test, which converts positions with the canvas's screen size.
    for (Canvas* c : canvases) c->SetScreenSize(input.ScreenWidth(), input.ScreenHeight());

    for (const Touch& t : input.Touches()) {
        switch (t.Phase) {
            case TouchPhase::Began:
                Press(t.FingerId, t.Position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t.FingerId, t.Position);
                break;
            case TouchPhase::Ended:
                // The last movement counts first, so a swipe that crosses the drag threshold only
                // here scrolls instead of clicking.
                Move(t.FingerId, t.Position);
                Release(t.FingerId, t.Position, true);
                break;
            case TouchPhase::Cancelled:
                Release(t.FingerId, t.Position, false);
                break;
        }
    }

    if (input.TouchCount() == 0) {
        Vec2 pos = input.MousePosition();
        bool held = input.GetMouseButton(MouseButton::Left);
        bool down = input.GetMouseButtonDown(MouseButton::Left);
        bool up = input.GetMouseButtonUp(MouseButton::Left);
        // Down and up in one update are ambiguous in order; the button's present state tells them
        // apart. Still held means up came first, otherwise down did.
        if (down && up && held) {
            // Released and pressed again between two steps.
            Release(kMousePointer, pos, true);
            Press(kMousePointer, pos);
        } else if (down && up) {
            Press(kMousePointer, pos);
            Release(kMousePointer, pos, true);
        } else if (down) {
            Press(kMousePointer, pos);
        } else if (up) {
            Move(kMousePointer, pos);
            Release(kMousePointer, pos, true);
        } else if (held) {
            Move(kMousePointer, pos);
        }
        if (input.MouseWheel() != 0.0f) {
            if (auto* area = NearestOfType<ScrollArea>(WidgetUnder(pos)); area != nullptr && !Blocked(*area))
                area->OnWheel(input.MouseWheel());
        }
    }

    // Runs before Submit, so a flash started in this update keeps its full time until the next.
    if (flashed) {
        flashed->submitFlash -= dt;
        if (flashed->submitFlash <= 0.0f) {
            flashed->submitFlash = 0.0f;
            flashed = nullptr;
        }
    }
    // A click above may have opened a dialog, so the selection is moved into it before keys are
    // read. `selected` may be null afterwards, which the cast below turns into no field.
    KeepSelectionInModal();
    auto* field = dynamic_cast<TextField*>(selected);
    const bool typing = field != nullptr && field->IsInteractable();
    input.WantTextInput(typing);
    if (typing)
        field->TakeInput(input, dt);
    UpdateNavigation(dt);
    // Comes after navigation, so a direction and Submit in the same update act on the newly
    // selected control.
    if (input.GetButtonDown("Submit"))
        Submit();
}

float EventSystem::FieldAxis(Key positive, Key negative, PadAxis stick, bool invert, PadButton padPositive,
                             PadButton padNegative) const {
    // Stick, key and pad button add up before clamping: 0.6 on the stick plus a held key gives
    // 1.6, cut to 1, and opposite keys cancel out.
    float v = input.GetPadAxisRaw(Input::kAnyPad, stick) * (invert ? -1.0f : 1.0f);
    if (input.GetKey(positive) || input.GetPadButton(Input::kAnyPad, padPositive))
        v += 1.0f;
    if (input.GetKey(negative) || input.GetPadButton(Input::kAnyPad, padNegative))
        v -= 1.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

void EventSystem::UpdateNavigation(float dt) {
    float h = input.GetAxisRaw("Horizontal");
    float v = input.GetAxisRaw("Vertical");
    if (dynamic_cast<TextField*>(selected) != nullptr) {
        // Letters are typing and the left and right arrows move the caret: only the up and down
        // arrows and the pad lead out of the field.
        h = FieldAxis(Key::Unknown, Key::Unknown, PadAxis::LeftX, false, PadButton::DPadRight,
                      PadButton::DPadLeft);
        // The stick is inverted so that up is positive, as it is for the Up key.
        v = FieldAxis(Key::Up, Key::Down, PadAxis::LeftY, true, PadButton::DPadUp, PadButton::DPadDown);
    }
    int dir = -1;
    if (std::max(std::fabs(h), std::fabs(v)) >= NavigateThreshold) {
        // An exact diagonal counts as vertical.
        if (std::fabs(h) > std::fabs(v)) {
            dir = static_cast<int>(h > 0.0f ? NavDirection::Right : NavDirection::Left);
        } else {
            dir = static_cast<int>(v > 0.0f ? NavDirection::Up : NavDirection::Down);
        }
    }
    if (dir < 0) {
        // Forgetting the direction makes the next push move at once instead of waiting for the
        // repeat.
        heldDirection = -1;
        return;
    }
    // A new direction moves immediately, then waits RepeatDelay before the first repeat.
    if (dir != heldDirection) {
        heldDirection = dir;
        repeatTimer = RepeatDelay;
        Navigate(static_cast<NavDirection>(dir));
        return;
    }
    repeatTimer -= dt;
    if (repeatTimer <= 0.0f) {
        // Adding instead of assigning carries the overshoot over: with an interval of 0.1, a timer
        // at -0.02 restarts at 0.08. There is at most one move per update.
        repeatTimer += RepeatInterval;
        Navigate(static_cast<NavDirection>(dir));
    }
}

void EventSystem::Navigate(NavDirection dir) {
    if (!selected)
        return;
    const Widget* modal = OpenModal();
    // Under an open dialog the way leads only to its own controls.
    const auto step = [&](const Selectable& from) -> Selectable* {
        Selectable* n = from.Neighbour(dir);
        if (n == nullptr || modal == nullptr || !Blocked(*n))
            return n;
        // When the usual neighbour lies outside the dialog, automatic navigation searches again by
        // position among the dialog's controls. Other modes stop there.
        return from.Navigation == NavigationMode::Automatic ? from.FindByPosition(dir, modal) : nullptr;
    };
    // Disabled controls are stepped over in the same direction. The list ends the search when they
    // lead round in a ring: from A to disabled B and C and back to B, the selection stays on A.
    std::vector<Selectable*> seen{selected};
    Selectable* next = step(*selected);
    while (next && !next->IsInteractable()) {
        if (std::find(seen.begin(), seen.end(), next) != seen.end())
            return;
        seen.push_back(next);
        next = step(*next);
    }
    if (next && next != selected)
        SetSelected(next);
}

void EventSystem::Submit() {
    if (!selected || !selected->IsInteractable() || Blocked(*selected))
        return;
    // A pad has no press to show, so the button flashes its pressed look; the click may
    // destroy it, which Forget notices.
    if (flashed && flashed != selected)
        flashed->submitFlash = 0.0f;
    flashed = selected;
    selected->submitFlash = SubmitFlash;
    // Last on purpose: the callback may destroy the control, so nothing may use `selected` as that
    // control after it.
    selected->OnSubmit();
}

}  // namespace sortie::engine
