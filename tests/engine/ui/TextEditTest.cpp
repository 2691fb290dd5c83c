/*
 * Runs TextEdit through short edit sequences and compares the text and the caret in a single
 * string, so a wrong caret fails a case even when the text is right. The first test is a table
 * whose rows hold a start value, a list of steps and the expected picture. The second follows one
 * edit with a limit of five, where each check depends on the state left by the calls before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TextEdit.h"

namespace sortie::engine {
namespace {

// The text with the caret drawn as '|', so a case reads as it would look.
std::string Shown(const TextEdit& e) {
    std::string s = e.Value();
    // Caret() has to be a byte offset no greater than the value's size: insert counts bytes and
    // throws std::out_of_range past the end.
    s.insert(e.Caret(), "|");
    return s;
}

// Each row starts from "|" after SetValue(start) (caret at the end) and runs its steps in order.
TEST(TextEditTest, EditingKeysWorkAtTheCaret) {
    struct Case {
        const char* Name;
        std::string Start;
        std::vector<std::function<void(TextEdit&)>> Steps;
        std::string Expected;
    };
    // The inner lambda copies s because the step runs long after this call's parameter is gone.
    const auto type = [](std::string s) { return [s](TextEdit& e) { e.Insert(s); }; };
    const auto left = [](TextEdit& e) { e.Left(); };
    const auto right = [](TextEdit& e) { e.Right(); };
    const auto home = [](TextEdit& e) { e.Home(); };
    const auto end = [](TextEdit& e) { e.End(); };
    const auto back = [](TextEdit& e) { e.Backspace(); };
    const auto del = [](TextEdit& e) { e.Delete(); };
    // Literals are split where a hex escape meets a letter that is also a hex digit: "\x80b" would
    // be read as one escape. The broken row mixes a stray continuation byte, sequences cut short
    // by a letter, a surrogate, an overlong form and a lead byte beyond Unicode's range.
    const Case cases[] = {
        {"typing appends", "", {type("/home"), type("/me")}, "/home/me|"},
        {"typing goes in at the caret", "/hme", {left, left, type("o")}, "/ho|me"},
        {"home and end", "abc", {home, type("/"), end, type("/")}, "/abc/|"},
        {"backspace takes the character before", "abc", {left, back}, "a|c"},
        {"delete takes the character after", "abc", {home, del}, "|bc"},
        {"backspace at the start and delete at the end do nothing", "ab", {del, home, back}, "|ab"},
        {"the caret stops at either end", "ab", {right, left, left, left, type("x")}, "x|ab"},
        {"a character of two bytes is one step", "M\xC3\xBCnchen", {home, right, right, back}, "M|nchen"},
        {"a character of three bytes is deleted whole",
         "a\xE2\x82\xAC"
         "b",
         {left, left, del},
         "a|b"},
        {"a character of four bytes is deleted whole", "\xF0\x9F\x9B\xA9", {back}, "|"},
        {"control characters are dropped",
         "",
         {type("a\tb\nc\x7F"
               "d\r")},
         "abcd|"},
        {"a C1 control character is dropped",
         "",
         {type("a\xC2\x85"
               "b")},
         "ab|"},
        {"broken UTF-8 is dropped, the rest kept",
         "",
         {type("a\x80"
               "b\xC3"
               "c\xE2\x82"
               "d\xED\xA0\x80"
               "e\xC0\xAF"
               "f\xF5\x80\x80\x80"
               "g")},
         "abcdefg|"},
        {"a cut sequence at the end is dropped", "", {type("ab\xE2\x82")}, "ab|"},
    };
    for (const Case& c : cases) {
        // A limit of 64 exceeds every row's text, so length never decides a result here.
        TextEdit edit(64);
        edit.SetValue(c.Start);
        for (const auto& step : c.Steps) step(edit);
        EXPECT_EQ(Shown(edit), c.Expected) << c.Name;
    }
}

TEST(TextEditTest, MaxLengthCountsCharactersAndStopsTypingAndPasting) {
    TextEdit edit(5);
    EXPECT_TRUE(edit.Insert("ab"));
    edit.Home();
    // A paste longer than the room keeps its start, at the caret.
    EXPECT_TRUE(edit.Insert("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"));
    // "ab" uses two of five places, so three of the four pasted characters fit; a partial insert
    // still returns true.
    EXPECT_EQ(Shown(edit), "\xC3\xA4\xC3\xB6\xC3\xBC|ab");
    // The value is eight bytes long here, so counting bytes would fail.
    EXPECT_EQ(TextEdit::CodePoints(edit.Value()), 5u);
    EXPECT_FALSE(edit.Insert("x")) << "full";
    EXPECT_TRUE(edit.Backspace());
    // Backspace freed one place, so only the x goes in.
    EXPECT_TRUE(edit.Insert("xyz"));
    EXPECT_EQ(Shown(edit), "\xC3\xA4\xC3\xB6x|ab");
    EXPECT_FALSE(edit.Insert("\n\t")) << "nothing to take";

    edit.SetValue("abcdefgh");
    EXPECT_EQ(Shown(edit), "abcde|") << "set values are cut to the length too";
}

}  // namespace
}  // namespace sortie::engine
