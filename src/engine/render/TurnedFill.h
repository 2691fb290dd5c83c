#pragma once
// Fills a turned texture rectangle straight into 32-bit pixels, for a renderer that draws on the
// CPU: one pass over the pixels it covers, where a triangle filler makes and blends scratch
// surfaces per triangle.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnedQuad.h"

namespace sortie::engine {

// Pixels whose centres lie inside `quad` and inside `clip` take the nearest texel of `tex`
// (RGBA8, row 0 at the bottom), tinted by the quad's colour and blended over what is there by
// its alpha. `pixels` is `width` × `height` with rows `pitch` pixels apart, laid out 0xAARRGGBB
// (the top byte is left as it is).
void FillTurned(const TurnedQuad& quad, const Texture& tex, const RectI& clip, uint32_t* pixels, int width,
                int height, int pitch);

}  // namespace sortie::engine
