/*
 * Writes into the surface of the renderer's window without going through SDL's draw calls. Both
 * drawing methods get their target from Surface(), which flushes the renderer's queue first and
 * gives null unless pixels are four bytes wide; on null they draw nothing. FillTurned locks a
 * surface that needs it, while CopyRows refuses one.
 */
#include "engine/sdl/WindowPixels.h"

#include <cstdint>
#include <cstring>

#include "engine/render/TurnedFill.h"

namespace sortie::sdl {

SDL_Surface* WindowPixels::Surface() {
    SDL_RenderFlush(renderer);
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    return surface != nullptr && surface->format->BytesPerPixel == 4 ? surface : nullptr;
}

void WindowPixels::FillTurned(const engine::TurnedQuad& quad, const engine::Texture& tex,
                              const engine::RectI& clip) {
    SDL_Surface* surface = Surface();
    if (surface == nullptr || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0))
        return;
    // SDL gives the pitch in bytes and the fill gets it in 32-bit pixels: 7680 bytes become 1920.
    engine::FillTurned(quad, tex, clip, static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                       surface->pitch / 4);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

bool WindowPixels::CopyRows(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    SDL_Surface* surface = Surface();
    if (surface == nullptr || SDL_MUSTLOCK(surface) || dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface->w ||
        dst.y + dst.h > surface->h)
        return false;
    void* from = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, &src, &from, &pitch) != 0)
        return false;
    // SDL_LockTexture points `from` at the corner of `src`, so only the window side adds the x and
    // y offset. Each side steps by its own pitch.
    for (int row = 0; row < dst.h; ++row)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(dst.y + row) * size_t(surface->pitch) +
                        size_t(dst.x) * 4,
                    static_cast<const uint8_t*>(from) + size_t(row) * size_t(pitch), size_t(dst.w) * 4);
    SDL_UnlockTexture(tex);
    return true;
}

}  // namespace sortie::sdl
