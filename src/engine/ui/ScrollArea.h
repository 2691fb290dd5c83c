#pragma once
// A clipped window onto a larger content widget, scrolled by wheel, drag or selection.

#include "engine/ui/Widget.h"

namespace sortie::engine {

// Content hangs from the area's top-left corner; its Size is the scrollable extent. Offset is how
// far the content has been scrolled: x rightward, y downward, each within [0, MaxOffset()].
class ScrollArea : public Widget {
public:
    explicit ScrollArea(std::string name = {});

    bool Horizontal = false;
    bool Vertical = true;
    // Canvas units per wheel notch.
    float WheelStep = 80.0f;

    Widget& Content() { return *content; }
    const Widget& Content() const { return *content; }

    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Vec2 MaxOffset() const;
    // Positive notches (away from the player) scroll toward the top (or the left).
    void OnWheel(float notches);
    // The content follows a pointer that moved by `canvasDelta` (canvas units, y up).
    void OnDrag(Vec2 canvasDelta);
    // Scrolls the least needed to show a descendant of the content whole (or its top-left part
    // when it is larger than the area).
    void EnsureVisible(const Widget& descendant);

    void BeforeLayout() override { SetOffset(Offset()); }
    bool ClipsChildren() const override { return true; }

private:
    Widget* content;
};

}  // namespace sortie::engine
