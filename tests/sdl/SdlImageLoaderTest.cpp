/*
 * Loads SVG and PNG files through SdlImageLoader and checks texture sizes, row order, error
 * messages and the rasters kept in a cache folder. The fixture gives each test a folder of its own
 * and a loader without a cache, whose output is the reference for a second, caching loader.
 * Textures hold the picture's bottom row first, so y = 0 is its lowest row throughout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/CacheFolder.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageLoader.h"

namespace sortie::sdl {
namespace {

namespace fs = std::filesystem;

// Pixels are 0xAABBGGRR: red sits in the lowest byte and alpha in the highest.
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

    // Replaces a file that already has this name, which the cache test uses to change a picture in
    // place. The temporary stream closes at the end of its statement, so the text is written out
    // before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto path = folder / name;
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
    // At 0.5 each band is 2.5 rows high, so the middle one of the 5 rows may mix both colours. The
    // checks below look only at the lowest and highest rows, which stay pure at each of these
    // scales.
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
        // The top byte is alpha; each comparison adds 1 or 0. Partly transparent edge pixels count
        // for neither side.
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
    // The scale is for vector pictures: at 3.0 the PNG still comes back as 2 by 2.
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
    // The first two cases fail on the file, missing or undecodable. The last two use a good SVG,
    // so only the scale can be at fault.
    const Case cases[] = {{folder / "missing.svg", 1.0f},
                          {Write("broken.png", "not a picture"), 1.0f},
                          {svg, 0.0f},
                          {svg, -1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(loader.Load(c.path, c.scale), nullptr) << c.path << " " << c.scale;
        // The message has to name the file asked for, so one left over from a different path does
        // not pass.
        EXPECT_NE(loader.LastError().find(c.path.string()), std::string::npos) << loader.LastError();
    }
}

// A kept raster comes back as it was made; one that is damaged, made from another content or
// another scale, or not a file at all, is rasterised anew with the same pixels as a loader
// without a cache makes, and the entry is written over so the next start reads it.
TEST_F(SdlImageLoaderTest, KeptRastersAreReadBackAndRebuiltWhenDamagedOrStale) {
    const engine::CacheFolder cache(folder / "cache");
    SdlImageLoader cached(false, cache);
    const auto path = Write("bands.svg", kTwoBands);
    // The reference raster, made without the cache: 20 by 10 at scale 2 gives 40 by 20.
    const std::shared_ptr<engine::Texture> fresh = loader.Load(path, 2.0f);
    ASSERT_NE(fresh, nullptr) << loader.LastError();
    // Looks the entry up under the name and key that belong to the file as it is on disk at the
    // time of the call. The key is taken from the bytes, so after the source changes an entry made
    // from the old content no longer matches.
    const auto kept = [&] {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return cache.ReadTexture(SdlImageLoader::EntryName(path, 2.0f),
                                 SdlImageLoader::EntryKey(bytes, 2.0f));
    };
    ASSERT_NE(cached.Load(path, 2.0f), nullptr);
    ASSERT_NE(kept(), nullptr);
    EXPECT_EQ(kept()->Pixels(), fresh->Pixels());

    // What the entry holds is what a later start gets, without rasterising.
    const fs::path entry = cache.EntryPath(SdlImageLoader::EntryName(path, 2.0f));
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A flat colour that the two bands could never produce, stored under the valid name and
        // key. Getting it back proves that the entry was read and the SVG was not rasterised
        // again.
        engine::Texture marker(40, 20, engine::Color::FromBytes(1, 2, 3));
        ASSERT_TRUE(cache.WriteTexture(SdlImageLoader::EntryName(path, 2.0f),
                                       SdlImageLoader::EntryKey(bytes, 2.0f), marker));
        EXPECT_EQ(cached.Load(path, 2.0f)->Pixels(), marker.Pixels());
    }

    struct Spoil {
        const char* name;
        void (*Apply)(const fs::path& entry);
    };
    const Spoil spoils[] = {
        {"a pixel flipped",
         [](const fs::path& e) {
             // Overwrites one byte and leaves the length alone, so a check of the size would not
             // notice the damage.
             std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('\x55');
         }},
        {"cut short", [](const fs::path& e) { fs::resize_file(e, fs::file_size(e) - 7); }},
        {"emptied", [](const fs::path& e) { fs::resize_file(e, 0); }},
        {"garbage", [](const fs::path& e) { std::ofstream(e, std::ios::binary) << "not an entry at all"; }},
        {"a folder",
         [](const fs::path& e) {
             // A directory stands where the entry file belongs, so it cannot be read as one; the
             // load must still deliver the picture.
             fs::remove(e);
             fs::create_directories(e);
         }},
        {"missing", [](const fs::path& e) { fs::remove_all(e); }},
    };
    // The first round starts from the marker entry, so accepting the damaged file would show up as
    // wrong pixels. Later rounds rely on the entry having been rewritten, since resize_file throws
    // when the file is missing.
    for (const Spoil& spoil : spoils) {
        spoil.Apply(entry);
        const std::shared_ptr<engine::Texture> again = cached.Load(path, 2.0f);
        ASSERT_NE(again, nullptr) << spoil.name;
        EXPECT_EQ(again->Pixels(), fresh->Pixels()) << spoil.name;
        // If the directory is still there, no entry could be written and there is nothing to
        // compare. It is cleared for the next round, whose remove_all accepts a path that is
        // already gone.
        if (fs::is_directory(entry)) {
            fs::remove_all(entry);
            continue;
        }
        ASSERT_NE(kept(), nullptr) << spoil.name;
        EXPECT_EQ(kept()->Pixels(), fresh->Pixels()) << spoil.name;
    }

    // The file changed under its name: the new picture, not the kept one, and the entry follows.
    const std::string blueOverRed =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
        "<rect x='0' y='0' width='20' height='5' fill='#0000ff'/>"
        "<rect x='0' y='5' width='20' height='5' fill='#ff0000'/></svg>";
    // Path and scale stay the same, and so does the entry's name; only the key, taken from the new
    // bytes, tells the kept raster is stale.
    Write("bands.svg", blueOverRed);
    const std::shared_ptr<engine::Texture> changed = cached.Load(path, 2.0f);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->Pixels(), loader.Load(path, 2.0f)->Pixels());
    // The bands have swapped, so the lowest row, blue before, is now red.
    EXPECT_EQ(changed->GetPixel32(1, 0), kRed);
    EXPECT_EQ(kept()->Pixels(), changed->Pixels());
    // Another scale is another entry.
    const std::shared_ptr<engine::Texture> small = cached.Load(path, 1.0f);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Width(), 20);
    // Loading at scale 1 in between must not make its 20 pixel wide raster come back for scale 2.
    EXPECT_EQ(cached.Load(path, 2.0f)->Width(), 40);
}

}  // namespace
}  // namespace sortie::sdl
