#pragma once
// Unsigned LEB128 numbers, the unit the replay tracks store their fields in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sortie::engine {

inline void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>(static_cast<uint8_t>(v | 0x80)));
        v >>= 7;
    }
    out.push_back(static_cast<char>(static_cast<uint8_t>(v)));
}

// Reads one number at `pos` and moves past it; false when the data ends inside it or it runs
// past 64 bits.
inline bool GetVarint(std::string_view data, size_t& pos, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= data.size())
            return false;
        const auto b = static_cast<uint8_t>(data[pos++]);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

}  // namespace sortie::engine
