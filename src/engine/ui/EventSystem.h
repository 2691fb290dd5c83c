#pragma once
// Routes pointer, touch and pad input to the widgets of one or more canvases.

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/ui/Selectable.h"

namespace sortie::engine {

class Canvas;
class ScrollArea;
class Widget;

// Pointers (the mouse and every finger) hit the topmost raycast target; a press on a selectable
// followed by a release over the same one is a click. Dragging a scroll area's content past
// DragThreshold scrolls it and cancels the click. The selected widget follows the "Horizontal"
// and "Vertical" axes (with key-repeat) to its neighbours, skipping those that are not
// interactable, and "Submit" clicks it. The mouse is ignored while fingers are down, since the
// platform mirrors touches as mouse events. A selected text field takes the keyboard (typed text
// and its editing keys, Input::WantTextInput says so to the platform): only the up and down
// arrows and the pad move the selection out of it. While a modal widget is shown (Widget::Modal,
// the topmost one counts) nothing outside it takes a press, a click, a scroll or the selection.
class EventSystem {
public:
    static constexpr int64_t kMousePointer = INT64_MIN;

    explicit EventSystem(Input& input);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    float NavigateThreshold = 0.5f;
    float RepeatDelay = 0.5f;     // seconds before a held direction repeats
    float RepeatInterval = 0.1f;  // seconds between repeats
    float DragThreshold = 10.0f;  // canvas units
    float SubmitFlash = 0.12f;    // seconds a submitted button looks pressed
    bool SelectOnPress = true;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    Selectable* Selected() const { return selected; }
    // nullptr clears. Scrolls the enclosing scroll areas to show the new selection.
    void SetSelected(Selectable* s);

    // Once per step, after the input has been latched.
    void Update(float dt = 1.0f / 300.0f);

    // Moves the selection one neighbour in that direction (skipping ones not interactable).
    void Navigate(NavDirection dir);
    // Clicks the selected widget.
    void Submit();

    // The topmost raycast target under a screen point across the canvases, or nullptr.
    Widget* WidgetUnder(Vec2 screenPx) const;
    // Over a control, or anywhere while a modal dialog is open (it takes the whole pointer).
    bool IsPointerOverUi(Vec2 screenPx) const {
        return OpenModal() != nullptr || WidgetUnder(screenPx) != nullptr;
    }

    // The topmost shown modal widget: of the highest canvas that has one, the last in drawing
    // order. nullptr when none is open.
    Widget* OpenModal() const;
    // A modal widget is open and `w` lies outside it, so `w` must not act on input now.
    bool Blocked(const Widget& w) const;
    // The first shown, interactable selectable under `root` that pad navigation can reach, in
    // drawing order; nullptr when there is none.
    static Selectable* FirstSelectable(Widget& root);

private:
    struct Pointer {
        int64_t Id = 0;
        Selectable* Pressed = nullptr;
        ScrollArea* Area = nullptr;
        Canvas* On = nullptr;
        Vec2 PressPos;
        Vec2 Last;
        bool Dragging = false;
    };

    void Press(int64_t id, Vec2 px);
    void Move(int64_t id, Vec2 px);
    void Release(int64_t id, Vec2 px, bool click);
    Pointer* FindPointer(int64_t id);
    void Forget(Widget& w);
    std::vector<Canvas*> TopFirst() const;
    Widget* WidgetUnder(Vec2 screenPx, Canvas** on) const;
    void UpdateNavigation(float dt);
    // A navigation axis from two keys and the pad only (no letters), for a text field.
    float FieldAxis(Key positive, Key negative, PadAxis stick, bool invert, PadButton padPositive,
                    PadButton padNegative) const;
    // A selection outside the open modal moves to the modal's first control.
    void KeepSelectionInModal();

    Input& input;
    std::vector<Canvas*> canvases;
    std::vector<Pointer> pointers;
    Selectable* selected = nullptr;
    Selectable* flashed = nullptr;  // showing the pressed look of a submit
    int heldDirection = -1;  // NavDirection, -1 = none
    float repeatTimer = 0.0f;
};

}  // namespace sortie::engine
