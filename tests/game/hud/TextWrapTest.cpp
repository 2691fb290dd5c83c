#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/hud/DoubleText.h"
#include "game/hud/TextWrap.h"

namespace sortie {
namespace {

// Ten units a character, so widths read as lengths.
float Measure(std::string_view line) {
    return 10.0f * static_cast<float>(line.size());
}

TEST(TextWrapTest, LinesBreakAtSpacesWithinTheWidth) {
    struct Case {
        const char* Text;
        float Width;
        const char* Lines;
    };
    const Case cases[] = {
        {"Fly to the end", 200.0f, "Fly to the end"},
        {"Fly to the end", 140.0f, "Fly to the end"},
        {"Fly to the end", 139.0f, "Fly to the\nend"},
        {"Fly to the end", 70.0f, "Fly to\nthe end"},
        // Breaks the text brought along are spaces: the text flows into the width it gets.
        {"Hold an arrow\nkey to turn", 110.0f, "Hold an\narrow key\nto turn"},
        // A word wider than the width keeps a line of its own.
        {"a Geschützstellung b", 60.0f, "a\nGeschützstellung\nb"},
        {"  spaced   out  ", 200.0f, "spaced out"},
        {"", 100.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string lines = WrapToWidth(c.Text, c.Width, Measure);
        EXPECT_EQ(lines, c.Lines);
        EXPECT_EQ(WrapToWidth(lines, c.Width, Measure), lines) << "wrapping again changes the lines";
    }
}

// On a canvas the label shows the wrapped lines in its box's width, by the canvas' own font;
// its text stays the one it was given.
TEST(TextWrapTest, ALabelOnACanvasShowsItsTextWrappedToItsBox) {
    engine::Canvas canvas;
    DoubleText label = DoubleText::Build(canvas.Root(), "Label", 36, 400, 200);
    label.Text = "Enemies left behind: fly back and finish them!";
    WrapToBox(label);
    EXPECT_EQ(label.Text, "Enemies left behind: fly back and finish them!");
    EXPECT_NE(label.Front->GetText().find('\n'), std::string::npos);
    EXPECT_EQ(label.Back->GetText(), label.Front->GetText());
    EXPECT_LE(label.Front->PreferredSize().x, 400.0f);
    // Off a canvas there is no font to measure with: the text shows as it is.
    engine::Widget loose;
    DoubleText detached = DoubleText::Build(loose, "Loose", 36, 100, 50);
    detached.Text = "one two three";
    WrapToBox(detached);
    EXPECT_EQ(detached.Front->GetText(), "one two three");
}

}  // namespace
}  // namespace sortie
