#pragma once
// A small PNG writer for tools: 8-bit RGBA, uncompressed deflate blocks, no dependencies.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sortie {

// Pixels are packed RGBA8 (bytes R, G, B, A in memory), rows from the TOP of the picture.
class PngEncoder {
public:
    // Empty when the size does not match the pixels or the picture is too large for a PNG.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint32_t>& rgbaTopDown);
    // Writes the file; on failure returns false with a message naming the path and the reason.
    static bool WriteFile(const std::filesystem::path& path, int width, int height,
                          const std::vector<uint32_t>& rgbaTopDown, std::string& error);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace sortie
