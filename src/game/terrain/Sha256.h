#pragma once
// SHA-256, for fingerprints of generated data (the height curve in the command-line tool).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sortie {

// Incremental: Update any number of times, then Finish once.
class Sha256 {
public:
    Sha256();
    void Update(const uint8_t* data, size_t size);
    std::array<uint8_t, 32> Finish();
    // Lower-case hexadecimal of a digest.
    static std::string Hex(const std::array<uint8_t, 32>& digest);

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state;
    std::array<uint8_t, 64> buffer{};
    size_t buffered = 0;
    uint64_t totalBytes = 0;
};

// The curve as little-endian 32-bit integers, hashed; lower-case hexadecimal.
std::string HeightCurveSha256(const std::vector<int32_t>& heightCurve);

}  // namespace sortie
