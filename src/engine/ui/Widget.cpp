/*
 * Keeps widgets in a tree of owned children and works out their rectangles from the root down.
 * Only the root knows its canvas, so lookups climb the parent links, and since no layout is stored
 * here, results follow the current field values. Those links must outlast a dying subtree, whose
 * widgets climb them to report their removal.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace sortie::engine {

RectF UiDrawContext::ToScreen(RectF r) const {
    // The y axis flips, so the rectangle's top edge becomes its y: with the origin at 1080 and one
    // pixel per unit, y = 100 and h = 50 give 930.
    return {OriginPx.x + r.x * PixelsPerUnit, OriginPx.y - (r.y + r.h) * PixelsPerUnit, r.w * PixelsPerUnit,
            r.h * PixelsPerUnit};
}

Widget::Widget(std::string name) : Name(std::move(name)) {}

Widget::~Widget() {
    // Whoever points at this widget (selection, a pressed pointer) must forget it.
    if (Canvas* c = GetCanvas())
        c->NotifyRemoved(*this);
}

void Widget::Stretch(float inset) {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    Pivot = {0.5f, 0.5f};
    AnchoredPosition = {};
    // Size adds to the anchors' span: an inset of 10 in a 400-wide parent leaves 380.
    Size = {-2.0f * inset, -2.0f * inset};
}

bool Widget::ActiveInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent) {
        if (!w->active)
            return false;
    }
    return true;
}

// AddChild constructs the child before this links it, so GetCanvas() is still null inside a
// widget's constructor.
void Widget::Adopt(std::unique_ptr<Widget> child) {
    child->parent = this;
    children.push_back(std::move(child));
}

bool Widget::RemoveChild(Widget& child) {
    auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children.end())
        return false;
    // Unlink only after the subtree is gone, so its widgets still find the canvas to report to.
    std::unique_ptr<Widget> doomed = std::move(*it);
    // The slot in `children` is null during this reset and `it` must stay valid, so nothing the
    // destructors call may alter this list.
    doomed.reset();
    children.erase(it);
    return true;
}

void Widget::ClearChildren() {
    while (!children.empty()) {
        children.back().reset();
        children.pop_back();
    }
}

Widget* Widget::FindChild(std::string_view name) const {
    for (const auto& c : children) {
        if (c->Name == name)
            return c.get();
    }
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = name.substr(0, slash);
        for (const auto& c : children) {
            if (c->Name == head) {
                // The rest of the path is a full search of its own, so "a/b" also finds a b deeper
                // under a. Siblings sharing the name are tried in turn.
                if (Widget* found = c->FindChild(name.substr(slash + 1)))
                    return found;
            }
        }
        return nullptr;
    }
    for (const auto& c : children) {
        if (Widget* found = c->FindChild(name))
            return found;
    }
    return nullptr;
}

bool Widget::IsDescendantOf(const Widget& ancestor) const {
    for (const Widget* w = parent; w; w = w->parent) {
        if (w == &ancestor)
            return true;
    }
    return false;
}

Canvas* Widget::GetCanvas() const {
    const Widget* w = this;
    while (w->parent) w = w->parent;
    return w->canvas;
}

WidgetTransform Widget::ChildTransform(const WidgetTransform& p) const {
    Vec2 aMin{AnchorMin.x * p.Size.x, AnchorMin.y * p.Size.y};
    Vec2 aMax{AnchorMax.x * p.Size.x, AnchorMax.y * p.Size.y};
    Vec2 span = aMax - aMin;
    Vec2 size{std::max(span.x + Size.x, 0.0f), std::max(span.y + Size.y, 0.0f)};
    Vec2 pivotPos{aMin.x + span.x * Pivot.x + AnchoredPosition.x,
                  aMin.y + span.y * Pivot.y + AnchoredPosition.y};
    // Scaling leaves the pivot in place: with the pivot at 210, width 100, pivot fraction 0.5 and
    // scale 2, the left edge is 210 - 100 = 110.
    Vec2 originLocal{pivotPos.x - size.x * Pivot.x * Scale.x, pivotPos.y - size.y * Pivot.y * Scale.y};
    WidgetTransform t;
    t.Size = size;
    t.Scale = {p.Scale.x * Scale.x, p.Scale.y * Scale.y};
    t.Offset = {p.Offset.x + originLocal.x * p.Scale.x, p.Offset.y + originLocal.y * p.Scale.y};
    return t;
}

WidgetTransform Widget::Transform() const {
    if (parent)
        return ChildTransform(parent->Transform());
    // A canvas' root takes its transform from the canvas; its own anchors, size and scale are not
    // read here.
    if (canvas)
        return canvas->RootTransform();
    // A detached tree: its top stands at its anchored position with its own size.
    WidgetTransform t;
    t.Size = {std::max(Size.x, 0.0f), std::max(Size.y, 0.0f)};
    t.Scale = Scale;
    t.Offset = {AnchoredPosition.x - t.Size.x * Pivot.x * Scale.x,
                AnchoredPosition.y - t.Size.y * Pivot.y * Scale.y};
    return t;
}

RectF Widget::ScreenRect() const {
    Canvas* c = GetCanvas();
    RectF r = Rect();
    // Without a canvas the rectangle comes back unconverted, y still up.
    return c ? c->CanvasToScreen(r) : r;
}

void Widget::Draw(const UiDrawContext&, const WidgetTransform&) const {}

}  // namespace sortie::engine
