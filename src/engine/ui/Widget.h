#pragma once
// A rectangle of the interface laid out against its parent by anchors, pivot, position and size.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"

namespace sortie::engine {

class Canvas;
class DrawList;

// Where a widget's local space lands on the canvas: canvas = Offset + local * Scale.
struct WidgetTransform {
    Vec2 Offset;
    Vec2 Scale{1.0f, 1.0f};
    Vec2 Size;  // the widget's own (unscaled) size

    RectF Rect() const { return {Offset.x, Offset.y, Size.x * Scale.x, Size.y * Scale.y}; }
};

// What a widget needs to put its quads on the screen.
struct UiDrawContext {
    DrawList* List = nullptr;
    const Canvas* Owner = nullptr;
    float PixelsPerUnit = 1.0f;
    Vec2 OriginPx;              // screen position of the canvas origin (its bottom-left)
    std::optional<RectF> Clip;  // screen pixels
    float Alpha = 1.0f;         // product of the widgets' Alpha down to this one
    int Order = 0;

    // A canvas rectangle (x, y = bottom-left, y up) as a screen rectangle (x, y = top-left).
    RectF ToScreen(RectF canvasRect) const;
};

// Canvas units are design pixels of the 1920 x 1080 canvas, origin at the canvas' bottom-left,
// y up. Anchors and pivot are fractions of the parent's / own rectangle, (0, 0) = bottom-left.
// AnchoredPosition is the pivot's offset from the anchor point (the anchors lerped by the pivot);
// Size is added to the anchors' span, so with equal anchors it is the plain size. Scale turns
// the widget and its children about the pivot.
class Widget {
public:
    explicit Widget(std::string name = {});
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    std::string Name;
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition;
    Vec2 Size{100.0f, 100.0f};
    Vec2 Scale{1.0f, 1.0f};
    // Multiplies the opacity of this widget and everything under it.
    float Alpha = 1.0f;
    // Siblings draw in increasing Order, equal ones in the order they were added; later is on top.
    int Order = 0;
    // Takes pointer hits (and blocks what is under it).
    bool RaycastTarget = false;
    // A dialog: while it is shown it takes every input of its canvas' event system. Pointer
    // presses outside it do nothing, the pad's selection stays inside it, and the screens under it
    // ask EventSystem::Blocked before they act on a key.
    bool Modal = false;

    void SetAnchors(Vec2 min, Vec2 max) {
        AnchorMin = min;
        AnchorMax = max;
    }
    // Fill the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    bool ActiveSelf() const { return active; }
    void SetActive(bool value) { active = value; }
    bool ActiveInHierarchy() const;

    Widget* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children; }
    template <class T, class... A>
    T& AddChild(A&&... args);
    // Destroys a direct child and its subtree; false when it is not a child of this widget.
    bool RemoveChild(Widget& child);
    void ClearChildren();
    // A direct child with this name, then an "a/b" path, then the first match depth-first.
    Widget* FindChild(std::string_view name) const;
    template <class T>
    T* FindChild(std::string_view name) const {
        return dynamic_cast<T*>(FindChild(name));
    }
    bool IsDescendantOf(const Widget& ancestor) const;

    // The canvas this widget belongs to (through its root), or nullptr while detached.
    Canvas* GetCanvas() const;

    // Where this widget is now, from the current values up the chain.
    WidgetTransform Transform() const;
    // Canvas units.
    RectF Rect() const { return Transform().Rect(); }
    // Screen pixels (origin top-left, y down) for the canvas' current screen size.
    RectF ScreenRect() const;

    // The transform of a child of a widget with transform `parent`.
    WidgetTransform ChildTransform(const WidgetTransform& parent) const;

    // Draws this widget only (children are drawn by the canvas).
    virtual void Draw(const UiDrawContext& ctx, const WidgetTransform& where) const;
    // Runs before this widget's children are laid out for drawing or hit testing.
    virtual void BeforeLayout() {}
    // Descendants are clipped to this widget's rectangle.
    virtual bool ClipsChildren() const { return false; }
    // Drawn this far (canvas units) from where it is laid out, with its children; hit tests and
    // navigation keep the laid-out place, so a pressed button that sinks stays under the pointer.
    virtual Vec2 VisualOffset() const { return {}; }
    // Multiplies the opacity of the children only (a disabled button fades its label).
    virtual float ChildrenAlpha() const { return 1.0f; }

private:
    friend class Canvas;
    void Adopt(std::unique_ptr<Widget> child);

    Widget* parent = nullptr;
    Canvas* canvas = nullptr;  // set on a canvas' root only
    bool active = true;
    // Last member: children go first when a widget is destroyed, while parent links still hold.
    std::vector<std::unique_ptr<Widget>> children;
};

template <class T, class... A>
T& Widget::AddChild(A&&... args) {
    static_assert(std::is_base_of_v<Widget, T>, "children derive from Widget");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    Adopt(std::move(owned));
    return ref;
}

}  // namespace sortie::engine
