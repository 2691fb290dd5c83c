/*
 * Sums the pull of the two whole-number corners around x, giving a smooth value that depends on x
 * alone. Generate finds the corners and their distances, the permutation table turns each corner's
 * index into a hash, and Contribution turns hash and distance into a weighted slope. Nothing is
 * written after start-up.
 */
#include "game/terrain/Noise.h"

#include <cstddef>

namespace sortie {

namespace {

constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Copies the 256 entries twice, so entry 256 is 151 again, like entry 0.
constexpr std::array<uint8_t, 512> Doubled() {
    std::array<uint8_t, 512> out{};
    for (size_t i = 0; i < 512; ++i) out[i] = kPermutation[i & 255];
    return out;
}

// The low three bits give a slope of 1 to 8 and bit 3 its sign: 151 has low bits 0111, so its
// slope is +8.
float Contribution(uint8_t h, float xk) {
    float g = 1.0f + static_cast<float>(h & 7);
    if ((h & 8) != 0)
        g = -g;
    // The weight (1 − xk²)⁴ reaches zero at distance 1, so a corner fades out before x enters the
    // next cell and no step shows there.
    float t = 1.0f - xk * xk;
    t *= t;
    return t * t * (g * xk);
}

}  // namespace

const std::array<uint8_t, 512> Noise::perm = Doubled();

// x must fit an int, as the casts below require.
float Noise::Generate(float x) {
    // A whole non-positive x floors one lower (0 gives -1); the result is the same either way
    // because the far corner's weight is zero there.
    const int i0 = x > 0.0f ? static_cast<int>(x) : static_cast<int>(x) - 1;
    const int i1 = i0 + 1;
    const float x0 = x - static_cast<float>(i0);
    const float x1 = x0 - 1.0f;
    // The mask also wraps negative corners: −1 becomes 255.
    const float n0 = Contribution(perm[static_cast<size_t>(i0 & 255)], x0);
    const float n1 = Contribution(perm[static_cast<size_t>(i1 & 255)], x1);
    // At x = 0.5 the slopes are 8 and 1, so the sum is 0.316 × (4 − 0.5) = 1.107 and the result
    // about 0.437.
    return 0.395f * (n0 + n1);
}

}  // namespace sortie
