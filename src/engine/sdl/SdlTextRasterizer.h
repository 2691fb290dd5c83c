#pragma once
// Text through SDL2_ttf with the font fontconfig finds; the built-in pixel font otherwise, and for
// each character the font has no glyph for.

#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace sortie::sdl {

// Lines are exactly pixelSize tall: the font is opened at the point size whose line spacing
// matches, so layout does not depend on which font the machine has. A character the font lacks
// is drawn by the pixel font in its place (rather than the font's empty box), and logged the first
// time it is met.
class SdlTextRasterizer : public engine::ITextRasterizer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Missing glyphs logged one by one, at most this many different ones.
    static constexpr size_t kMaxLoggedGlyphs = 16;

    // `fontFile` empty: the interface font from fontconfig. No usable font: the pixel font.
    explicit SdlTextRasterizer(std::optional<std::filesystem::path> fontFile = std::nullopt);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::shared_ptr<engine::Texture> Render(std::string_view utf8, int pixelSize,
                                            engine::Color color) override;
    engine::Vec2 Measure(std::string_view utf8, int pixelSize) override;

    // True when text goes through SDL_ttf, false when the pixel font stands in.
    bool UsesTrueType() const { return !fontPath.empty(); }
    const std::filesystem::path& FontPath() const { return fontPath; }
    void SetLog(LogSink sink) { log = std::move(sink); }

private:
    static constexpr size_t kMaxOpenSizes = 24;

    // A stretch of one line that the font draws, or that the pixel font draws for it.
    struct Run {
        std::string Text;
        bool Missing = false;
    };

    TTF_Font* FontFor(int pixelSize);
    std::vector<Run> Runs(TTF_Font* font, const std::string& line);
    int RunWidth(TTF_Font* font, const Run& run, int pixelSize);
    void NoteMissing(char32_t codePoint);

    bool ttfReady = false;
    std::filesystem::path fontPath;
    std::map<int, TTF_Font*> fonts;
    engine::BitmapFontRasterizer fallback;
    std::set<char32_t> loggedMissing;
    LogSink log;
};

}  // namespace sortie::sdl
