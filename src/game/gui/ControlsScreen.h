#pragma once
// The controls screen: every game action's two keys or mouse buttons and its pad buttons, with
// "press a key" capture, conflicts, resets and the rule that pausing keeps a binding.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"
#include "services/Preferences.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
class Selectable;
}  // namespace engine

class PreferencesStore;
class DoubleText;

// The screen works on the preferences store directly, so every change is saved at once. Menu
// navigation (arrows, Enter, Escape, the pad's stick, A and B) is not a game action, so no
// binding made here can stop the player from leaving the screen.
class ControlsScreen : public engine::Component, public Screen {
public:
    // Steps a capture waits for an input before it gives up (five seconds).
    static constexpr int kCaptureSteps = 1500;

    struct Row {
        DoubleText* Name = nullptr;
        std::array<engine::Button*, ControlBindings::kKeySlots> Keys{};
        std::array<DoubleText*, ControlBindings::kKeySlots> KeyTexts{};
        std::array<engine::Button*, ControlBindings::kPadSlots> Pads{};
        std::array<DoubleText*, ControlBindings::kPadSlots> PadTexts{};
        engine::Button* Reset = nullptr;
    };

    enum class Capturing { Nothing, Key, Pad };

    PreferencesStore* Preferences = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    std::array<Row, kGameActionCount> Rows{};
    engine::Button* ResetAllButton = nullptr;
    engine::Button* BackButton = nullptr;
    DoubleText* Message = nullptr;
    // Called when the player leaves the screen (back button, Escape, the pad's B).
    std::function<void()> Closed;

    void Show() override;
    void Hide() override;
    void Update() override;

    // The next key or mouse button (Key) or pad button (Pad) goes into the slot. While waiting,
    // Escape cancels; Backspace or Delete empties the slot.
    void BeginCapture(GameAction action, Capturing kind, int slot);
    void CancelCapture();
    Capturing CapturingKind() const { return capturing; }
    GameAction CaptureAction() const { return captureAction; }

    void BindKey(GameAction action, int slot, KeyInput input);
    void BindPad(GameAction action, int slot, engine::PadButton button);
    void Clear(GameAction action, Capturing kind, int slot);
    void ResetAction(GameAction action);
    void ResetAll();
    void BackClicked();

    // What the last change said: a conflict, a refusal, or what is awaited.
    const std::string& LastMessage() const { return message; }
    // The label of an action's row ("Steer up").
    static std::string ActionLabel(GameAction action);
    // Shows the current bindings and message.
    void Refresh();

private:
    const ControlBindings& Bindings() const;
    bool Apply(const std::function<BindResult(ControlBindings&)>& change);
    void Say(std::string text);
    void SayRefusal(BindResult result);
    void EndCapture();

    Capturing capturing = Capturing::Nothing;
    GameAction captureAction = GameAction::Pause;
    int captureSlot = 0;
    int captureSteps = 0;
    bool swallowEscape = false;
    engine::Selectable* selectedBefore = nullptr;
    std::string message;
};

}  // namespace sortie
