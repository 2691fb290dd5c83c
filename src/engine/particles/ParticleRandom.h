#pragma once
// The particles' own small generator: cheap, deterministic, seeded per effect.

#include <cstdint>

namespace sortie::engine {

// Marsaglia's xorshift32. Particles only need variety, not the game's reproducible sequence,
// so they never draw from the game's generator.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

    // Zero would stick at zero forever.
    void Seed(uint32_t seed) { state = seed != 0 ? seed : 0x9E3779B9u; }

    uint32_t NextU32() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // [0, 1)
    float Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
    // [a, b)
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    uint32_t state = 1;
};

}  // namespace sortie::engine
