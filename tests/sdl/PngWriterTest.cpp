/*
 * Writes small pictures to disk through WritePng and checks the resulting file, the error text and
 * what is left on disk after a failure. The plain tests read a picture back with SDL_image or pass
 * arguments that must be refused. The fixture tests start from an emptied folder named after the
 * process id, so counting its entries shows whether a failed write left anything extra.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "../support/HostileFiles.h"
#include "engine/sdl/PngWriter.h"

namespace sortie::sdl {
namespace {

TEST(PngWriterTest, WritesPixelsTopRowFirst) {
    const int w = 3;
    const int h = 2;
    // Top row red, green, blue; bottom row half-transparent white, black, grey.
    std::vector<uint32_t> pixels = {0xff0000ffu, 0xff00ff00u, 0xffff0000u,
                                    0x80ffffffu, 0xff000000u, 0xff808080u};
    auto file = std::filesystem::temp_directory_path() / "sortie_png_writer_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, pixels, w, h, error)) << error;

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The decoder may pick another pixel layout. RGBA32 fixes the byte order to R, G, B, A, which
    // a little-endian machine reads as 0xAABBGGRR, so 0xff0000ff is opaque red.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, w);
    ASSERT_EQ(rgba->h, h);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond the 3 * 4 = 12
        // bytes its pixels take.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < w; ++x) EXPECT_EQ(row[x], pixels[size_t(y * w + x)]) << x << "," << y;
    }
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);
}

TEST(PngWriterTest, RejectsBadInputWithAMessage) {
    std::string error;
    // Three pixels for a 2 by 2 picture that needs four.
    EXPECT_FALSE(WritePng("unused.png", {1, 2, 3}, 2, 2, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // Here the pixel count agrees with the size (0 = 0 * 0), so the empty size itself has to be
    // refused.
    EXPECT_FALSE(WritePng("unused.png", {}, 0, 0, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(WritePng("/no/such/folder/out.png", {0xffffffffu}, 1, 1, error));
    EXPECT_NE(error.find("/no/such/folder/out.png"), std::string::npos);
}

class PngWriterFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("sortie_png_writer_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    const std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 64, 0xff336699u);
};

// As on a full disk: the write stops part-way with an error. The previous picture stays and no
// partial or empty file is left.
TEST_F(PngWriterFailureTest, AWriteCutShortFailsAndKeepsTheOldFile) {
    const std::filesystem::path file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, {0xffffffffu}, 1, 1, error)) << error;
    const auto before = std::filesystem::file_size(file);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, whose text
    // is checked below.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit and the signal handler are restored
    // before any expectation runs.
    const bool written = WritePng(file, pixels, 64, 64, error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::file_size(file), before);
    int entries = 0;
    // The old picture counts 1 and anything else 10, so one leftover beside it would give 11, and
    // a leftover alone 10.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries += entry.path() == file ? 1 : 10;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST_F(PngWriterFailureTest, NothingButAFileIsReplaced) {
    sortie::testing::MakeFifo(folder / "fifo", 0);
    sortie::testing::MakeFolder(folder / "dir", 0);
    for (const char* name : {"fifo", "dir"}) {
        std::string error;
        EXPECT_FALSE(WritePng(folder / name, pixels, 64, 64, error)) << name;
        EXPECT_NE(error.find("not a file that can be replaced"), std::string::npos) << error;
    }
    // Renaming a new file onto a FIFO would succeed and turn it into a regular file, so the types
    // are checked as well as the return value.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir"));
}

}  // namespace
}  // namespace sortie::sdl
