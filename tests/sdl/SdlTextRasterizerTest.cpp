/*
 * Checks text drawn with a TrueType font and with the built-in pixel font through the two calls
 * used for both, Measure for the size and Render for a texture. The tests hold the two calls to
 * the same dimensions, and look at alpha to tell where glyphs were drawn. A log callback collects
 * one line per missing glyph, which lets the later tests count what the font lacks. Several tests
 * need an installed interface font and stop at once if none is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace sortie::sdl {
namespace {

using engine::Color;

// What InkOf finds in a texture. RightColour stays true when there is no ink at all, so check
// Pixels as well.
struct Ink {
    size_t Pixels = 0;
    bool RightColour = true;
};

Ink InkOf(const engine::Texture& tex, Color color) {
    Ink ink;
    // The top byte is alpha. It is masked off because a partly covered edge pixel may have any
    // alpha but must still carry the exact text colour.
    uint32_t rgb = color.ToRGBA8() & 0x00ffffffu;
    for (uint32_t p : tex.Pixels()) {
        if ((p >> 24) == 0)
            continue;
        ++ink.Pixels;
        if ((p & 0x00ffffffu) != rgb)
            ink.RightColour = false;
    }
    return ink;
}

TEST(SdlTextRasterizerTest, TrueTypeTextFillsLinesOfThePixelSize) {
    ASSERT_TRUE(FindInterfaceFont().has_value()) << "fontconfig found no font";
    SdlTextRasterizer text;
    ASSERT_TRUE(text.UsesTrueType());
    struct Case {
        const char* utf8;
        int pixelSize;
        int lines;
    };
    const Color gold(1.0f, 0.8f, 0.2f);
    for (Case c : {Case{"Sortie", 32, 1}, Case{"Two\nlines", 20, 2}, Case{"Ünïcödé €", 24, 1}}) {
        engine::Vec2 size = text.Measure(c.utf8, c.pixelSize);
        auto tex = text.Render(c.utf8, c.pixelSize, gold);
        ASSERT_NE(tex, nullptr);
        // Each line is exactly pixelSize rows high, so "Two\nlines" at 20 must give 40 rows.
        EXPECT_EQ(tex->Height(), c.pixelSize * c.lines) << c.utf8;
        EXPECT_EQ(float(tex->Width()), size.x) << c.utf8;
        EXPECT_EQ(float(tex->Height()), size.y) << c.utf8;
        EXPECT_GT(tex->Width(), c.pixelSize) << c.utf8;
        Ink ink = InkOf(*tex, gold);
        EXPECT_GT(ink.Pixels, size_t(tex->Width())) << c.utf8;
        EXPECT_TRUE(ink.RightColour) << c.utf8;
    }
    // Longer text is wider; the same text twice as large is about twice as wide.
    EXPECT_GT(text.Measure("Sortie!!", 32).x, text.Measure("Sortie", 32).x);
    // Widths need not scale exactly between sizes, hence the tolerance of 6 pixels.
    EXPECT_NEAR(text.Measure("Sortie", 64).x, 2 * text.Measure("Sortie", 32).x, 6.0f);
}

TEST(SdlTextRasterizerTest, TwoLinesPutTheFirstOnTop) {
    SdlTextRasterizer text;
    // The trailing newline opens an empty second line, so the height is 2 * 30 = 60 and only one
    // half may hold ink.
    auto tex = text.Render("M\n", 30, Color::White());
    ASSERT_EQ(tex->Height(), 60);
    size_t top = 0;
    size_t bottom = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < tex->Width(); ++x) {
            // Texture row 0 is the bottom one, so rows 30 to 59 are the first line of text.
            if ((tex->GetPixel32(x, y) >> 24) == 0)
                continue;
            (y >= 30 ? top : bottom) += 1;
        }
    }
    EXPECT_GT(top, size_t(0));
    EXPECT_EQ(bottom, size_t(0));
}

TEST(SdlTextRasterizerTest, EmptyTextStillGivesATexture) {
    SdlTextRasterizer text;
    auto tex = text.Render("", 16, Color::White());
    ASSERT_NE(tex, nullptr);
    EXPECT_GE(tex->Width(), 1);
    EXPECT_GE(tex->Height(), 1);
    // Only the measured width is zero; the texture keeps at least one pixel each way.
    EXPECT_EQ(text.Measure("", 16).x, 0.0f);
}

TEST(SdlTextRasterizerTest, MissingFontFallsBackToThePixelFont) {
    SdlTextRasterizer text(std::filesystem::path("/no/such/font.ttf"));
    EXPECT_FALSE(text.UsesTrueType());
    engine::BitmapFontRasterizer pixel;
    auto tex = text.Render("Hi 42", 18, Color(0, 1, 0));
    auto expected = pixel.Render("Hi 42", 18, Color(0, 1, 0));
    ASSERT_EQ(tex->Width(), expected->Width());
    ASSERT_EQ(tex->Height(), expected->Height());
    EXPECT_EQ(tex->Pixels(), expected->Pixels());
    EXPECT_EQ(text.Measure("Hi 42", 18), pixel.Measure("Hi 42", 18));
}

// CJK ideographs are outside the interface font: the pixel font draws them (as '?') in their place,
// between the font's own glyphs, and each is logged the first time only.
TEST(SdlTextRasterizerTest, AMissingGlyphIsDrawnByThePixelFontAndLoggedOnce) {
    SdlTextRasterizer text;
    ASSERT_TRUE(text.UsesTrueType());
    std::vector<std::string> logged;
    text.SetLog([&logged](const std::string& line) { logged.push_back(line); });
    engine::BitmapFontRasterizer pixel;
    const Color ink(0.2f, 0.9f, 0.4f);
    const std::string missing = "\u4e2d\u6587";
    const std::string mixed = "Ab" + missing + "c";
    const int size = 27;

    const float lead = text.Measure("Ab", size).x;
    // The width is the plain sum of the three runs, compared exactly, so switching fonts may add
    // no gap or rounding.
    EXPECT_EQ(text.Measure(mixed, size).x, lead + pixel.Measure(missing, size).x + text.Measure("c", size).x);
    auto tex = text.Render(mixed, size, ink);
    text.Render(mixed, size, ink);
    ASSERT_EQ(float(tex->Width()), text.Measure(mixed, size).x);
    auto glyphs = pixel.Render(missing, size, ink);
    // Must hold before the loop below, which reads the same rows from both textures.
    ASSERT_EQ(glyphs->Height(), tex->Height());
    size_t differing = 0;
    for (int y = 0; y < glyphs->Height(); ++y)
        for (int x = 0; x < glyphs->Width(); ++x)
            differing += tex->GetPixel32(int(lead) + x, y) != glyphs->GetPixel32(x, y) ? 1 : 0;
    EXPECT_EQ(differing, size_t(0)) << "the pixel font's glyphs stand where the missing ones go";
    EXPECT_GT(InkOf(*tex, ink).Pixels, InkOf(*glyphs, ink).Pixels) << "the font's own glyphs are drawn too";

    // Two lines in all, although the text was measured and rendered repeatedly: one for each
    // distinct character, in text order.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("no glyph for U+4E2D"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("no glyph for U+6587"), std::string::npos) << logged[1];

    // Past a few different ones a single line says more are missing.
    std::string many;
    // Builds three-byte UTF-8 by hand: 0x4e00 becomes E4 B8 80.
    for (char32_t c = 0x4e00; c < 0x4e00 + 3 * SdlTextRasterizer::kMaxLoggedGlyphs; ++c)
        many += std::string{char(0xe0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3f)), char(0x80 | (c & 0x3f))};
    text.Measure(many, size);
    text.Measure(many, size);
    // The two glyphs logged earlier count towards the limit; the extra one is the closing line,
    // and the second Measure adds nothing.
    ASSERT_EQ(logged.size(), SdlTextRasterizer::kMaxLoggedGlyphs + 1);
    EXPECT_NE(logged.back().find("not logged"), std::string::npos) << logged.back();
}

// Every text of every language the game ships is drawn by the interface font alone.
TEST(SdlTextRasterizerTest, TheInterfaceFontHasEveryGlyphOfEveryTable) {
    SdlTextRasterizer text;
    ASSERT_TRUE(text.UsesTrueType());
    EXPECT_NE(text.FontPath().filename().string().find("DejaVu"), std::string::npos) << text.FontPath();
    std::vector<std::string> logged;
    text.SetLog([&logged](const std::string& line) { logged.push_back(line); });
    const std::filesystem::path strings = std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings";
    size_t tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strings)) {
        if (entry.path().extension() != ".txt")
            continue;
        ++tables;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            // Splits at the first '=', so a value may contain further ones.
            const size_t eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos)
                continue;
            const size_t before = logged.size();
            // Measuring is enough to report a missing glyph, so nothing is rendered here.
            text.Measure(line.substr(eq + 1), 36);
            EXPECT_EQ(logged.size(), before) << entry.path().filename() << ": " << line;
        }
    }
    // Keeps the loop from passing on an empty folder; the count must change whenever a table is
    // added or removed.
    EXPECT_EQ(tables, 8u);
}

}  // namespace
}  // namespace sortie::sdl
