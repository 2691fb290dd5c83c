/*
 * Pins down the built-in bitmap font by comparing its measured sizes, rendered pixels and raw
 * glyph rows with literal expectations. At size 9 a character takes a cell 6 wide and 9 high, and
 * other sizes are expected as scaled versions of that cell. Picture turns a rendered texture into
 * rows of text, so a test can compare it with a drawing in the source. Sizes from Measure and
 * Render are held to agree, except that empty text still gets a texture with some width.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace sortie::engine {
namespace {

// Rows from the top, '#' where the texture has ink.
std::vector<std::string> Picture(const Texture& tex) {
    std::vector<std::string> rows;
    // Row 0 of a texture is the bottom one, so y counts down to put the top of the text in
    // rows[0]. Alpha is the highest byte of a packed pixel, and ink means non-zero alpha whatever
    // the colour.
    for (int y = tex.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < tex.Width(); ++x) row += (tex.GetPixel32(x, y) >> 24) != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(BitmapFontTest, MeasuresLinesOfCharacters) {
    struct Case {
        const char* Text;
        int Size;
        Vec2 Expected;
    };
    // Width is the longest line times the advance, height the number of lines times the size. In
    // the "ab\ncdef\n" case the longest line gives 4 × 6 = 24, and the trailing newline opens a
    // third line, so 3 × 9 = 27. At size 1 the advance is round(6 / 9) = 1, so two characters are
    // 2 wide.
    const Case cases[] = {
        {"", 9, {0, 9}},
        {"A", 9, {6, 9}},
        {"Hello", 18, {60, 18}},
        {"ab\ncdef\n", 9, {24, 27}},
        {"line\r\nnext", 9, {24, 18}},
        {"caf\xc3\xa9", 9, {24, 9}},    // two bytes, one character
        {"\xe2\x82\xac!", 9, {12, 9}},  // three bytes, one character
        {"\xff\xc3", 9, {12, 9}},       // two bad bytes, two '?'
        {"\xe0\x80\x8a", 9, {18, 9}},   // an overlong newline is not a newline
        {"x", 12, {8, 12}},             // advance round(12 × 6 / 9)
        {"xy", 0, {2, 1}},              // sizes below 1 clamp to 1
        {"x", 1 << 30, {683, 1024}},    // and huge ones to the maximum
    };
    BitmapFontRasterizer font;
    for (const Case& c : cases) {
        EXPECT_EQ(font.Measure(c.Text, c.Size), c.Expected) << '"' << c.Text << "\" at " << c.Size;
    }
}

TEST(BitmapFontTest, RendersGlyphsUprightInTheColour) {
    BitmapFontRasterizer font;
    const Color ink = Color::FromBytes(200, 100, 50, 255);
    auto tex = font.Render("A_", 9, ink);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 12);
    EXPECT_EQ(tex->Height(), 9);
    // The underscore starts at column 6, one advance after the 'A', and shares its lowest row.
    const std::vector<std::string> want = {
        ".###........",  //
        "#...#.......",  //
        "#...#.......",  //
        "#####.......",  //
        "#...#.......",  //
        "#...#.......",  //
        "#...#.#####.",  //
        "............",  // descender row
        "............",  // line gap
    };
    EXPECT_EQ(Picture(*tex), want);
    // A pixel is either fully clear or exactly the ink, so edges are never blended.
    for (uint32_t p : tex->Pixels()) EXPECT_TRUE(p == 0u || p == ink.ToRGBA8());
}

TEST(BitmapFontTest, ScalesByNearestSampling) {
    BitmapFontRasterizer font;
    auto small = font.Render("g?", 9, Color::White());
    auto big = font.Render("g?", 27, Color::White());
    ASSERT_EQ(big->Width(), small->Width() * 3);
    ASSERT_EQ(big->Height(), small->Height() * 3);
    // 27 is three times 9, so a small pixel becomes a 3 × 3 block: big pixel (7, 4) must equal
    // small pixel (2, 1).
    for (int y = 0; y < big->Height(); ++y) {
        for (int x = 0; x < big->Width(); ++x) {
            ASSERT_EQ(big->GetPixel32(x, y), small->GetPixel32(x / 3, y / 3)) << x << "," << y;
        }
    }
    // A size between multiples still draws every glyph with ink, inside its box.
    const Vec2 size = font.Measure("Sortie 42", 13);
    auto odd = font.Render("Sortie 42", 13, Color::White());
    EXPECT_EQ(odd->Width(), static_cast<int>(size.x));
    EXPECT_EQ(odd->Height(), static_cast<int>(size.y));
    // At size 13 the advance is round(13 × 6 / 9) = 9, so character i owns columns 9i to 9i + 8.
    for (int i = 0; i < 9; ++i) {
        if (i == 6)
            continue;  // the space
        int inkPixels = 0;
        for (int y = 0; y < odd->Height(); ++y) {
            for (int x = i * BitmapFontRasterizer::Advance(13);
                 x < (i + 1) * BitmapFontRasterizer::Advance(13); ++x) {
                inkPixels += odd->GetPixel32(x, y) != 0u;
            }
        }
        EXPECT_GT(inkPixels, 0) << "character " << i;
    }
}

TEST(BitmapFontTest, EveryPrintableGlyphIsDistinctAndOthersShowAsQuestionMarks) {
    std::set<std::vector<uint8_t>> seen;
    // Starts at 33 because the space, 32, has no ink and would fail the check below.
    for (char32_t c = 33; c <= 126; ++c) {
        const uint8_t* g = BitmapFontRasterizer::Glyph(c);
        // A glyph is eight bytes, one per row, with its pixels in the low five bits.
        std::vector<uint8_t> bits(g, g + 8);
        bool anyInk = false;
        for (uint8_t row : bits) {
            EXPECT_EQ(row & ~0x1Fu, 0u) << "glyph " << static_cast<int>(c) << " is wider than 5";
            anyInk = anyInk || row != 0;
        }
        EXPECT_TRUE(anyInk) << "glyph " << static_cast<int>(c);
        EXPECT_TRUE(seen.insert(bits).second) << "glyph " << static_cast<int>(c) << " repeats another";
    }
    const uint8_t* question = BitmapFontRasterizer::Glyph(U'?');
    for (char32_t c : {char32_t{0}, char32_t{7}, char32_t{127}, char32_t{0xe9}, char32_t{0x20ac}}) {
        EXPECT_EQ(std::memcmp(BitmapFontRasterizer::Glyph(c), question, 8), 0) << static_cast<int>(c);
    }

    // The two UTF-8 bytes form one character the font lacks, so a single '?' is drawn, not two.
    BitmapFontRasterizer font;
    EXPECT_EQ(Picture(*font.Render("\xc3\xa9", 9, Color::White())),
              Picture(*font.Render("?", 9, Color::White())));
    // Nothing to draw still gives a texture, transparent.
    for (const char* blank : {"", " ", "\n"}) {
        auto tex = font.Render(blank, 9, Color::White());
        ASSERT_NE(tex, nullptr);
        // Measure gives "" a width of 0, but the texture keeps at least one column.
        EXPECT_GE(tex->Width(), 1);
        for (uint32_t p : tex->Pixels()) EXPECT_EQ(p, 0u) << '"' << blank << '"';
    }
}

TEST(BitmapFontTest, LinesStackFromTheTop) {
    BitmapFontRasterizer font;
    auto tex = font.Render("-\n.", 9, Color::White());
    ASSERT_EQ(tex->Height(), 18);
    const auto rows = Picture(*tex);
    // A line is 9 rows high, so row r of the second line is rows[9 + r]. The last check reads the
    // dash's row again on the second line, where the full stop leaves it empty.
    EXPECT_EQ(rows[3], "#####.");      // '-' on the first line
    EXPECT_EQ(rows[9 + 5], ".##...");  // '.' on the second
    EXPECT_EQ(rows[9 + 3], "......");
}

}  // namespace
}  // namespace sortie::engine
