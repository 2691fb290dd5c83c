/*
 * Measures UTF-8 text and draws it into textures with SDL_ttf, leaving to a pixel font the
 * characters the TrueType font lacks, or the whole text when no font can be opened. Text is split
 * into lines, and each line into runs that one of the two fonts draws. Measuring and drawing share
 * this splitting and the same run widths, so a texture sized by the first fits what the second
 * puts in it. Opened fonts are kept by requested pixel size, and a font pointer holds only until a
 * request for a new size empties the full cache.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SurfacePixels.h"

namespace sortie::sdl {

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    // Starts with one line, so empty text still takes up a line's height. "a\r\nb" gives "a" and
    // "b", and a final newline adds an empty line.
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
    // Set only after TTF_Init succeeds, so the destructor calls TTF_Quit only to match it.
    ttfReady = true;
    std::optional<std::filesystem::path> file = fontFile ? fontFile : FindInterfaceFont();
    if (!file)
        return;
    // Keep the font only if SDL_ttf can really open it.
    TTF_Font* probe = TTF_OpenFont(file->string().c_str(), 16);
    if (probe == nullptr)
        return;
    TTF_CloseFont(probe);
    fontPath = *file;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (ttfReady)
        TTF_Quit();
}

TTF_Font* SdlTextRasterizer::FontFor(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end())
        return it->second;
    // A full cache is dropped whole, which invalidates every font pointer handed out before.
    if (fonts.size() >= kMaxOpenSizes) {
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), pixelSize);
    if (font == nullptr)
        return nullptr;
    int skip = TTF_FontLineSkip(font);
    // SDL_ttf takes a point size, whose line spacing usually differs from the pixels asked for, so
    // the size is scaled by their ratio. For 16 pixels and a spacing of 19, 16 * 16 / 19 rounds to
    // 13 points.
    if (skip > 0 && skip != pixelSize) {
        int points = std::max(1, int(std::lround(double(pixelSize) * pixelSize / skip)));
        TTF_SetFontSize(font, points);
    }
    // Filed under the size asked for, not the corrected one, so the next lookup finds it.
    fonts[pixelSize] = font;
    return font;
}

// Decodes the line character by character and joins neighbours that the same font draws, keeping
// their original bytes.
std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::Runs(TTF_Font* font, const std::string& line) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<unsigned char>(line[i]);
        size_t length = 1;
        if ((lead & 0xE0u) == 0xC0u)
            length = 2;
        else if ((lead & 0xF0u) == 0xE0u)
            length = 3;
        else if ((lead & 0xF8u) == 0xF0u)
            length = 4;
        // A stray continuation byte leaves length at 1 with a lead of 0x80 or more, so it is
        // invalid. The length check keeps the loop below from reading past the line.
        bool valid = (lead < 0x80u || length > 1) && i + length <= line.size();
        // Masks off the lead byte's length bits. For C3 A9, C3 & 1F is 3, then (3 << 6) | 29 gives
        // U+00E9.
        char32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Only the bad lead byte is consumed, so decoding resumes at the very next byte.
        if (!valid)
            length = 1;
        // A broken sequence is no character: the pixel font shows it as '?'.
        const bool missing = !valid || TTF_GlyphIsProvided32(font, codePoint) == 0;
        if (missing && valid)
            NoteMissing(codePoint);
        if (runs.empty() || runs.back().Missing != missing)
            runs.push_back({{}, missing});
        runs.back().Text.append(line, i, length);
        i += length;
    }
    return runs;
}

// Reports each missing character once. The set may grow one past kMaxLoggedGlyphs: that extra
// entry triggers the closing message, and its size then silences all later calls.
void SdlTextRasterizer::NoteMissing(char32_t codePoint) {
    if (loggedMissing.size() > kMaxLoggedGlyphs || loggedMissing.count(codePoint) != 0)
        return;
    // Recorded even without a log, so a character met before one is set is not reported
    // afterwards.
    loggedMissing.insert(codePoint);
    if (!log)
        return;
    if (loggedMissing.size() > kMaxLoggedGlyphs) {
        log("the font " + fontPath.filename().string() + " lacks more glyphs; they are not logged");
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    log("the font " + fontPath.filename().string() + " has no glyph for " + code +
        "; the pixel font draws it");
}

int SdlTextRasterizer::RunWidth(TTF_Font* font, const Run& run, int pixelSize) {
    if (run.Missing)
        return int(fallback.Measure(run.Text, pixelSize).x);
    int w = 0;
    int h = 0;
    // A run that SDL_ttf cannot measure counts as zero wide.
    return TTF_SizeUTF8(font, run.Text.c_str(), &w, &h) == 0 ? w : 0;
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
        for (const Run& run : Runs(font, line)) w += RunWidth(font, run, pixelSize);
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
    // Asks for the same pixel size, so FontFor finds it cached and `font` stays valid.
    engine::Vec2 size = Measure(utf8, pixelSize);
    // Empty text measures zero wide, but the texture gets at least one column.
    const int width = std::max(1, int(size.x));
    const int height = std::max(1, int(size.y));
    auto tex = std::make_shared<engine::Texture>(width, height);
    const SDL_Color ink{engine::Color::ToByte(color.r), engine::Color::ToByte(color.g),
                        engine::Color::ToByte(color.b), engine::Color::ToByte(color.a)};
    auto lines = SplitLines(utf8);
    // The glyph box can be a little taller than the line spacing: centre it in its line.
    const int glyphOffset = (TTF_FontHeight(font) - pixelSize) / 2;
    std::vector<uint32_t>& pixels = tex->MutablePixels();
    // Rows of `image` (top row first) shifted down by `offset` into the line from x on.
    const auto place = [&](const RgbaImage& image, int lineTop, int offset, int x) {
        for (int sy = 0; sy < image.H; ++sy) {
            // With a glyph box of 19 in a 16-pixel line the offset is 1: row 0 falls above the
            // line and rows 17 and 18 below it. These are skipped so they cannot overwrite
            // neighbouring lines.
            int y = lineTop + sy - offset;  // from the top of the texture
            if (y < lineTop || y >= lineTop + pixelSize || y >= height)
                continue;
            // The texture stores its bottom row first, so y counted from the top is mirrored.
            const int row = height - 1 - y;
            // An image may be wider than its measured run, so it is cut at the texture's right
            // edge.
            const int cols = std::min(image.W, width - x);
            if (cols > 0)
                std::copy_n(&image.Pixels[size_t(sy) * size_t(image.W)], cols,
                            &pixels[size_t(row) * size_t(width) + size_t(x)]);
        }
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        const int lineTop = int(li) * pixelSize;
        int x = 0;
        for (const Run& run : Runs(font, lines[li])) {
            const int runWidth = RunWidth(font, run, pixelSize);
            RgbaImage image;
            if (run.Missing) {
                // The pixel font's texture has its bottom row first.
                auto glyphs = fallback.Render(run.Text, pixelSize, color);
                image.W = glyphs->Width();
                image.H = glyphs->Height();
                image.Pixels.resize(size_t(image.W) * size_t(image.H));
                // Turned top row first, as `place` expects.
                for (int r = 0; r < image.H; ++r)
                    std::copy_n(&glyphs->Pixels()[size_t(image.H - 1 - r) * size_t(image.W)], image.W,
                                &image.Pixels[size_t(r) * size_t(image.W)]);
                place(image, lineTop, 0, x);
            } else if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.Text.c_str(), ink)) {
                const bool ok = ToRgbaTopDown(surface, image);
                // Freed whether or not the conversion worked; `image` holds its own pixels.
                SDL_FreeSurface(surface);
                if (ok)
                    place(image, lineTop, glyphOffset, x);
            }
            // Advances even when drawing failed, keeping later runs where the measuring put them.
            x += runWidth;
        }
    }
    tex->Apply();
    return tex;
}

}  // namespace sortie::sdl
