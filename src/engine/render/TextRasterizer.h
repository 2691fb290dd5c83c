#pragma once
// Turns text into textures; BitmapFontRasterizer is the built-in pixel font that always works.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace sortie::engine {

// pixelSize is the line height in pixels (the bitmap font clamps it to 1..kMaxPixelSize). Text is UTF-8; '\n'
// starts a new line. Render never returns nullptr: the texture is Measure() in size (at least 1 × 1), glyphs
// in the colour on a clear background, row 0 at the bottom like every texture.
class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    virtual std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize, Color color) = 0;
    // Width of the longest line and height of all lines, in pixels.
    virtual Vec2 Measure(std::string_view utf8, int pixelSize) = 0;
};

// A 5 × 8 glyph table (printable ASCII; anything else shows as '?') in 6 × 9 cells, scaled to
// the line height by nearest sampling, so it is sharp at multiples of 9.
class BitmapFontRasterizer : public ITextRasterizer {
public:
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 9;
    static constexpr int kMaxPixelSize = 1024;

    std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize, Color color) override;
    Vec2 Measure(std::string_view utf8, int pixelSize) override;

    // Horizontal advance per character at this line height (at least 1).
    static int Advance(int pixelSize);
    // Glyph bits of a printable ASCII character (anything else gives '?'): 8 rows from the top,
    // bit 4 is the leftmost column.
    static const uint8_t* Glyph(char32_t codePoint);
};

}  // namespace sortie::engine
