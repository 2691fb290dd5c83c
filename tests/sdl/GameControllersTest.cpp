/*
 * Checks how GameControllers reads a file of SDL controller mappings. The fixture tests write a
 * file to a temporary folder, load it and ask SDL which mapping it now holds for one made-up pad.
 * The last test calls MappingLines directly to see which lines of a text are passed on for a
 * platform, without touching SDL or the disk.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/HostileFiles.h"
#include "engine/sdl/GameControllers.h"

namespace sortie::sdl {
namespace {

// A pad this machine's SDL has no mapping for.
constexpr const char* kGuid = "03000000d1e50000c0de000000000000";

class ControllerMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The test name and process id keep tests that run at the same time out of each other's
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
        // Binary mode keeps the bytes and line ends as given. The temporary stream closes at the
        // end of this statement, so the file is complete before its path is returned, and a second
        // call replaces the first content.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Mapping() {
        char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid));
        const std::string text = m != nullptr ? m : "";
        // SDL hands over a string the caller must free, so it is copied first. A pad without a
        // mapping gives null, which becomes an empty text here.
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
    // The result counts newly added pads: the first load returned 1, while this one replaces a
    // known mapping and returns 0 without an error.
    EXPECT_EQ(GameControllers::LoadMappings(Write(changed), error), 0) << error;
    EXPECT_NE(Mapping().find("Desk Pad,a:b0,b:b1"), std::string::npos) << Mapping();
}

TEST_F(ControllerMappingTest, AMissingOrBadFileChangesNothing) {
    std::string error;
    // A missing file is an ordinary case and gives 0, unlike a file that is refused, which gives
    // -1.
    EXPECT_EQ(GameControllers::LoadMappings(folder / "none.txt", error), 0);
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

// Nothing but a regular file within the bound is read; a FIFO in particular must not hang the
// start.
TEST_F(ControllerMappingTest, HostileFilesAreRefusedWithoutBeingRead) {
    int n = 0;
    for (const sortie::testing::Hostile& hostile : sortie::testing::HostileFiles()) {
        const std::filesystem::path at = folder / std::to_string(n++);
        // The size passed is one byte over the bound, so a file of that size is just too large to
        // be accepted.
        hostile.Make(at, GameControllers::kMaxMappingFileBytes + 1);
        std::string error;
        EXPECT_EQ(GameControllers::LoadMappings(at, error), -1) << hostile.Name;
        EXPECT_NE(error.find("cannot read " + at.string() + ": "), std::string::npos) << error;
    }
    EXPECT_EQ(Mapping(), "");
}

// Makes a mapping line for a numbered pad. The number becomes eight hex digits inside a 32-digit
// GUID, so different numbers give different pads; pad 1 has 00000001 in the middle.
std::string Line(int pad, const std::string& rest) {
    char guid[40];
    std::snprintf(guid, sizeof guid, "03000000%08x0000000000000000", unsigned(pad));
    return std::string(guid) + rest;
}

// What SDL is handed is one line per pad whatever the file holds, so its own look-ups stay
// within kMaxMappings however long the file is.
TEST(ControllerMappingLinesTest, OneLinePerPadAndHintAtMostTheBound) {
    const std::string kLinux = ",Pad,a:b0,platform:Linux,";
    std::string same;
    // All 60000 lines name the same pad, so one line remains and it is the last, Pad 59999.
    for (int i = 0; i < 60000; ++i) same += Line(1, ",Pad " + std::to_string(i) + ",a:b0,platform:Linux,\n");
    const std::vector<std::string> one = GameControllers::MappingLines(same, "Linux");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NE(one[0].find("Pad 59999,"), std::string::npos) << one[0];

    std::string many;
    // Here each line is a different pad. The first kMaxMappings are kept and the rest dropped, so
    // the last one kept has the number kMaxMappings - 1.
    for (int i = 0; i < 60000; ++i) many += Line(i, kLinux) + "\n";
    const std::vector<std::string> bounded = GameControllers::MappingLines(many, "Linux");
    ASSERT_EQ(bounded.size(), GameControllers::kMaxMappings);
    EXPECT_EQ(bounded.back(), Line(int(GameControllers::kMaxMappings) - 1, kLinux));

    // Pad 1 is for another platform, pad 4 is longer than the line bound and pad 5 ends without
    // the comma after its platform, so all three are dropped. Pad 2 stays because case is ignored
    // in the platform name, and it keeps its carriage return. Pad 3 stays twice because its two
    // lines carry opposite hints.
    const std::string mixed =
        "# a comment, platform:Linux\n" + Line(1, ",Pad,a:b0,platform:Windows,\n") +
        Line(2, ",Pad,a:b0,platform:linux,\r\n") +
        Line(3, ",Pad,a:b0,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,\n") +
        Line(3, ",Pad,a:b1,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,\n") +
        Line(4, "," + std::string(GameControllers::kMaxMappingLineBytes, 'x') + ",platform:Linux,\n") +
        Line(5, ",Pad,a:b0,platform:Linux");
    const std::vector<std::string> kept = GameControllers::MappingLines(mixed, "Linux");
    const std::vector<std::string> expected = {
        Line(2, ",Pad,a:b0,platform:linux,\r"),
        Line(3, ",Pad,a:b0,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,"),
        Line(3, ",Pad,a:b1,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,"),
    };
    EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace sortie::sdl
