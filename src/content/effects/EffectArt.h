#pragma once
// The small greyscale particle pictures every effect is tinted from, drawn in code.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace sortie {

// White shapes on clear, so a particle's colour tints them. Shared by every effect copy.
struct EffectArt {
    EffectArt();

    engine::Sprite Dot;      // soft round glow
    engine::Sprite Puff;     // lumpy smoke or dust ball
    engine::Sprite Ring;     // thin shock ring
    engine::Sprite Chunk;    // jagged piece of wreckage or a clod of earth
    engine::Sprite Feather;  // a small feather with a darker spine
    engine::Sprite Shell;    // a spent cartridge case
    engine::Sprite Spark;    // hard bright point
    engine::Sprite Leaf;     // pointed leaf
};

}  // namespace sortie
