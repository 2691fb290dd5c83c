/*
 * Produces repeatable pseudo-random numbers from a 56-slot table in which slot 0 stays unused. The
 * constructor fills and mixes the table, and every kind of draw then goes through the raw Next(),
 * which advances two indices and changes one slot. Each call therefore shifts all later results,
 * so adding or reordering draws changes what a given seed yields.
 */
#include "game/core/Random.h"

#include <cmath>
#include <limits>

#include "engine/time/ClockService.h"

namespace sortie {
namespace {

constexpr int32_t kModulus = 2147483647;
constexpr int32_t kSeed = 161803398;

// The state is 32-bit and large seeds make the seeding passes overflow; they wrap as 32-bit
// two's complement, done in unsigned arithmetic so it is defined behaviour.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

Random::Random(int32_t seed) {
    // The absolute value of the smallest 32-bit integer does not fit in 32 bits, so the modulus
    // stands in for it. A seed and its negative give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kModulus : std::abs(seed);
    int32_t mj = kSeed - subtraction;
    seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps reach each slot from 1 to 54 exactly once: 21,
        // 42, 8, 29 and so on.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) {
            mk = WrapAdd(mk, kModulus);
        }
        mj = seedArray[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            int32_t& entry = seedArray[i];
            // The partner slot lies 31 places ahead, wrapping within 1 to 55: slot 1 uses 32, slot
            // 24 uses 55, slot 25 uses 1.
            entry = WrapSub(entry, seedArray[1 + (i + 30) % 55]);
            if (entry < 0) {
                entry = WrapAdd(entry, kModulus);
            }
        }
    }
}

Random Random::FromClock(const engine::ClockService& clock) {
    return Random(clock.ClockSeed());
}

int32_t Random::Next() {
    if (++inext >= 56) {
        inext = 1;
    }
    if (++inextp >= 56) {
        inextp = 1;
    }
    int32_t r = WrapSub(seedArray[inext], seedArray[inextp]);
    // Keeps the modulus itself out of the results; otherwise NextDouble() could return exactly 1
    // and a bounded draw could reach its exclusive limit.
    if (r == kModulus) {
        --r;
    }
    if (r < 0) {
        r = WrapAdd(r, kModulus);
    }
    seedArray[inext] = r;
    return r;
}

double Random::NextDouble() {
    return static_cast<double>(Next()) / kModulus;
}

int32_t Random::Next(int32_t maxExclusive) {
    return static_cast<int32_t>(std::trunc(NextDouble() * maxExclusive));
}

int32_t Random::Next(int32_t minInclusive, int32_t maxExclusive) {
    const int64_t width = static_cast<int64_t>(maxExclusive) - minInclusive;
    const auto offset = static_cast<int64_t>(std::trunc(NextDouble() * static_cast<double>(width)));
    return static_cast<int32_t>(minInclusive + offset);
}

}  // namespace sortie
