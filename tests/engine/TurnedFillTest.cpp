#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TurnedFill.h"

namespace sortie::engine {
namespace {

constexpr int kW = 16;
constexpr int kH = 12;
constexpr uint32_t kBack = 0x11203040u;  // 0xAARRGGBB, its top byte must stay

// A 4 x 2 texture, row 0 at the bottom: distinct opaque colours, one texel half transparent and
// one clear.
Texture Sample() {
    Texture tex(4, 2, Color::Clear());
    const uint32_t rgba[8] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0x80ffffffu,
                              0xff00ffffu, 0xffff00ffu, 0xffffff00u, 0x00000000u};
    for (int i = 0; i < 8; ++i) tex.SetPixel32(i % 4, i / 4, rgba[i]);
    return tex;
}

// 0xAARRGGBB on screen for a texel given as RGBA8, opaque.
uint32_t OnScreen(uint32_t rgba) {
    return (kBack & 0xff000000u) | ((rgba & 0xffu) << 16) | (rgba & 0xff00u) | ((rgba >> 16) & 0xffu);
}

std::vector<uint32_t> Fill(const TurnedQuad& q, const Texture& tex, RectI clip = RectI{0, 0, kW, kH}) {
    std::vector<uint32_t> px(size_t(kW) * kH, kBack);
    FillTurned(q, tex, clip, px.data(), kW, kH, kW);
    return px;
}

TurnedQuad Quad(float cx, float cy, float w, float h, float degrees) {
    TurnedQuad q;
    q.Centre = Vec2{cx, cy};
    q.Width = w;
    q.Height = h;
    q.Degrees = degrees;
    return q;
}

TEST(TurnedFillTest, UprightAtItsOwnSizeEveryPixelTakesItsTexel) {
    const Texture tex = Sample();
    // Covers pixels x 2..5, y 3..4: the top screen row shows texture row 1.
    const std::vector<uint32_t> px = Fill(Quad(4.0f, 4.0f, 4.0f, 2.0f, 0.0f), tex);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            const uint32_t got = px[size_t(y) * kW + size_t(x)];
            if (!inside) {
                ASSERT_EQ(got, kBack) << x << "," << y;
                continue;
            }
            const uint32_t texel = tex.GetPixel32(x - 2, 4 - y);
            if (texel >> 24 == 0xffu) {
                ASSERT_EQ(got, OnScreen(texel)) << x << "," << y;
            }
        }
    }
    // The clear texel (top row, last column) leaves the pixel alone; the half one mixes.
    EXPECT_EQ(px[size_t(3) * kW + 5], kBack);
    const uint32_t half = px[size_t(4) * kW + 5];
    EXPECT_EQ(half >> 24, kBack >> 24);
    EXPECT_NEAR(int((half >> 16) & 0xffu), (0xff + 0x20) / 2, 2);
    EXPECT_NEAR(int(half & 0xffu), (0xff + 0x40) / 2, 2);
}

TEST(TurnedFillTest, AQuarterTurnClockwisePutsTheTopLeftTexelTopRight) {
    const Texture tex = Sample();
    // 8 x 4 turned a quarter: 4 wide and 8 high on screen, x 4..7, y 2..9.
    const std::vector<uint32_t> px = Fill(Quad(6.0f, 6.0f, 8.0f, 4.0f, 90.0f), tex);
    // The image's top-left texel (column 0 of row 1) at the top-right, its top-right texel
    // (clear) at the bottom-right, its bottom-left (column 0 of row 0) at the top-left.
    EXPECT_EQ(px[size_t(2) * kW + 7], OnScreen(tex.GetPixel32(0, 1)));
    EXPECT_EQ(px[size_t(9) * kW + 7], kBack);
    EXPECT_EQ(px[size_t(2) * kW + 4], OnScreen(tex.GetPixel32(0, 0)));
    EXPECT_EQ(px[size_t(2) * kW + 3], kBack);
    EXPECT_EQ(px[size_t(10) * kW + 5], kBack);
}

TEST(TurnedFillTest, TintMirrorAndClipApply) {
    const Texture tex = Sample();
    TurnedQuad q = Quad(4.0f, 4.0f, 4.0f, 2.0f, 0.0f);
    // Mirrored left to right and tinted half grey.
    std::swap(q.U0, q.U1);
    q.Col = Color(0.5f, 0.5f, 0.5f);
    std::vector<uint32_t> px = Fill(q, tex);
    // The bottom row's first texel (red) is now at the right end, at half strength.
    EXPECT_EQ(px[size_t(4) * kW + 5], (kBack & 0xff000000u) | 0x800000u);
    // Clipped to the left half: the right half stays as it was.
    px = Fill(Quad(4.0f, 4.0f, 4.0f, 2.0f, 0.0f), tex, RectI{0, 0, 4, kH});
    EXPECT_EQ(px[size_t(4) * kW + 3], OnScreen(tex.GetPixel32(1, 0)));
    EXPECT_EQ(px[size_t(4) * kW + 4], kBack);
}

TEST(TurnedFillTest, ATextureWithItsPixelsLetGoFillsNothing) {
    Texture tex = Sample();
    tex.ReleasePixels();
    for (const uint32_t p : Fill(Quad(4.0f, 4.0f, 4.0f, 2.0f, 30.0f), tex)) ASSERT_EQ(p, kBack);
}

}  // namespace
}  // namespace sortie::engine
