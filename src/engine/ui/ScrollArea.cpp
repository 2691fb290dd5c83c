/*
 * Scrolls by moving one content child: its anchored position is the sole record of the scroll
 * offset. Wheel, drag and EnsureVisible read Offset, adjust it and pass it to SetOffset, which
 * clamps it to MaxOffset, so callers need no range checks of their own.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

namespace sortie::engine {

ScrollArea::ScrollArea(std::string name) : Widget(std::move(name)) {
    RaycastTarget = true;
    content = &AddChild<Widget>("Content");
    content->AnchorMin = {0.0f, 1.0f};
    content->AnchorMax = {0.0f, 1.0f};
    content->Pivot = {0.0f, 1.0f};
    content->AnchoredPosition = {};
}

Vec2 ScrollArea::Offset() const {
    // The content is pinned top-left with y up: scrolling right moves it to negative x, scrolling
    // down moves it to positive y.
    return {-content->AnchoredPosition.x, content->AnchoredPosition.y};
}

Vec2 ScrollArea::MaxOffset() const {
    WidgetTransform self = Transform();
    WidgetTransform c = content->ChildTransform(self);
    Vec2 view = self.Size;
    Vec2 extent{c.Size.x * content->Scale.x, c.Size.y * content->Scale.y};
    // A disabled axis, or content smaller than the view, gives 0, which makes SetOffset pin that
    // axis to the start.
    return {Horizontal ? std::max(extent.x - view.x, 0.0f) : 0.0f,
            Vertical ? std::max(extent.y - view.y, 0.0f) : 0.0f};
}

void ScrollArea::SetOffset(Vec2 offset) {
    Vec2 max = MaxOffset();
    float x = std::clamp(offset.x, 0.0f, max.x);
    float y = std::clamp(offset.y, 0.0f, max.y);
    content->AnchoredPosition = {-x, y};
}

void ScrollArea::OnWheel(float notches) {
    Vec2 o = Offset();
    // The wheel drives a single axis, and vertical wins when both are enabled.
    if (Vertical) {
        o.y -= notches * WheelStep;
    } else if (Horizontal) {
        o.x -= notches * WheelStep;
    }
    SetOffset(o);
}

void ScrollArea::OnDrag(Vec2 d) {
    Vec2 o = Offset();
    if (Horizontal)
        o.x -= d.x;
    if (Vertical)
        o.y += d.y;
    SetOffset(o);
}

void ScrollArea::EnsureVisible(const Widget& w) {
    if (!w.IsDescendantOf(*content))
        return;
    // In the area's own units, where the content's anchored position lives.
    WidgetTransform self = Transform();
    // The edges below are divided by this scale.
    if (self.Scale.x == 0.0f || self.Scale.y == 0.0f)
        return;
    RectF r = w.Rect();
    float left = (r.x - self.Offset.x) / self.Scale.x;
    float right = (r.x + r.w - self.Offset.x) / self.Scale.x;
    float bottom = (r.y - self.Offset.y) / self.Scale.y;
    float top = (r.y + r.h - self.Offset.y) / self.Scale.y;
    Vec2 o = Offset();
    if (Horizontal) {
        // Content moves left as the offset grows; the left edge wins when it cannot all fit.
        float shift = 0.0f;
        if (right > self.Size.x)
            shift = self.Size.x - right;
        if (left + shift < 0.0f)
            shift = -left;
        o.x -= shift;
    }
    if (Vertical) {
        // Content moves up as the offset grows; the top edge wins.
        float shift = 0.0f;
        if (bottom < 0.0f)
            shift = -bottom;
        // Runs second so that it overrides the bottom edge. In a view 100 high, an item from -30
        // to 90 first gets shift 30, which would put its top at 120; the shift becomes 10 and the
        // top lands on 100.
        if (top + shift > self.Size.y)
            shift = self.Size.y - top;
        o.y += shift;
    }
    SetOffset(o);
}

}  // namespace sortie::engine
