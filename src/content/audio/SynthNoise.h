#pragma once
// White noise for the synthesisers, from an integer hash of the sample index.

#include <cstdint>

namespace sortie {

// The same seed and index give the same value everywhere, and a wrapped index repeats exactly,
// which is what a seamless loop of noise needs. Not for game logic: that uses the game's generator.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed = 0) : seed(seed) {}

    // Uniform in [-1, 1).
    float At(uint32_t index) const {
        uint32_t x = index * 0x9E3779B9u + seed * 0x85EBCA6Bu + 0x632BE5ABu;
        x ^= x >> 16;
        x *= 0x7FEB352Du;
        x ^= x >> 15;
        x *= 0x846CA68Bu;
        x ^= x >> 16;
        return static_cast<float>(x >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float Next() { return At(counter++); }

private:
    uint32_t seed;
    uint32_t counter = 0;
};

}  // namespace sortie
