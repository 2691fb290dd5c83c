#pragma once
// SHA-256 of a byte string, for telling a file the game wrote from one damaged since.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace sortie {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest Sha256(std::span<const uint8_t> bytes);
// Lower-case hexadecimal, 64 characters.
std::string ToHex(const Sha256Digest& digest);

}  // namespace sortie
