/*
 * Checks the SHA-256 hash against standard digests, for input fed in pieces, and for height curves
 * hashed as bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "TerrainFixture.h"
#include "game/terrain/HeightProfile.h"
#include "game/terrain/Sha256.h"

namespace sortie {
namespace {

std::string HexOf(const std::string& text) {
    Sha256 sha;
    sha.Update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return Sha256::Hex(sha.Finish());
}

TEST(Sha256Test, StandardVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: padding spills a block
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexOf(c.text), c.digest) << c.text.size();
}

TEST(Sha256Test, PiecewiseUpdatesMatchOneUpdate) {
    const std::string text(300, 'x');
    Sha256 sha;
    // Since 7 does not divide 64, pieces straddle the borders of the hash's 64-byte blocks; the
    // last of the 43 pieces has 300 − 294 = 6 bytes.
    for (size_t i = 0; i < text.size(); i += 7) {
        sha.Update(reinterpret_cast<const uint8_t*>(text.data()) + i, std::min<size_t>(7, text.size() - i));
    }
    EXPECT_EQ(Sha256::Hex(sha.Finish()), HexOf(text));
}

TEST(Sha256Test, CurveIsHashedAsLittleEndianIntegers) {
    // 0x64636261 stored low byte first is 61 62 63 64, the text abcd, and −1 is four bytes of
    // 0xFF; this pins the byte order that the hash sees.
    EXPECT_EQ(HeightCurveSha256({0x64636261, -1}), HexOf(std::string("abcd") + std::string(4, '\xff')));
    const Level level = terrain_test::NoisyLevel(4);
    const std::string once = HeightCurveSha256(HeightProfile(level, 4242, 1024, 512).BuildCurve());
    EXPECT_EQ(once, HeightCurveSha256(HeightProfile(level, 4242, 1024, 512).BuildCurve()));
    // Neighbouring seeds must give different hashes, or the hash could not tell one terrain from
    // another.
    EXPECT_NE(once, HeightCurveSha256(HeightProfile(level, 4243, 1024, 512).BuildCurve()));
}

}  // namespace
}  // namespace sortie
