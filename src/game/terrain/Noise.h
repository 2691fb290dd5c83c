#pragma once
// One-dimensional gradient noise that shapes the terrain profile.

#include <array>
#include <cstdint>

namespace sortie {

// Simplex-style 1-D noise over the classic 256-entry permutation; single precision throughout so
// every machine draws the same landscape.
class Noise {
public:
    // In [-1, 1]; 0 at every whole number.
    static float Generate(float x);

private:
    static const std::array<uint8_t, 512> perm;
};

}  // namespace sortie
