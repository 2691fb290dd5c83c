/*
 * Renders short texts and checks the size, colour and placement of their pixels, both with a
 * TrueType font found on the machine and with the built-in pixel font used when the font file is
 * missing. Measure and Render are compared with each other, since a layout made from one has to
 * fit the texture made by the other. Exact glyph shapes depend on the installed font, so the
 * TrueType tests check only line heights, rough widths and amounts of ink.
 */
#include <gtest/gtest.h>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace sortie::sdl {
namespace {

using engine::Color;

struct Ink {
    size_t Pixels = 0;
    bool RightColour = true;
};

// Counts the pixels that are not fully transparent and checks that their colour, alpha left out,
// equals the one asked for. Smoothed glyph edges may therefore differ in alpha only, never in
// colour.
Ink InkOf(const engine::Texture& tex, Color color) {
    Ink ink;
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
    // Height is pixel size times lines, so two lines at 20 give 40. The last text has characters
    // of several UTF-8 bytes each.
    for (Case c : {Case{"Sortie", 32, 1}, Case{"Two\nlines", 20, 2}, Case{"Ünïcödé €", 24, 1}}) {
        engine::Vec2 size = text.Measure(c.utf8, c.pixelSize);
        auto tex = text.Render(c.utf8, c.pixelSize, gold);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->Height(), c.pixelSize * c.lines) << c.utf8;
        EXPECT_EQ(float(tex->Width()), size.x) << c.utf8;
        EXPECT_EQ(float(tex->Height()), size.y) << c.utf8;
        EXPECT_GT(tex->Width(), c.pixelSize) << c.utf8;
        Ink ink = InkOf(*tex, gold);
        // Asks for more than one inked pixel per column on average, which a blank or nearly blank
        // texture fails.
        EXPECT_GT(ink.Pixels, size_t(tex->Width())) << c.utf8;
        EXPECT_TRUE(ink.RightColour) << c.utf8;
    }
    // Longer text is wider; the same text twice as large is about twice as wide.
    EXPECT_GT(text.Measure("Sortie!!", 32).x, text.Measure("Sortie", 32).x);
    // The 6 pixels of slack allow for glyph widths that do not scale exactly with the size.
    EXPECT_NEAR(text.Measure("Sortie", 64).x, 2 * text.Measure("Sortie", 32).x, 6.0f);
}

TEST(SdlTextRasterizerTest, TwoLinesPutTheFirstOnTop) {
    SdlTextRasterizer text;
    // The newline at the end opens a second, empty line, so the height is 2 * 30 = 60. Rows count
    // from the bottom, which puts the first line at y 30 and above.
    auto tex = text.Render("M\n", 30, Color::White());
    ASSERT_EQ(tex->Height(), 60);
    size_t top = 0;
    size_t bottom = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < tex->Width(); ++x) {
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
    // The texture is at least one pixel wide although the measured width is 0, so the two sizes
    // differ for empty text.
    EXPECT_GE(tex->Width(), 1);
    EXPECT_GE(tex->Height(), 1);
    EXPECT_EQ(text.Measure("", 16).x, 0.0f);
}

TEST(SdlTextRasterizerTest, MissingFontFallsBackToThePixelFont) {
    SdlTextRasterizer text(std::filesystem::path("/no/such/font.ttf"));
    EXPECT_FALSE(text.UsesTrueType());
    // Serves as the reference: after the fallback, size, pixels and measurements must equal its
    // own.
    engine::BitmapFontRasterizer pixel;
    auto tex = text.Render("Hi 42", 18, Color(0, 1, 0));
    auto expected = pixel.Render("Hi 42", 18, Color(0, 1, 0));
    ASSERT_EQ(tex->Width(), expected->Width());
    ASSERT_EQ(tex->Height(), expected->Height());
    EXPECT_EQ(tex->Pixels(), expected->Pixels());
    EXPECT_EQ(text.Measure("Hi 42", 18), pixel.Measure("Hi 42", 18));
}

}  // namespace
}  // namespace sortie::sdl
