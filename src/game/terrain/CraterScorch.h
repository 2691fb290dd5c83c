#pragma once
// Chars the ground around a freshly cut crater, so its rim looks burnt rather than cut.

#include <cstdint>

namespace sortie {

class GroundController;

// Colour only: every pixel keeps its alpha, so the mask a crater leaves is the cut alone. The
// ragged band comes from a hash of the pixel's position, not from any game generator.
class CraterScorch {
public:
    // The widest band, in pixels beyond the cut's radius.
    static constexpr int kMaxBand = 7;

    // The band's width for a crater of radius `size`: small holes get a thin ring.
    static int BandFor(int size);
    // Darkens the ground within BandFor(size) pixels outside the disc of radius `size` around
    // (cx, cy), strongest at the cut, and marks the touched pixels for upload.
    static void Burn(GroundController& ground, int64_t cx, int64_t cy, int size);
};

}  // namespace sortie
