/*
 * Measures UTF-8 text and renders it into engine textures through SDL_ttf. FontFor supplies a font
 * for each pixel size, and both Measure and Render split the text with SplitLines and give a line
 * exactly pixelSize rows. Render takes its texture size from Measure, so layout and picture agree.
 * If the constructor finds no usable font, or a size cannot be opened, both methods turn to the
 * pixel font instead.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SurfacePixels.h"

namespace sortie::sdl {

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    // Starts with one line, so empty text still counts as one and "a\n" as two. Dropping '\r'
    // makes a Windows line ending a single break.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(std::optional<std::filesystem::path> fontFile) {
    if (TTF_Init() != 0)
        return;
    ttfReady = true;
    std::optional<std::filesystem::path> file = fontFile ? fontFile : FindInterfaceFont();
    if (!file)
        return;
    // Keep the font only if SDL_ttf can really open it.
    TTF_Font* probe = TTF_OpenFont(file->string().c_str(), 16);
    if (probe == nullptr)
        return;
    TTF_CloseFont(probe);
    // Set last because UsesTrueType looks at this path: the early returns above leave it empty and
    // the pixel font in use.
    fontPath = *file;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (ttfReady)
        TTF_Quit();
}

TTF_Font* SdlTextRasterizer::FontFor(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end())
        return it->second;
    // At the limit all sizes are closed at once, which invalidates pointers from earlier calls.
    // Render can keep its font across the call to Measure because that asks for the same size,
    // which is already in the map.
    if (fonts.size() >= kMaxOpenSizes) {
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), pixelSize);
    if (font == nullptr)
        return nullptr;
    int skip = TTF_FontLineSkip(font);
    if (skip > 0 && skip != pixelSize) {
        // Scales the point size by the ratio of wanted to actual line spacing: 20 pixels with a
        // spacing of 24 gives 400 / 24 = 16.67, so 17 points. The font is still stored under the
        // 20 that callers ask for.
        int points = std::max(1, int(std::lround(double(pixelSize) * pixelSize / skip)));
        TTF_SetFontSize(font, points);
    }
    fonts[pixelSize] = font;
    return font;
}

engine::Vec2 SdlTextRasterizer::Measure(std::string_view utf8, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    TTF_Font* font = UsesTrueType() ? FontFor(pixelSize) : nullptr;
    if (font == nullptr)
        return fallback.Measure(utf8, pixelSize);
    auto lines = SplitLines(utf8);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0;
        int h = 0;
        // Empty lines, and lines SDL_ttf cannot measure, add no width but still count towards the
        // height.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    return {float(widest), float(lines.size()) * float(pixelSize)};
}

std::shared_ptr<engine::Texture> SdlTextRasterizer::Render(std::string_view utf8, int pixelSize,
                                                           engine::Color color) {
    pixelSize = std::max(1, pixelSize);
    TTF_Font* font = UsesTrueType() ? FontFor(pixelSize) : nullptr;
    if (font == nullptr)
        return fallback.Render(utf8, pixelSize, color);
    engine::Vec2 size = Measure(utf8, pixelSize);
    // Empty text measures 0 wide; the texture still gets one column.
    const int width = std::max(1, int(size.x));
    const int height = std::max(1, int(size.y));
    auto tex = std::make_shared<engine::Texture>(width, height);
    const SDL_Color ink{engine::Color::ToByte(color.r), engine::Color::ToByte(color.g),
                        engine::Color::ToByte(color.b), engine::Color::ToByte(color.a)};
    auto lines = SplitLines(utf8);
    // The glyph box can be a little taller than the line spacing: centre it in its line.
    const int glyphOffset = (TTF_FontHeight(font) - pixelSize) / 2;
    std::vector<uint32_t>& pixels = tex->MutablePixels();
    for (size_t li = 0; li < lines.size(); ++li) {
        if (lines[li].empty())
            continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[li].c_str(), ink);
        if (surface == nullptr)
            continue;
        RgbaImage image;
        bool ok = ToRgbaTopDown(surface, image);
        SDL_FreeSurface(surface);
        if (!ok)
            continue;
        const int lineTop = int(li) * pixelSize;
        for (int sy = 0; sy < image.H; ++sy) {
            // With 20-pixel lines and a 24-pixel glyph box the offset is 2: surface rows 0, 1, 22
            // and 23 fall outside the line and are skipped. The cut keeps one line's box from
            // overwriting its neighbour.
            int y = lineTop + sy - glyphOffset;  // from the top of the texture
            if (y < lineTop || y >= lineTop + pixelSize || y >= height)
                continue;
            // The texture's bottom row comes first, so in a texture 40 rows tall y = 0 goes to row
            // 39.
            const int row = height - 1 - y;
            const int cols = std::min(image.W, width);
            std::copy_n(&image.Pixels[size_t(sy) * size_t(image.W)], cols,
                        &pixels[size_t(row) * size_t(width)]);
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace sortie::sdl
