#pragma once
// The text of a one-line field and where its caret stands.

#include <cstddef>
#include <string>
#include <string_view>

namespace sortie::engine {

// Edited as a player expects: typing and pasting go in at the caret, Backspace and Delete take
// the character before or after it, and the caret moves a character at a time or to either end.
// Characters are code points of UTF-8; the caret is a byte offset that always lies between two
// of them. Control characters and broken UTF-8 are never taken, nor more than MaxLength code
// points.
class TextEdit {
public:
    explicit TextEdit(size_t maxLength = 32) : MaxLength(maxLength) {}

    size_t MaxLength;

    const std::string& Value() const { return value; }
    size_t Caret() const { return caret; }
    // The text before the caret.
    std::string_view BeforeCaret() const { return std::string_view(value).substr(0, caret); }

    // Replaces the text (filtered as typing would be) and puts the caret at its end.
    void SetValue(std::string_view text);
    // Inserts at the caret as far as MaxLength allows; true when the text changed.
    bool Insert(std::string_view utf8);
    // Removes the character before the caret; true when there was one.
    bool Backspace();
    // Removes the character after the caret; true when there was one.
    bool Delete();
    void Left();
    void Right();
    void Home() { caret = 0; }
    void End() { caret = value.size(); }

    // The number of code points of valid UTF-8 text.
    static size_t CodePoints(std::string_view utf8);

private:
    std::string value;
    size_t caret = 0;
};

}  // namespace sortie::engine
