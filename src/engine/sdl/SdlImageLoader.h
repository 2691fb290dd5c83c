#pragma once
// Loads SVG and PNG files into engine textures with SDL_image.

#include <string>

struct SDL_Surface;

#include "engine/app/CacheFolder.h"
#include "engine/render/ImageLoader.h"

namespace sortie::sdl {

// SVG is rasterised at `scale` times its own size (sharp at any zoom); bitmaps are loaded as
// they are, whatever the scale. Needs no window. With a cache folder each SVG raster is kept
// there, keyed by the file's content, its size and the scale, so a later start reads it back
// instead of rasterising again; an entry that is missing, damaged or made from another content
// is rasterised anew and written over. Load may be called from several threads at once.
class SdlImageLoader : public engine::IImageLoader {
public:
    // Vector art files larger than this are refused.
    static constexpr size_t kMaxSvgBytes = 16u << 20;

    // `log` writes one line to stderr for every file that fails.
    explicit SdlImageLoader(bool log = true, engine::CacheFolder cache = {})
        : log(log), cache(std::move(cache)) {}

    std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, float scale = 1.0f) override;
    bool LoadsInParallel() const override { return true; }
    // Why the last failure of this thread failed.
    static const std::string& LastError();

    // The cache entry and key of an SVG file of these bytes loaded at `scale`.
    static std::string EntryName(const std::filesystem::path& path, float scale);
    static std::string EntryKey(const std::string& bytes, float scale);

private:
    std::shared_ptr<engine::Texture> Fail(const std::filesystem::path& path, const std::string& why);
    // Takes the surface (null: SDL_image's error) and frees it.
    std::shared_ptr<engine::Texture> FromSurface(const std::filesystem::path& path, SDL_Surface* surface);
    std::shared_ptr<engine::Texture> LoadSvg(const std::filesystem::path& path, float scale);

    bool log;
    engine::CacheFolder cache;
};

}  // namespace sortie::sdl
