#pragma once
// Deterministic 2-D value noise for the procedural terrain art, periodic across a tile.

#include <cstdint>

namespace sortie {

// Smooth noise in [0, 1] over a lattice that wraps every `period` pixels horizontally, so the
// art of neighbouring tiles (placed one period apart) joins without a seam. Integer hashing
// only: the same picture on every machine.
class TextureNoise {
public:
    TextureNoise(uint32_t seed, int period) : seed(seed), period(period) {}

    // Value noise with `cellsAcross` lattice cells per period and square cells.
    float Value(float x, float y, int cellsAcross) const;
    // Sum of octaves, each twice as fine and half as strong, normalised to [0, 1].
    float Fractal(float x, float y, int cellsAcross, int octaves) const;
    // A hash of one pixel in [0, 1): grain and speckles.
    float Grain(int x, int y) const;

private:
    uint32_t Salt(int cells) const;
    static float Corner(uint32_t wrappedX, int64_t iy, uint32_t salt);

    uint32_t seed;
    int period;
};

}  // namespace sortie
