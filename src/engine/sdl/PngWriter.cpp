#include "engine/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sortie::sdl {

bool WritePng(const std::filesystem::path& file, const std::vector<uint32_t>& rgba8TopDown, int w, int h,
              std::string& error) {
    if (w <= 0 || h <= 0 || rgba8TopDown.size() != size_t(w) * size_t(h)) {
        error = "screenshot has no pixels";
        return false;
    }
    // SDL_PIXELFORMAT_RGBA32 is bytes R, G, B, A in memory on every byte order, as our pixels are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba8TopDown.data()), w,
                                                              h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok)
        error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sortie::sdl
