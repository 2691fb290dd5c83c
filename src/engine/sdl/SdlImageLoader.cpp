/*
 * Decodes an image file and hands it over as an engine texture. SDL_image reads the file,
 * ToRgbaTopDown converts the surface to RGBA8, and FlipRows reverses the rows before the texture
 * takes the pixels. An SVG at a scale other than 1 goes through LoadSvg, which opens the file
 * twice. Failures in Load leave through Fail, which keeps the message for LastError and returns
 * null.
 */
#include "engine/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/sdl/SurfacePixels.h"

namespace sortie::sdl {

namespace {

bool IsSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

SDL_Surface* LoadSvg(const std::filesystem::path& path, float scale) {
    SDL_Surface* natural = IMG_Load(path.string().c_str());
    if (natural == nullptr || scale == 1.0f)
        return natural;
    // The natural size says how many pixels `scale` asks for; the height follows the aspect.
    int width = std::max(1, int(std::lround(double(natural->w) * double(scale))));
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr)
        return nullptr;
    // Height 0 lets SDL_image work it out: a 40x20 drawing at scale 2.5 asks for width 100 and
    // comes out 50 tall.
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return sized;
}

}  // namespace

std::shared_ptr<engine::Texture> SdlImageLoader::Fail(const std::filesystem::path& path,
                                                      const std::string& why) {
    lastError = "cannot load image " + path.string() + ": " + why;
    if (log)
        std::fprintf(stderr, "sortie: %s\n", lastError.c_str());
    return nullptr;
}

std::shared_ptr<engine::Texture> SdlImageLoader::Load(const std::filesystem::path& path, float scale) {
    // NaN compares false with everything, so the <= 0 test alone would let it through.
    if (!std::isfinite(scale) || scale <= 0.0f)
        return Fail(path, "the scale must be positive");
    SDL_Surface* surface = IsSvg(path) ? LoadSvg(path, scale) : IMG_Load(path.string().c_str());
    if (surface == nullptr)
        return Fail(path, IMG_GetError());
    RgbaImage image;
    bool ok = ToRgbaTopDown(surface, image);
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

}  // namespace sortie::sdl
