#pragma once
// Copies SDL surfaces into plain RGBA8 pixel arrays.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sortie::sdl {

// Pixels of a surface of any format as RGBA8 (bytes R, G, B, A), rows top first.
struct RgbaImage {
    int W = 0;
    int H = 0;
    std::vector<uint32_t> Pixels;
};

// False when SDL cannot convert the surface.
bool ToRgbaTopDown(SDL_Surface* surface, RgbaImage& out);

// Reverses the row order in place (top-first ↔ bottom-first).
void FlipRows(std::vector<uint32_t>& pixels, int w, int h);

}  // namespace sortie::sdl
