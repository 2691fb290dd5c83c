#pragma once
// Loads SVG and PNG files into engine textures with SDL_image.

#include <string>

#include "engine/render/ImageLoader.h"

namespace sortie::sdl {

// SVG is rasterised at `scale` times its own size (sharp at any zoom); bitmaps are loaded as
// they are, whatever the scale. Needs no window.
class SdlImageLoader : public engine::IImageLoader {
public:
    // `log` writes one line to stderr for every file that fails.
    explicit SdlImageLoader(bool log = true) : log(log) {}

    std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, float scale = 1.0f) override;
    const std::string& LastError() const { return lastError; }

private:
    std::shared_ptr<engine::Texture> Fail(const std::filesystem::path& path, const std::string& why);

    bool log;
    std::string lastError;
};

}  // namespace sortie::sdl
