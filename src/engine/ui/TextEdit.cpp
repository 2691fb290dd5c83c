/*
 * Filters and edits UTF-8 text around a byte-offset caret. New text passes through Insert, which
 * takes whole well-formed characters that are not controls, until the length limit is reached.
 * Since value then holds only complete sequences, deleting and moving find character boundaries
 * just by skipping continuation bytes.
 */
#include "engine/ui/TextEdit.h"

#include <cstdint>

namespace sortie::engine {

namespace {

bool Continuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is broken (a stray
// continuation byte, an overlong or cut sequence, a surrogate, past U+10FFFF).
size_t SequenceLength(std::string_view s, size_t at) {
    const auto lead = static_cast<uint8_t>(s[at]);
    size_t n = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // Only the second byte has a narrowed range. ED A0 80 would be the surrogate U+D800: its
        // A0 is above the 9F allowed after ED, so the result is 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + n > s.size())
        return 0;
    const auto second = static_cast<uint8_t>(s[at + 1]);
    if (second < low || second > high)
        return 0;
    for (size_t i = 2; i < n; ++i) {
        if (!Continuation(static_cast<uint8_t>(s[at + i])))
            return 0;
    }
    return n;
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F).
bool ControlCharacter(std::string_view s, size_t at, size_t n) {
    const auto lead = static_cast<uint8_t>(s[at]);
    if (n == 1)
        return lead < 0x20 || lead == 0x7F;
    // C2 85 is U+0085, a control; C2 A0 is the first character past that range.
    return n == 2 && lead == 0xC2 && static_cast<uint8_t>(s[at + 1]) < 0xA0;
}

}  // namespace

size_t TextEdit::CodePoints(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) count += Continuation(static_cast<uint8_t>(c)) ? 0 : 1;
    return count;
}

void TextEdit::SetValue(std::string_view text) {
    value.clear();
    caret = 0;
    // Insert reads the text after value is cleared, so the view must not point into value.
    Insert(text);
}

bool TextEdit::Insert(std::string_view utf8) {
    std::string taken;
    // Counted in code points, not bytes. A limit below the present length gives 0 rather than
    // wrapping round, and the text stays as it is.
    size_t room = MaxLength > CodePoints(value) ? MaxLength - CodePoints(value) : 0;
    for (size_t at = 0; at < utf8.size() && room > 0;) {
        const size_t n = SequenceLength(utf8, at);
        if (n == 0) {
            // Skips one byte only, so reading picks up again at the next good character: C3 41
            // loses the C3 and keeps the A.
            ++at;
            continue;
        }
        if (!ControlCharacter(utf8, at, n)) {
            taken.append(utf8.substr(at, n));
            --room;
        }
        at += n;
    }
    if (taken.empty())
        return false;
    value.insert(caret, taken);
    caret += taken.size();
    return true;
}

bool TextEdit::Backspace() {
    if (caret == 0)
        return false;
    const size_t end = caret;
    // Left finds the start of the character, which leaves the caret where the erased bytes began.
    Left();
    value.erase(caret, end - caret);
    return true;
}

bool TextEdit::Delete() {
    if (caret == value.size())
        return false;
    size_t end = caret + 1;
    while (end < value.size() && Continuation(static_cast<uint8_t>(value[end]))) ++end;
    value.erase(caret, end - caret);
    return true;
}

void TextEdit::Left() {
    while (caret > 0) {
        --caret;
        if (!Continuation(static_cast<uint8_t>(value[caret])))
            break;
    }
}

void TextEdit::Right() {
    if (caret == value.size())
        return;
    ++caret;
    while (caret < value.size() && Continuation(static_cast<uint8_t>(value[caret]))) ++caret;
}

}  // namespace sortie::engine
