#pragma once
// A horizontal slider over a whole-number range: dragged or clicked with a pointer, moved a step
// at a time with left and right on the keyboard or a pad while selected.

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace sortie::engine {

class EventSystem;
class Input;

// The widget itself is the track; "Fill" (the part up to the value) and "Handle" are its children.
// Left and right belong to the slider, so its navigation is explicit and only up and down lead
// on to neighbours. Track() is its per-step update: the game calls it after the interface's
// event system has seen the step's input.
class Slider : public Selectable {
public:
    explicit Slider(std::string name = {});

    int Min = 0;
    int Max = 100;
    int Step = 5;
    // Told of every change the player makes (not of SetValue).
    std::function<void(int value)> OnChanged;

    int Value() const { return value; }
    // Clamped to Min..Max and snapped to the nearest step; tells no one.
    void SetValue(int v);
    // Where the value lies, 0 at Min to 1 at Max.
    float Fraction() const;

    // Follows a pointer that pressed the track; while selected, left and right move a step, held
    // they repeat as the selection's own movement does (`events` gives its timing, may be null).
    void Track(const Input& input, const EventSystem* events, float dt = 1.0f / 300.0f);

    void OnPointerClick() override;

    Image& Fill() const { return *fill; }
    Image& Handle() const { return *handle; }

    // On its first layout on a canvas the slider takes the interface's look: a sunken rounded
    // track, a gold fill, a bevelled knob and the skin's selection glow. Flat colours set before
    // then give way to it; it keeps them while it hangs on no canvas.
    bool Skinned() const { return skinned; }
    void BeforeLayout() override;

private:
    int Snapped(int v) const;
    void Change(int v);
    void PlaceParts();
    // The value under a screen point, by its place along the track.
    int ValueAt(Vec2 screenPx) const;

    int value = 0;
    Image* fill = nullptr;
    Image* handle = nullptr;
    const Input* lastInput = nullptr;
    int heldDirection = 0;
    float repeatTimer = 0.0f;
    bool skinned = false;
};

}  // namespace sortie::engine
