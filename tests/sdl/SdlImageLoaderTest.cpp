/*
 * Loads SVG and PNG files through SdlImageLoader and checks the size, row order and pixels of the
 * textures, and the error text when loading fails. Each test writes its input into a folder of its
 * own, apart from the one that reads a sprite from the source assets, and the fixture deletes that
 * folder afterwards. Image files hold their top row first while textures count rows from the
 * bottom, so the colour checks look for the top of a picture at the highest y.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageLoader.h"

namespace sortie::sdl {
namespace {

// Red sits in the lowest byte and alpha in the highest, so opaque red is ff 00 00 ff from the top
// byte down.
constexpr uint32_t kRed = 0xff0000ffu;
constexpr uint32_t kBlue = 0xffff0000u;

class SdlImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs the tests in parallel processes: one folder each.
        folder = std::filesystem::temp_directory_path() /
                 ("sortie_image_loader_test_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto path = folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path folder;
    SdlImageLoader loader{false};
};

// Red over blue: the top of the picture must end up in the texture's highest rows.
const char* kTwoBands =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
    "<rect x='0' y='0' width='20' height='5' fill='#ff0000'/>"
    "<rect x='0' y='5' width='20' height='5' fill='#0000ff'/></svg>";

TEST_F(SdlImageLoaderTest, SvgIsRasterisedAtTheAskedScaleTopRowsLast) {
    auto path = Write("bands.svg", kTwoBands);
    struct Case {
        float scale;
        int w;
        int h;
    };
    // At scale 0.5 the picture is 5 rows high and the bands meet at 2.5, inside the middle row.
    // Only the outermost rows are sampled, where the colour is pure at each scale.
    for (Case c : {Case{1.0f, 20, 10}, Case{2.0f, 40, 20}, Case{0.5f, 10, 5}}) {
        auto tex = loader.Load(path, c.scale);
        ASSERT_NE(tex, nullptr) << loader.LastError();
        ASSERT_EQ(tex->Width(), c.w) << c.scale;
        ASSERT_EQ(tex->Height(), c.h) << c.scale;
        EXPECT_EQ(tex->GetPixel32(1, 0), kBlue) << c.scale;
        EXPECT_EQ(tex->GetPixel32(c.w - 2, c.h - 1), kRed) << c.scale;
    }
}

TEST_F(SdlImageLoaderTest, DemoAircraftLoadsWithOpaqueAndClearPixels) {
    auto tex =
        loader.Load(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "sprites" / "demo_aircraft.svg", 1.0f);
    ASSERT_NE(tex, nullptr) << loader.LastError();
    EXPECT_GT(tex->Width(), tex->Height());
    size_t opaque = 0;
    size_t clear = 0;
    for (uint32_t p : tex->Pixels()) {
        // Each comparison adds 0 or 1. Partly transparent edge pixels count in neither total.
        opaque += (p >> 24) == 0xff;
        clear += (p >> 24) == 0;
    }
    EXPECT_GT(opaque, tex->Pixels().size() / 4);
    EXPECT_GT(clear, size_t(0));
}

TEST_F(SdlImageLoaderTest, PngKeepsItsPixelsWithRowsFlipped) {
    // Written top row first: red then blue.
    auto path = folder / "two.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, {kRed, kRed, kBlue, kBlue}, 2, 2, error)) << error;
    // The scale of 3 must not matter for a PNG: the texture stays 2 x 2.
    auto tex = loader.Load(path, 3.0f);
    ASSERT_NE(tex, nullptr) << loader.LastError();
    ASSERT_EQ(tex->Width(), 2);
    ASSERT_EQ(tex->Height(), 2);
    EXPECT_EQ(tex->GetPixel32(0, 1), kRed);
    EXPECT_EQ(tex->GetPixel32(1, 0), kBlue);
}

TEST_F(SdlImageLoaderTest, BadFilesAndScalesGiveNullWithAReason) {
    struct Case {
        std::filesystem::path path;
        float scale;
    };
    auto svg = Write("ok.svg", kTwoBands);
    // The last two cases use a valid SVG, so only the scale can make them fail.
    const Case cases[] = {{folder / "missing.svg", 1.0f},
                          {Write("broken.png", "not a picture"), 1.0f},
                          {svg, 0.0f},
                          {svg, -1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(loader.Load(c.path, c.scale), nullptr) << c.path << " " << c.scale;
        // Read straight after the failed load, so the message has to name this case's path and not
        // an earlier one.
        EXPECT_NE(loader.LastError().find(c.path.string()), std::string::npos) << loader.LastError();
    }
}

}  // namespace
}  // namespace sortie::sdl
