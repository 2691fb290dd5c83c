/*
 * Checks the PNG encoder by reading its output back. Decode walks the chunks, joins the IDAT data
 * and unpacks it, and sets ok only when the structure and checksums hold; the tests then compare
 * size, format and pixels with the input. The decoder borrows the encoder's own Crc32 and Adler32,
 * so a separate test pins these to known values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/terrain/PngEncoder.h"

namespace sortie {
namespace {

// PNG stores its numbers with the high byte first; the caller makes sure that four bytes exist at
// this offset.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

struct Decoded {
    uint32_t width = 0, height = 0;
    uint8_t depth = 0, colourType = 0;
    std::vector<uint8_t> raw;  // the inflated scanlines
    // Stays false on each early return; the other fields may then be partly filled.
    bool ok = false;
};

// Reads back what the encoder writes: chunks with checked CRCs, and stored deflate blocks.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded out;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
        return out;
    std::vector<uint8_t> z;
    size_t at = 8;
    bool ended = false;
    // A chunk needs 12 bytes besides its data: 4 for the length, 4 for the type and 4 for the CRC.
    while (at + 12 <= png.size()) {
        const uint32_t len = Be32(png, at);
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        if (at + 12 + len > png.size())
            return out;
        // The CRC covers type and data but not the length, hence the start at + 4 and the size len
        // + 4.
        if (PngEncoder::Crc32(png.data() + at + 4, len + 4) != Be32(png, at + 8 + len))
            return out;
        const uint8_t* data = png.data() + at + 8;
        if (type == "IHDR") {
            out.width = Be32(png, at + 8);
            out.height = Be32(png, at + 12);
            out.depth = data[8];
            out.colourType = data[9];
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    // Two header bytes and four checksum bytes are the least this stream needs; the header read as
    // a 16-bit number must be a multiple of 31.
    if (!ended || z.size() < 6 || z[0] != 0x78 || (z[0] * 256 + z[1]) % 31 != 0)
        return out;
    size_t p = 2;
    for (;;) {
        const uint8_t header = z[p];
        if ((header & 6) != 0)
            return out;  // only stored blocks are expected
        // Deflate lengths are low byte first, unlike the chunk lengths, and are followed by their
        // complement.
        const size_t len = z[p + 1] | size_t(z[p + 2]) << 8;
        const size_t nlen = z[p + 3] | size_t(z[p + 4]) << 8;
        if ((len ^ 0xFFFF) != nlen)
            return out;
        out.raw.insert(out.raw.end(), z.begin() + long(p) + 5, z.begin() + long(p + 5 + len));
        p += 5 + len;
        if (header & 1)
            break;
    }
    out.ok = Be32(z, p) == PngEncoder::Adler32(out.raw.data(), out.raw.size());
    return out;
}

TEST(PngEncoderTest, ChecksumsMatchTheirStandards) {
    const std::string digits = "123456789";
    EXPECT_EQ(PngEncoder::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(PngEncoder::Adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()), 0x11E60398u);
}

TEST(PngEncoderTest, SmallAndMultiBlockPicturesRoundTrip) {
    struct Case {
        int w, h;
    };
    // The largest case makes 200 × 1201 = 240200 bytes of scanlines, and a stored block holds at
    // most 65535.
    for (const Case& c : {Case{3, 2}, Case{1, 1}, Case{300, 200}}) {  // 300 × 200 needs several blocks
        std::vector<uint32_t> px(size_t(c.w) * size_t(c.h));
        // The odd factor gives each pixel its own value, so swapped pixels would show.
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i * 2654435761u);
        const Decoded d = Decode(PngEncoder::Encode(c.w, c.h, px));
        ASSERT_TRUE(d.ok) << c.w << "x" << c.h;
        EXPECT_EQ(d.width, uint32_t(c.w));
        EXPECT_EQ(d.height, uint32_t(c.h));
        EXPECT_EQ(d.depth, 8);
        EXPECT_EQ(d.colourType, 6);
        ASSERT_EQ(d.raw.size(), size_t(c.h) * (size_t(c.w) * 4 + 1));
        for (int y = 0; y < c.h; ++y) {
            const uint8_t* row = d.raw.data() + size_t(y) * (size_t(c.w) * 4 + 1);
            ASSERT_EQ(row[0], 0);
            for (int x = 0; x < c.w; ++x) {
                const uint32_t p = px[size_t(y) * size_t(c.w) + size_t(x)];
                const uint8_t* q = row + 1 + x * 4;
                ASSERT_EQ(uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24,
                          p);
            }
        }
    }
}

TEST(PngEncoderTest, BadSizesAndPathsFailWithAMessage) {
    EXPECT_TRUE(PngEncoder::Encode(2, 2, std::vector<uint32_t>(3)).empty());
    EXPECT_TRUE(PngEncoder::Encode(0, 2, {}).empty());
    // −1 × −1 equals the buffer's one pixel, so the sign has to be checked by itself.
    EXPECT_TRUE(PngEncoder::Encode(-1, -1, std::vector<uint32_t>(1)).empty());

    std::string error;
    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "sortie-no-such-dir" / "x.png";
    EXPECT_FALSE(PngEncoder::WriteFile(bad, 1, 1, {0u}, error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;

    const std::filesystem::path good = std::filesystem::temp_directory_path() / "sortie-png-encoder-test.png";
    error.clear();
    ASSERT_TRUE(PngEncoder::WriteFile(good, 2, 1, {0xFF0000FFu, 0u}, error)) << error;
    std::ifstream in(good, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Decode(bytes).ok);
    std::filesystem::remove(good);
}

}  // namespace
}  // namespace sortie
