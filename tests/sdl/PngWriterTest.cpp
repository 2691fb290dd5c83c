/*
 * Writes small images with WritePng, reads them back through SDL_image for an independent check,
 * and tries inputs that must fail with a message.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/PngWriter.h"

namespace sortie::sdl {
namespace {

TEST(PngWriterTest, WritesPixelsTopRowFirst) {
    const int w = 3;
    const int h = 2;
    // Top row red, green, blue; bottom row half-transparent white, black, grey.
    std::vector<uint32_t> pixels = {0xff0000ffu, 0xff00ff00u, 0xffff0000u,
                                    0x80ffffffu, 0xff000000u, 0xff808080u};
    // The first pixel, 0xff0000ff, is red: red sits in the lowest byte and alpha in the highest.
    auto file = std::filesystem::temp_directory_path() / "sortie_png_writer_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, pixels, w, h, error)) << error;

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may choose another pixel layout, so the image is converted to bytes in R, G, B, A
    // order before comparing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, w);
    ASSERT_EQ(rgba->h, h);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond the 3 * 4 = 12 bytes
        // of pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < w; ++x) EXPECT_EQ(row[x], pixels[size_t(y * w + x)]) << x << "," << y;
    }
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);
}

TEST(PngWriterTest, RejectsBadInputWithAMessage) {
    std::string error;
    // Three pixels cannot fill a 2 x 2 image, which needs four.
    EXPECT_FALSE(WritePng("unused.png", {1, 2, 3}, 2, 2, error));
    EXPECT_FALSE(error.empty());
    // The string is reused, so without clearing it the previous message would satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(WritePng("unused.png", {}, 0, 0, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(WritePng("/no/such/folder/out.png", {0xffffffffu}, 1, 1, error));
    EXPECT_NE(error.find("/no/such/folder/out.png"), std::string::npos);
}

}  // namespace
}  // namespace sortie::sdl
