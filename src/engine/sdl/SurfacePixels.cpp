/*
 * Copies an SDL surface into a tightly packed RGBA8 array, converting the format first where
 * needed, and can reverse the row order of such an array.
 */
#include "engine/sdl/SurfacePixels.h"

#include <algorithm>
#include <cstring>

namespace sortie::sdl {

bool ToRgbaTopDown(SDL_Surface* surface, RgbaImage& out) {
    if (surface == nullptr)
        return false;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return false;
    if (SDL_MUSTLOCK(rgba))
        SDL_LockSurface(rgba);
    out.W = rgba->w;
    out.H = rgba->h;
    out.Pixels.resize(size_t(out.W) * size_t(out.H));
    for (int y = 0; y < out.H; ++y) {
        // Rows are copied singly because the pitch may include padding bytes after the last pixel.
        std::memcpy(&out.Pixels[size_t(y) * size_t(out.W)],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(out.W) * sizeof(uint32_t));
    }
    if (SDL_MUSTLOCK(rgba))
        SDL_UnlockSurface(rgba);
    // Frees just the converted copy; the surface passed in stays the caller's.
    if (rgba != surface)
        SDL_FreeSurface(rgba);
    return true;
}

void FlipRows(std::vector<uint32_t>& pixels, int w, int h) {
    // The middle row of an odd height stays put: 5 rows swap 0 with 4 and 1 with 3.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + ptrdiff_t(top) * w, pixels.begin() + ptrdiff_t(top + 1) * w,
                         pixels.begin() + ptrdiff_t(bottom) * w);
    }
}

}  // namespace sortie::sdl
