#pragma once
// A one-line box the player types into.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEdit.h"

namespace sortie::engine {

class Image;
class Text;

// While it is the selected widget the event system hands it the step's keyboard (TakeInput), and
// Enter (submit) ends the edit. Selected, it shows a blinking caret and keeps the caret in view,
// scrolling a text longer than the box. Control characters are never taken, and no more than
// MaxLength characters (code points).
class TextField : public Selectable {
public:
    static constexpr float kPadding = 16.0f;
    // Held editing keys repeat like a desktop's: after a pause, then quickly.
    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatInterval = 0.035f;
    static constexpr float kBlinkPeriod = 1.0f;

    explicit TextField(std::string name = {});

    size_t MaxLength = 32;
    // Told after each change the player makes.
    std::function<void(const std::string& value)> OnChanged;
    // Told when the player submits the field (Enter, the pad's A).
    std::function<void()> OnSubmitted;

    // Sets the text, with the caret at its end, without telling OnChanged.
    void SetValue(std::string value);
    const std::string& Value() const { return edit.Value(); }
    // A byte offset into Value(), between two characters.
    size_t Caret() const { return edit.Caret(); }
    // The text shown, with its font and colour.
    engine::Text& Label() { return *label; }
    // The caret's bar, shown while selected.
    const engine::Image& CaretBar() const { return *caretBar; }

    // Inserts typed text (UTF-8) at the caret, as far as it goes.
    void Type(std::string_view utf8);
    // Removes the character before the caret (Backspace).
    void DeleteLast();
    // Removes the character after the caret (Delete).
    void DeleteNext();
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();

    // The step's typed text (pasting arrives as typing too) and editing keys: Backspace, Delete,
    // Left, Right, Home and End; the first four repeat while held.
    void TakeInput(const Input& input, float dt);

    void OnSubmit() override;
    void BeforeLayout() override;
    bool ClipsChildren() const override { return true; }

private:
    void Changed(bool changed);
    void Moved();
    // Runs the editing key's action; false for a key that is not one.
    bool Act(Key key);

    TextEdit edit;
    engine::Text* label = nullptr;
    engine::Image* caretBar = nullptr;
    Key heldKey = Key::Unknown;
    float repeatTimer = 0.0f;
    float blink = 0.0f;
    // Canvas units of text hidden left of the box.
    float scroll = 0.0f;
};

}  // namespace sortie::engine
