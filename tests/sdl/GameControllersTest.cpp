/*
 * Loads controller mapping files and asks SDL afterwards what it knows about one fixed GUID. Each
 * test writes its files into a folder of its own, hands the path to LoadMappings and compares both
 * the returned count and SDL's resulting mapping. That count covers newly added mappings, not
 * replaced ones.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/GameControllers.h"

namespace sortie::sdl {
namespace {

// A pad this machine's SDL has no mapping for.
constexpr const char* kGuid = "03000000d1e50000c0de000000000000";

class ControllerMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The test name and process id keep runs that happen at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("sortie_pad_mapping_test_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = folder / GameControllers::kMappingFile;
        // Replaces any earlier content, and binary mode keeps the bytes as given. The temporary
        // stream closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Mapping() {
        // SDL returns a string that the caller must release with SDL_free, or null when it has no
        // mapping, so the text is copied before it is freed.
        char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid));
        const std::string text = m != nullptr ? m : "";
        SDL_free(m);
        return text;
    }

    std::filesystem::path folder;
};

TEST_F(ControllerMappingTest, TheFileAddsMappingsAndALaterOneReplacesAnEarlier) {
    ASSERT_EQ(Mapping(), "");
    const std::string line =
        std::string(kGuid) + ",Desk Pad,a:b1,b:b0,start:b6,leftx:a0,lefty:a1,platform:Linux,\n";
    std::string error;
    EXPECT_EQ(GameControllers::LoadMappings(Write("# pads of this machine\n" + line), error), 1) << error;
    EXPECT_NE(Mapping().find("Desk Pad,a:b1,b:b0"), std::string::npos) << Mapping();

    const std::string changed = std::string(kGuid) + ",Desk Pad,a:b0,b:b1,start:b7,platform:Linux,\n";
    // Returns 0 although the mapping does change, because the GUID was already known and nothing
    // was added.
    EXPECT_EQ(GameControllers::LoadMappings(Write(changed), error), 0) << error;
    EXPECT_NE(Mapping().find("Desk Pad,a:b0,b:b1"), std::string::npos) << Mapping();
}

TEST_F(ControllerMappingTest, AMissingOrBadFileChangesNothing) {
    std::string error;
    EXPECT_EQ(GameControllers::LoadMappings(folder / "none.txt", error), 0);
    // Three kinds of bad content: bytes that are no mapping at all, with the length of 30 given
    // explicitly, a line that ends before any binding, and a complete line for another platform.
    const std::string bad[] = {
        std::string("\x01\x02 garbage,,,\nnot a mapping\n\xff\xfe", 30),
        std::string(kGuid) + ",Half A Line",
        std::string(kGuid) + ",Wrong Machine,a:b0,platform:Windows,\n",
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(GameControllers::LoadMappings(Write(text), error), 0);
        EXPECT_EQ(Mapping(), "");
    }
}

}  // namespace
}  // namespace sortie::sdl
