#pragma once
// Base of the widgets the player can select and press: looks by state and pad navigation.

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace sortie::engine {

class EventSystem;

enum class NavDirection { Up, Down, Left, Right };
// Explicit: only the neighbours set. Automatic: those set, else the nearest by position in that
// direction. None: no pad navigation away from it.
enum class NavigationMode { None, Explicit, Automatic };
enum class SelectionState { Normal, Selected, Pressed, Disabled };

// The look is Tint times the state's colour, and the state's sprite where one is given.
class Selectable : public Image {
public:
    explicit Selectable(std::string name = {});
    ~Selectable() override;

    bool Interactable = true;
    Color NormalColor = Color::White();
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    // Opaque: a disabled control over the world must not let the world show through it.
    Color DisabledColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::optional<Sprite> SelectedSprite;
    std::optional<Sprite> PressedSprite;
    std::optional<Sprite> DisabledSprite;
    // Disabled, the sprite takes this colour instead of Tint (grey whatever the button's colour).
    std::optional<Color> DisabledTint;
    // Disabled, the children (the label) fade by this.
    float DisabledContentAlpha = 1.0f;
    // Pressed, the widget and its children are drawn this far away (canvas units).
    Vec2 PressedOffset;
    // Selected, this frame is drawn FocusMargin beyond the rectangle (nine-sliced by FocusSlice),
    // under the widget, in FocusColor: the pad's selection at a glance. Without one, a selectable
    // the pad can reach takes its canvas skin's glow.
    std::optional<Sprite> FocusSprite;
    float FocusSlice = 0.0f;
    float FocusMargin = 0.0f;
    Color FocusColor = Color::White();

    NavigationMode Navigation = NavigationMode::Explicit;
    // Cleared automatically when the neighbour is destroyed.
    Selectable* Up = nullptr;
    Selectable* Down = nullptr;
    Selectable* Left = nullptr;
    Selectable* Right = nullptr;

    // Interactable and shown.
    bool IsInteractable() const { return Interactable && ActiveInHierarchy(); }
    SelectionState State() const;
    // The state it is drawn in: also pressed for a moment after the pad's submit clicked it.
    SelectionState LookState() const;
    bool IsSelected() const { return selected; }
    bool IsPressed() const { return pressed; }

    // The neighbour pad navigation goes to (maybe not interactable), or nullptr.
    Selectable* Neighbour(NavDirection dir) const;
    // The interactable selectable of the same canvas that lies best in that direction; with
    // `within`, only one inside that widget.
    Selectable* FindByPosition(NavDirection dir, const Widget* within = nullptr) const;

    // Submit from the pad or keyboard while selected; a completed click of a pointer.
    virtual void OnSubmit() {}
    virtual void OnPointerClick() {}

    // The glow this selectable shows when selected: its own, else (when the pad can reach it) its
    // canvas skin's; nullptr for none.
    struct Focus {
        const Sprite* Frame = nullptr;
        float Slice = 0.0f;
        float Margin = 0.0f;
        Color Tint;
    };
    Focus FocusLook() const;
    // The focus frame shows: selected (also while pressed) and interactable.
    bool ShowsFocus() const;
    void Draw(const UiDrawContext& ctx, const WidgetTransform& where) const override;
    Vec2 VisualOffset() const override;
    float ChildrenAlpha() const override;

protected:
    const Sprite* CurrentSprite() const override;
    Color CurrentColor() const override;

private:
    friend class EventSystem;
    bool selected = false;
    bool pressed = false;
    float submitFlash = 0.0f;  // seconds of the pressed look left after a submit
};

}  // namespace sortie::engine
