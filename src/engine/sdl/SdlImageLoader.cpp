/*
 * Turns an image file into an engine texture, or into null with a recorded reason. Load rejects a
 * bad scale, then splits by file extension. An SVG is read into memory, looked up in the cache by
 * path, scale and content, and rasterised only on a miss, while other images go straight through
 * SDL_image. Both routes end in FromSurface, which frees the surface and flips the rows. Failures
 * pass through Fail, which keeps its message per thread.
 */
#include "engine/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/app/RegularFile.h"
#include "engine/sdl/SurfacePixels.h"

namespace sortie::sdl {

namespace {

// One per thread, so parallel loads don't overwrite each other's message. A successful load
// doesn't clear it, so it means something only after a null result.
thread_local std::string lastError;

bool IsSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// The caller owns the returned surface; null means SDL_image or SDL failed. A drawing 40 pixels
// wide at scale 1.5 is first loaded at 40, then again at 60; a tiny scale still gives a width of
// 1.
SDL_Surface* RasteriseSvg(const std::string& bytes, float scale) {
    SDL_Surface* natural =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "SVG");
    if (natural == nullptr || scale == 1.0f)
        return natural;
    // The natural size says how many pixels `scale` asks for; the height follows the aspect.
    int width = std::max(1, int(std::lround(double(natural->w) * double(scale))));
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr)
        return nullptr;
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, width, 0);
    // The sized loader leaves its stream open, unlike the first load, whose argument 1 hands the
    // stream over.
    SDL_RWclose(rw);
    return sized;
}

// Uses the float's exact bits, so nearby scales never round to the same text: 2.0 has the bits
// 40000000.
std::string ScaleText(float scale) {
    return engine::CacheFolder::Hex(std::bit_cast<uint32_t>(scale)).substr(8);
}

}  // namespace

const std::string& SdlImageLoader::LastError() {
    return lastError;
}

// The content is left out of the name, so an edited file reuses its entry while EntryKey tells old
// from new. Making the path absolute gives one name however the file is reached.
std::string SdlImageLoader::EntryName(const std::filesystem::path& path, float scale) {
    const std::string where = std::filesystem::absolute(path).lexically_normal().string();
    const auto* p = reinterpret_cast<const uint8_t*>(where.data());
    return "svg-" + path.stem().string() + "-" +
           engine::CacheFolder::Hex(engine::CacheFolder::Hash({p, where.size()})) + "-" + ScaleText(scale) +
           ".px";
}

std::string SdlImageLoader::EntryKey(const std::string& bytes, float scale) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    return "svg " + engine::CacheFolder::Hex(engine::CacheFolder::Hash({p, bytes.size()})) + " " +
           std::to_string(bytes.size()) + " bytes at scale " + ScaleText(scale);
}

std::shared_ptr<engine::Texture> SdlImageLoader::Fail(const std::filesystem::path& path,
                                                      const std::string& why) {
    lastError = "cannot load image " + path.string() + ": " + why;
    if (log)
        std::fprintf(stderr, "sortie: %s\n", lastError.c_str());
    return nullptr;
}

std::shared_ptr<engine::Texture> SdlImageLoader::LoadSvg(const std::filesystem::path& path, float scale) {
    std::string bytes;
    // Read even when the cache will hit, because the key is made from the bytes.
    const engine::RegularFileRead read = engine::ReadRegularFile(path, kMaxSvgBytes, bytes);
    if (read.Outcome == engine::FileReadOutcome::Missing)
        return Fail(path, "no such file");
    if (!read.Ok())
        return Fail(path, read.Reason);
    const std::string name = cache.Enabled() ? EntryName(path, scale) : std::string();
    const std::string key = cache.Enabled() ? EntryKey(bytes, scale) : std::string();
    if (cache.Enabled()) {
        if (std::shared_ptr<engine::Texture> kept = cache.ReadTexture(name, key))
            return kept;
    }
    std::shared_ptr<engine::Texture> tex = FromSurface(path, RasteriseSvg(bytes, scale));
    if (tex != nullptr)
        cache.WriteTexture(name, key, *tex);
    return tex;
}

std::shared_ptr<engine::Texture> SdlImageLoader::FromSurface(const std::filesystem::path& path,
                                                             SDL_Surface* surface) {
    if (surface == nullptr)
        return Fail(path, IMG_GetError());
    RgbaImage image;
    const bool ok = ToRgbaTopDown(surface, image);
    SDL_FreeSurface(surface);
    if (!ok)
        return Fail(path, SDL_GetError());
    if (image.W <= 0 || image.H <= 0)
        return Fail(path, "the image is empty");
    // Engine textures keep their bottom row first.
    FlipRows(image.Pixels, image.W, image.H);
    auto tex = std::make_shared<engine::Texture>(image.W, image.H);
    tex->SetPixels(std::move(image.Pixels));
    return tex;
}

std::shared_ptr<engine::Texture> SdlImageLoader::Load(const std::filesystem::path& path, float scale) {
    // The finite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(scale) || scale <= 0.0f)
        return Fail(path, "the scale must be positive");
    if (IsSvg(path))
        return LoadSvg(path, scale);
    return FromSurface(path, IMG_Load(path.string().c_str()));
}

}  // namespace sortie::sdl
