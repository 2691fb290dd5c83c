#pragma once
// Drawing straight into the window's own pixels between the software renderer's batches, where
// SDL's own way is several times slower.

#include <SDL.h>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedQuad.h"

namespace sortie::sdl {

// For a software renderer drawing into its window's surface, laid out 0xAARRGGBB. Each call
// first has SDL draw what it has queued, so what is drawn here lies over it.
class WindowPixels {
public:
    explicit WindowPixels(SDL_Renderer* renderer) : renderer(renderer) {}

    // A turned sprite, filled within `clip` (engine::FillTurned).
    void FillTurned(const engine::TurnedQuad& quad, const engine::Texture& tex, const engine::RectI& clip);
    // The pixels `src` of a streaming texture of the window's layout copied unblended to `dst`
    // (the same size). SDL converts every pixel of such a copy, its window surface having no
    // alpha; the bytes are the same. False, nothing drawn, where the surface cannot take it.
    bool CopyRows(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst);

private:
    SDL_Surface* Surface();

    SDL_Renderer* renderer;
};

}  // namespace sortie::sdl
