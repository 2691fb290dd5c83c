/*
 * Packs RGBA pixels into PNG bytes without compressing them. Encode lays the pixels out as
 * filter-prefixed rows, wraps those in stored deflate blocks with a zlib header and checksum, and
 * frames the parts through Chunk. WriteFile encodes before it opens the file, so a rejected
 * picture leaves an existing file untouched.
 */
#include "content/terrain/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace sortie {

namespace {

// A stored deflate block gives its length in 16 bits, so longer data has to be split.
constexpr size_t kStoredBlockMax = 65535;

std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers the type and data but not
    // the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, PngEncoder::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// The inversions on entry and exit cancel between calls, so passing an earlier result as `crc`
// continues that checksum over the next bytes.
uint32_t PngEncoder::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t PngEncoder::Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing both sums at each byte keeps them below 65521, so they cannot overflow and each
        // fits its half of the result.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngEncoder::Encode(int width, int height, const std::vector<uint32_t>& rgba) {
    if (width <= 0 || height <= 0)
        return {};
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // Keeps the stored stream's size well inside what 32-bit chunk lengths can say.
    if (pixels != rgba.size() || pixels > (uint64_t{1} << 28))
        return {};

    // Every row starts with filter type 0 (none).
    const size_t rowBytes = size_t(width) * 4 + 1;
    std::vector<uint8_t> raw(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + size_t(y) * rowBytes;
        row[0] = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = rgba[size_t(y) * size_t(width) + size_t(x)];
            uint8_t* px = row + 1 + size_t(x) * 4;
            // Shifts take R from the low byte whatever the machine's byte order.
            px[0] = uint8_t(p);
            px[1] = uint8_t(p >> 8);
            px[2] = uint8_t(p >> 16);
            px[3] = uint8_t(p >> 24);
        }
    }

    std::vector<uint8_t> z;
    z.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
    // The two zlib header bytes read as one number, 0x7801 = 30721 = 31 * 991, must divide by 31.
    z.push_back(0x78);
    z.push_back(0x01);
    size_t offset = 0;
    do {
        const size_t len = std::min(kStoredBlockMax, raw.size() - offset);
        const bool last = offset + len == raw.size();
        // Only the final block carries the flag: 70000 raw bytes give a block of 65535 marked 0,
        // then one of 4465 marked 1.
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(len));
        z.push_back(uint8_t(len >> 8));
        // The length is followed by its complement, low byte first, which a decoder checks.
        z.push_back(uint8_t(~len));
        z.push_back(uint8_t(~len >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(offset), raw.begin() + std::ptrdiff_t(offset + len));
        offset += len;
    } while (offset < raw.size());
    PutBe32(z, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, uint32_t(width));
    PutBe32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool PngEncoder::WriteFile(const std::filesystem::path& path, int width, int height,
                           const std::vector<uint32_t>& rgbaTopDown, std::string& error) {
    const std::vector<uint8_t> png = Encode(width, height, rgbaTopDown);
    if (png.empty()) {
        error = "cannot encode a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes the buffer, so the test below also catches a disk that fills up at the end.
    file.close();
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace sortie
