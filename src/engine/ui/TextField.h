#pragma once
// A one-line box the player types into.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"

namespace sortie::engine {

class Text;

// While it is the selected widget the event system hands it the typed text and Backspace, and
// Enter (submit) ends the edit. It shows a caret while selected. Control characters are never
// taken, and no more than MaxLength characters (code points).
class TextField : public Selectable {
public:
    explicit TextField(std::string name = {});

    size_t MaxLength = 32;
    // Told after each change the player makes.
    std::function<void(const std::string& value)> OnChanged;
    // Told when the player submits the field (Enter, the pad's A).
    std::function<void()> OnSubmitted;

    // Sets the text without telling OnChanged.
    void SetValue(std::string value);
    const std::string& Value() const { return value; }
    // The text shown, with its font and colour.
    engine::Text& Label() { return *label; }

    // Appends typed text (UTF-8), as far as it goes.
    void Type(std::string_view utf8);
    // Removes the last character.
    void DeleteLast();

    void OnSubmit() override;
    void BeforeLayout() override;

private:
    void Changed();

    std::string value;
    engine::Text* label = nullptr;
};

}  // namespace sortie::engine
