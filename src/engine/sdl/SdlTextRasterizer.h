#pragma once
// Text through SDL2_ttf with the font fontconfig finds; the built-in pixel font otherwise.

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/TextRasterizer.h"

namespace sortie::sdl {

// Lines are exactly pixelSize tall: the font is opened at the point size whose line spacing
// matches, so layout does not depend on which font the machine has.
class SdlTextRasterizer : public engine::ITextRasterizer {
public:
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

private:
    static constexpr size_t kMaxOpenSizes = 24;

    TTF_Font* FontFor(int pixelSize);

    bool ttfReady = false;
    std::filesystem::path fontPath;
    std::map<int, TTF_Font*> fonts;
    engine::BitmapFontRasterizer fallback;
};

}  // namespace sortie::sdl
