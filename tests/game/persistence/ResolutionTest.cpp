/*
 * Checks that a display mode written by Resolution::SaveFile is read back equal by
 * Resolution::LoadFile, and that unusable input gives an empty optional. Each test gets a fresh
 * folder from the fixture and works on one path in it, either through SaveFile or by putting raw
 * bytes or another kind of file there. Steps within a test share that path, so their order
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/persistence/Resolution.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

class ResolutionFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    ResolutionFileTest()
        : folder(fs::temp_directory_path() / ("sortie-resolution-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~ResolutionFileTest() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a load follows.
    void WriteRaw(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    fs::path folder;
    // Built from folder, so it must stay declared after it: members are initialized in declaration
    // order.
    fs::path file = folder / "settings.vsk";
};

TEST_F(ResolutionFileTest, ASavedModeComesBackAndAMissingFileGivesNone) {
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    std::string error;
    ASSERT_TRUE((Resolution{false, 1920, 1080, 60}).SaveFile(file, error)) << error;
    EXPECT_EQ(Resolution::LoadFile(file), (Resolution{false, 1920, 1080, 60}));
    ASSERT_TRUE((Resolution{true, 1280, 720, 59}).SaveFile(file, error)) << error;
    EXPECT_EQ(Resolution::LoadFile(file), (Resolution{true, 1280, 720, 59}));
}

TEST_F(ResolutionFileTest, DamagedOrSizelessFilesGiveNone) {
    std::string error;
    // Saving a mode without a size succeeds; it is the load that turns it down.
    ASSERT_TRUE((Resolution{true, 0, 0, 60}).SaveFile(file, error)) << error;
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    // The explicit length keeps the zero bytes; without it the string would end after the first
    // byte.
    WriteRaw(std::string("\x01\x00\x00\x00\x80\x07", 6));
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    WriteRaw(std::string(17, '\x02'));
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
}

// What is no settings file gives none, at once: nothing is waited on or read whole.
TEST_F(ResolutionFileTest, HostileFilesGiveNoneAtOnce) {
    std::string error;
    ASSERT_TRUE((Resolution{true, 1280, 720, 60}).SaveFile(file, error)) << error;
    std::string big;
    {
        std::ifstream in(file, std::ios::binary);
        big.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    big += std::string(8192, '\0');
    WriteRaw(big);
    EXPECT_FALSE(Resolution::LoadFile(file).has_value()) << "a valid start in a file far too large";
    fs::remove(file);
    // With no writer, a plain blocking open of a FIFO for reading would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    fs::remove(file);
    fs::create_directories(file / "x");
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    fs::remove_all(file);
    // Reading this device never reaches an end, so a loader that read to the end would not return.
    fs::create_symlink("/dev/zero", file);
    EXPECT_FALSE(Resolution::LoadFile(file).has_value());
    fs::remove(file);
}

// A stored size no window should have comes back no larger than a side can be.
TEST_F(ResolutionFileTest, HugeSizesAreClamped) {
    struct Case {
        int32_t Width, Height, WantWidth, WantHeight;
    };
    // Each side is limited on its own, without keeping the proportions: 16385x720 gives 16384x720,
    // while 16384 itself passes unchanged.
    for (const Case& c : {Case{32768, 32768, 16384, 16384}, Case{16385, 720, 16384, 720},
                          Case{2147483647, 1080, 16384, 1080}, Case{16384, 16384, 16384, 16384}}) {
        std::string error;
        ASSERT_TRUE((Resolution{true, c.Width, c.Height, 60}).SaveFile(file, error)) << error;
        EXPECT_EQ(Resolution::LoadFile(file), (Resolution{true, c.WantWidth, c.WantHeight, 60}))
            << c.Width << "x" << c.Height;
    }
}

}  // namespace
}  // namespace sortie
