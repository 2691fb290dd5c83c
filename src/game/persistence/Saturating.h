#pragma once
// The record's counters (stars, seconds played, deaths, levels) grow without wrapping round: a
// sum or product past the range of a 32-bit integer stops at its end.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sortie {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingMultiply(int32_t a, int32_t b) {
    const int64_t product = int64_t{a} * int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace sortie
