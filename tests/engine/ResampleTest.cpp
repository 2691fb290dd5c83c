#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Resample.h"

namespace sortie::engine {
namespace {

struct Sizes {
    int Texels;
    int Pixels;
};

// Up, far up (a gradient stretched across the window), down, odd ratios and the same size.
const Sizes kSizes[] = {{1024, 1417}, {8, 640}, {7, 3}, {13, 29}, {5, 5}, {340, 471}};

TEST(ResampleTest, EdgesSplitThePixelsExactlyAsNearestSamplingDoes) {
    for (const Sizes& s : kSizes) {
        const ResampleAxis axis(s.Texels, s.Pixels);
        EXPECT_EQ(axis.Edge(0), 0) << s.Texels << " to " << s.Pixels;
        EXPECT_EQ(axis.Edge(s.Texels), s.Pixels) << s.Texels << " to " << s.Pixels;
        for (int i = 0; i < s.Pixels; ++i) {
            const int t = axis.Nearest(i);
            ASSERT_LE(axis.Edge(t), i) << s.Texels << " to " << s.Pixels << " pixel " << i;
            ASSERT_LT(i, axis.Edge(t + 1)) << s.Texels << " to " << s.Pixels << " pixel " << i;
            int texel = 0;
            int weight = 0;
            axis.Linear(i, texel, weight);
            // The linear sample lies between the texel and the next, within half a texel of the
            // nearest one.
            ASSERT_TRUE(texel == t || texel + 1 == t || (texel == t && weight == 0)) << i;
            ASSERT_GE(weight, 0);
            ASSERT_LE(weight, 256);
        }
    }
}

// A w x h texture (RGBA8, row 0 at the bottom) of varied colours and alphas.
std::vector<uint32_t> Patterned(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            px[size_t(y) * size_t(w) + size_t(x)] =
                (uint32_t(x * 37 + y * 11) & 0xffu) | (uint32_t(x * 5 + y * 53) & 0xffu) << 8 |
                (uint32_t(x * y) & 0xffu) << 16 | uint32_t((x + y) % 3 * 127) << 24;
    }
    return px;
}

// The whole copy with its outer pixels, (sw + 2) x (sh + 2).
std::vector<uint32_t> Whole(const std::vector<uint32_t>& px, int w, int h, int sw, int sh, bool linear,
                            bool argb) {
    std::vector<uint32_t> out(size_t(sw + 2) * size_t(sh + 2));
    ResamplePixels(px.data(), w, h, sw, sh, linear, argb, RectI{-1, -1, sw + 2, sh + 2}, out.data());
    return out;
}

TEST(ResampleTest, APartComesOutAsTheSamePixelsOfTheWholeCopy) {
    const int w = 19;
    const int h = 11;
    const int sw = 31;
    const int sh = 25;
    const std::vector<uint32_t> px = Patterned(w, h);
    for (const bool linear : {false, true}) {
        for (const bool argb : {false, true}) {
            const std::vector<uint32_t> whole = Whole(px, w, h, sw, sh, linear, argb);
            for (const RectI part : {RectI{-1, -1, 5, 4}, RectI{7, 3, 11, 9}, RectI{20, 14, 12, 12}}) {
                std::vector<uint32_t> out(size_t(part.w) * size_t(part.h));
                ResamplePixels(px.data(), w, h, sw, sh, linear, argb, part, out.data());
                for (int y = 0; y < part.h; ++y) {
                    for (int x = 0; x < part.w; ++x)
                        ASSERT_EQ(out[size_t(y) * size_t(part.w) + size_t(x)],
                                  whole[size_t(part.y + y + 1) * size_t(sw + 2) + size_t(part.x + x + 1)])
                            << "linear " << linear << " argb " << argb << " at " << part.x + x << ","
                            << part.y + y;
                }
            }
        }
    }
}

TEST(ResampleTest, ColoursAndLayoutSurviveTheResampling) {
    // Two texels across, rows counted from the bottom: red and green above, blue and white below.
    const std::vector<uint32_t> px = {0xffff0000u, 0xffffffffu, 0xff0000ffu, 0xff00ff00u};
    // Nearest, doubled: the top-left quarter is the top row's first texel (red), RGBA or ARGB.
    for (const bool argb : {false, true}) {
        const std::vector<uint32_t> out = Whole(px, 2, 2, 4, 4, false, argb);
        const auto at = [&](int x, int y) { return out[size_t(y + 1) * 6 + size_t(x + 1)]; };
        EXPECT_EQ(at(0, 0), argb ? 0xffff0000u : 0xff0000ffu);
        EXPECT_EQ(at(3, 0), 0xff00ff00u);
        EXPECT_EQ(at(0, 3), argb ? 0xff0000ffu : 0xffff0000u);
        EXPECT_EQ(at(3, 3), 0xffffffffu);
        // The outer pixels repeat the edges.
        EXPECT_EQ(at(-1, -1), at(0, 0));
        EXPECT_EQ(at(4, 4), at(3, 3));
    }
    // Linear, a uniform texture stays uniform everywhere, its outer pixels too.
    const std::vector<uint32_t> grey(12 * 7, 0x80406020u);
    for (const uint32_t p : Whole(grey, 12, 7, 29, 17, true, false)) ASSERT_EQ(p, 0x80406020u);
    // Linear across two texels, doubled: the middle pixels mix both, the outer ones do not.
    const std::vector<uint32_t> pair = {0xff000000u, 0xff0000ffu};
    const std::vector<uint32_t> row = Whole(pair, 2, 1, 4, 1, true, false);
    EXPECT_EQ(row[size_t(1 * 6 + 1)], 0xff000000u);
    EXPECT_EQ(row[size_t(1 * 6 + 4)], 0xff0000ffu);
    EXPECT_GT(row[size_t(1 * 6 + 2)] & 0xffu, 0x20u);
    EXPECT_LT(row[size_t(1 * 6 + 2)] & 0xffu, 0x80u);
    EXPECT_GT(row[size_t(1 * 6 + 3)] & 0xffu, 0x80u);
}

TEST(ResampleTest, ChangedTexelsChangeOnlyThePixelsThatReadThem) {
    const int w = 23;
    const int h = 17;
    for (const Sizes& s : {Sizes{23, 37}, Sizes{23, 11}}) {
        const int sw = s.Pixels;
        const int sh = s.Pixels * h / w + 3;
        for (const bool linear : {false, true}) {
            for (const RectI texels : {RectI{0, 0, 3, 2}, RectI{9, 6, 4, 5}, RectI{20, 14, 3, 3}}) {
                std::vector<uint32_t> px = Patterned(w, h);
                const std::vector<uint32_t> before = Whole(px, w, h, sw, sh, linear, false);
                // `texels` counts rows from the top; the texture's rows count from the bottom.
                for (int y = texels.y; y < texels.y + texels.h; ++y) {
                    for (int x = texels.x; x < texels.x + texels.w; ++x)
                        px[size_t(h - 1 - y) * size_t(w) + size_t(x)] ^= 0x5a5a5a5au;
                }
                const std::vector<uint32_t> after = Whole(px, w, h, sw, sh, linear, false);
                const RectI reading = PixelsReading(texels, w, h, sw, sh, linear);
                bool changed = false;
                for (int y = -1; y <= sh; ++y) {
                    for (int x = -1; x <= sw; ++x) {
                        const size_t i = size_t(y + 1) * size_t(sw + 2) + size_t(x + 1);
                        if (before[i] == after[i])
                            continue;
                        changed = true;
                        ASSERT_TRUE(reading.Contains(x, y))
                            << "linear " << linear << " pixel " << x << "," << y
                            << " changed outside the pixels said to read the texels";
                    }
                }
                EXPECT_TRUE(changed);
            }
        }
    }
}

}  // namespace
}  // namespace sortie::engine
