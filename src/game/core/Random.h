#pragma once
// The game's one random generator: the same seed gives the same sequence on every machine, which
// makes a level's terrain and population reproducible from its number.

#include <array>
#include <cstdint>

namespace sortie::engine {
class ClockService;
}

namespace sortie {

// Subtractive lagged-Fibonacci generator (modulus 2147483647, seed constant 161803398); every
// 32-bit seed is accepted, the smallest one included.
class Random {
public:
    explicit Random(int32_t seed);
    // Seeded with the clock service's seed: the clock's milliseconds, or its override when set.
    static Random FromClock(const engine::ClockService& clock);

    // The raw draw, in [0, 2147483647).
    int32_t Next();
    // trunc(NextDouble() * maxExclusive): [0, maxExclusive) for a positive bound; 0 for 0; a value
    // in (maxExclusive, 0] for a negative bound.
    int32_t Next(int32_t maxExclusive);
    // minInclusive + trunc(NextDouble() * (maxExclusive - minInclusive)), the width taken in 64 bits
    // so any pair of bounds works; with the bounds reversed the value lies in (max, min].
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    // Next() / 2147483647, in [0, 1).
    double NextDouble();

private:
    std::array<int32_t, 56> seedArray{};
    int inext = 0;
    int inextp = 21;
};

}  // namespace sortie
