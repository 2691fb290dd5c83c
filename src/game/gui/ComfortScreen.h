#pragma once
// The sound and comfort screen: music and effects volumes, screen shake, reduced flash, the
// enemy outline, pausing when the window loses focus and steering with the mouse's movement.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
class Selectable;
}  // namespace engine

class DoubleText;
class PreferencesStore;

// Every change goes straight into the preferences store (saved, and its listeners apply it to
// the mixer and the effects). The volumes move in steps of kVolumeStep.
class ComfortScreen : public engine::Component, public Screen {
public:
    static constexpr int kVolumeStep = 10;

    PreferencesStore* Preferences = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    DoubleText* MusicValue = nullptr;
    DoubleText* EffectsValue = nullptr;
    DoubleText* ShakeValue = nullptr;
    DoubleText* ReducedFlashValue = nullptr;
    DoubleText* OutlineValue = nullptr;
    DoubleText* FocusPauseValue = nullptr;
    DoubleText* MouseSteeringValue = nullptr;
    // The first button the pad selects, and back.
    engine::Selectable* FirstButton = nullptr;
    engine::Button* BackButton = nullptr;
    std::function<void()> Closed;

    void Show() override;
    void Update() override;

    void ChangeMusic(int delta);
    void ChangeEffects(int delta);
    // Off, reduced, full, off, ...
    void CycleShake();
    void ToggleReducedFlash();
    void ToggleOutline();
    void TogglePauseOnFocusLoss();
    void ToggleMouseSteering();
    void BackClicked();

    // "70 %".
    static std::string VolumeText(int percent);
    void Refresh();
};

}  // namespace sortie
