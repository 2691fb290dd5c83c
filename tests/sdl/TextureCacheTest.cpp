#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/TextureCache.h"

namespace sortie::sdl {
namespace {

using engine::RectI;

// A software renderer drawing into a plain surface: no window needed.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        cache = std::make_unique<TextureCache>(renderer);
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // The SDL texture's pixels as the screen would get them, read by copying it onto the target.
    uint32_t TopLeftAfterCopy(SDL_Texture* tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, tex, nullptr, nullptr);
        uint32_t px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        return px;
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureCacheTest, EngineRectanglesMapToSdlRowsFromTheTop) {
    struct Case {
        RectI engine;
        int height;
        SDL_Rect sdl;
    };
    const Case cases[] = {
        {{0, 0, 4, 1}, 8, {0, 7, 4, 1}},
        {{2, 5, 3, 3}, 8, {2, 0, 3, 3}},
        {{0, 0, 8, 8}, 8, {0, 0, 8, 8}},
        {{8, 4, 16, 8}, 36, {8, 24, 16, 8}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = TextureCache::ToSdlRect(c.engine, c.height);
        EXPECT_EQ(r.x, c.sdl.x);
        EXPECT_EQ(r.y, c.sdl.y);
        EXPECT_EQ(r.w, c.sdl.w);
        EXPECT_EQ(r.h, c.sdl.h);
    }
}

TEST_F(TextureCacheTest, UnusedTexturesAreFreedAndComeBackWhole) {
    // One pixel wide: engine row 7 is the top row SDL shows first.
    std::vector<uint32_t> pixels(8, 0xff0000ffu);
    ASSERT_NE(cache->Sync(1, 1, 8, pixels.data(), std::nullopt), nullptr);
    ASSERT_NE(cache->Sync(2, 1, 8, pixels.data(), std::nullopt), nullptr);
    EXPECT_EQ(cache->Size(), 2u);
    EXPECT_EQ(TopLeftAfterCopy(cache->Sync(1, 1, 8, pixels.data(), std::nullopt)), 0xff0000ffu);

    // Changed without a dirty rectangle: a cached texture keeps its old pixels.
    pixels[7] = 0xff00ff00u;
    EXPECT_EQ(TopLeftAfterCopy(cache->Sync(1, 1, 8, pixels.data(), std::nullopt)), 0xff0000ffu);

    // Texture 2 stays in use; texture 1 is left alone long enough to be freed.
    for (int64_t i = 0; i <= TextureCache::kEvictAfterFrames; ++i) {
        cache->Sync(2, 1, 8, pixels.data(), std::nullopt);
        cache->EndFrame();
    }
    EXPECT_EQ(cache->Size(), 1u);
    // Back again, it is uploaded whole.
    EXPECT_EQ(TopLeftAfterCopy(cache->Sync(1, 1, 8, pixels.data(), std::nullopt)), 0xff00ff00u);
    EXPECT_EQ(cache->Size(), 2u);
}

// Uploads go a band of rows at a time; every row lands where it belongs, whole or dirty.
TEST_F(TextureCacheTest, TallTexturesArriveRowByRowAcrossTheBands) {
    constexpr int kRows = 3 * TextureCache::kBandRows + 7;
    std::vector<uint32_t> pixels(kRows);
    for (int y = 0; y < kRows; ++y) pixels[size_t(y)] = 0xff000000u | uint32_t(y);
    SDL_Texture* tex = cache->Sync(5, 1, kRows, pixels.data(), std::nullopt);
    ASSERT_NE(tex, nullptr);
    // SDL row r shows engine row kRows - 1 - r.
    auto shown = [&](int engineRow) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_Rect source{0, kRows - 1 - engineRow, 1, 1};
        SDL_RenderCopy(renderer, tex, &source, nullptr);
        uint32_t px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        return px;
    };
    for (int y : {0, 6, 7, TextureCache::kBandRows - 1, TextureCache::kBandRows,
                  2 * TextureCache::kBandRows + 6, kRows - 1})
        EXPECT_EQ(shown(y), pixels[size_t(y)]) << y;
    for (int y = 60; y < 140; ++y) pixels[size_t(y)] = 0xff00ff00u | uint32_t(y);
    cache->Sync(5, 1, kRows, pixels.data(), RectI{0, 60, 1, 80});
    for (int y : {59, 60, 100, 139, 140}) EXPECT_EQ(shown(y), pixels[size_t(y)]) << y;
}

// A large texture out of view goes after a moment; a small one stays for longer.
TEST_F(TextureCacheTest, LargeTexturesOutOfViewGoSooner) {
    const int side = 512;
    ASSERT_GE(int64_t(side) * side, TextureCache::kLargePixels);
    std::vector<uint32_t> large(size_t(side) * side, 0xff0000ffu);
    std::vector<uint32_t> small(4, 0xff00ff00u);
    ASSERT_NE(cache->Sync(1, side, side, large.data(), std::nullopt), nullptr);
    ASSERT_NE(cache->Sync(2, 2, 2, small.data(), std::nullopt), nullptr);
    for (int64_t i = 0; i <= TextureCache::kEvictLargeAfterFrames; ++i) cache->EndFrame();
    EXPECT_EQ(cache->Size(), 1u);
    EXPECT_EQ(TopLeftAfterCopy(cache->Sync(2, 2, 2, small.data(), std::nullopt)), 0xff00ff00u);
    EXPECT_EQ(TopLeftAfterCopy(cache->Sync(1, side, side, large.data(), std::nullopt)), 0xff0000ffu);
}

TEST_F(TextureCacheTest, NewSizeUnderTheSameIdMakesANewTexture) {
    std::vector<uint32_t> small(4, 0xff0000ffu);
    std::vector<uint32_t> large(16, 0xffff0000u);
    SDL_Texture* a = cache->Sync(7, 2, 2, small.data(), std::nullopt);
    ASSERT_NE(a, nullptr);
    SDL_Texture* b = cache->Sync(7, 4, 4, large.data(), RectI{0, 0, 1, 1});
    ASSERT_NE(b, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(b, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(cache->Size(), 1u);
    EXPECT_EQ(TopLeftAfterCopy(b), 0xffff0000u);
    EXPECT_EQ(cache->Sync(8, 0, 4, large.data(), std::nullopt), nullptr);
}

TEST_F(TextureCacheTest, EitherLayoutShowsTheSamePixelsAndCoverageFollowsTheUploads) {
    using Kind = engine::TextureCoverage::Kind;
    for (const Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_ARGB8888)}) {
        TextureCache own(renderer, format);
        // 32 x 16: two cells, both opaque, red and blue bytes apart.
        std::vector<uint32_t> pixels(32 * 16, 0xff3322aau);
        SDL_Texture* tex = own.Sync(1, 32, 16, pixels.data(), std::nullopt, false);
        ASSERT_NE(tex, nullptr);
        Uint32 held = 0;
        SDL_QueryTexture(tex, &held, nullptr, nullptr, nullptr);
        EXPECT_EQ(held, format);
        EXPECT_EQ(TopLeftAfterCopy(tex), 0xff3322aau) << SDL_GetPixelFormatName(format);
        const engine::TextureCoverage* cover = own.Coverage(1);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->At(0, 0), Kind::Opaque);
        EXPECT_EQ(cover->At(1, 0), Kind::Opaque);
        EXPECT_EQ(own.Coverage(2), nullptr);

        // A hole in the right cell, uploaded by its dirty rectangle.
        pixels[size_t(5) * 32 + 20] = 0;
        own.Sync(1, 32, 16, pixels.data(), RectI{20, 5, 1, 1}, false);
        EXPECT_EQ(cover->At(0, 0), Kind::Opaque);
        EXPECT_EQ(cover->At(1, 0), Kind::Mixed);
        // Sampled smoothly, the left cell reaches its neighbour's first column but not the hole.
        own.Sync(1, 32, 16, pixels.data(), std::nullopt, true);
        EXPECT_EQ(cover->At(0, 0), Kind::Opaque);
        pixels[size_t(5) * 32 + 16] = 0;
        own.Sync(1, 32, 16, pixels.data(), RectI{16, 5, 1, 1}, true);
        EXPECT_EQ(cover->At(0, 0), Kind::Mixed);
    }
}

}  // namespace
}  // namespace sortie::sdl
