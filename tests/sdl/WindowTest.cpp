#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/EventPump.h"
#include "engine/sdl/Window.h"

namespace sortie::sdl {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // ctest runs each test in a process of its own, in parallel: one folder per test and process.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder lies two levels below the test's own root, so creating it means creating
        // missing parents too. Going up twice with parent_path gives the root, which is what gets
        // removed.
        folder = std::filesystem::temp_directory_path() /
                 ("sortie_window_test_" + name + "_" + std::to_string(getpid())) / "nested" / "data";
        std::filesystem::remove_all(folder.parent_path().parent_path());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder.parent_path().parent_path());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Uses EXPECT because ASSERT returns without a value and cannot be used in a function that
    // returns one. Callers therefore check for null themselves before using the window.
    std::unique_ptr<Window> Open(std::optional<std::filesystem::path> dataDir = std::nullopt) {
        Window::Config config;
        config.Hidden = true;
        config.DataDir = dataDir;
        std::string error;
        auto window = Window::Create(config, error);
        EXPECT_NE(window, nullptr) << error;
        return window;
    }

    std::filesystem::path folder;
};

// A run without a window is a desktop's, whatever touch devices SDL knows; the offscreen
// driver knows none.
TEST_F(WindowTest, AHiddenWindowHasNoTouchScreen) {
    auto window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HasTouchScreen());
    EXPECT_FALSE(TouchScreenAttached());
}

TEST_F(WindowTest, DataDirIsCreatedAndUsedAsGiven) {
    auto window = Open(folder);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DataFolder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(WindowTest, WithoutDataDirTheFolderIsPerUserAndExists) {
    // SDL puts per-user data under XDG_DATA_HOME: point it at the test's folder.
    const char* old = SDL_getenv("XDG_DATA_HOME");
    // Copied now, because changing the variable may invalidate the pointer SDL returned.
    // Afterwards that pointer is only compared with null.
    const std::string previous = old != nullptr ? old : "";
    SDL_setenv("XDG_DATA_HOME", folder.string().c_str(), 1);
    auto window = Open();
    ASSERT_NE(window, nullptr);
    const auto data = window->DataFolder();
    EXPECT_FALSE(data.empty());
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // SDL's per-user path ends in a separator. The first parent_path drops the separator and the
    // second drops the last folder name.
    EXPECT_EQ(data.lexically_normal().parent_path().parent_path(), folder / "Sortie");
    // A variable that was unset is removed again instead of being left empty, so later code in
    // this process finds the environment as it was.
    if (old != nullptr) {
        SDL_setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(WindowTest, OpensAt1280By720AndChangesSizeInAWindow) {
    auto window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 720);
    EXPECT_FALSE(window->IsFullScreen());
    ASSERT_TRUE(window->SetDisplayMode({1024, 576, 60}, false));
    EXPECT_EQ(window->Width(), 1024);
    EXPECT_EQ(window->Height(), 576);
    EXPECT_EQ(window->CurrentDisplayMode().Width, 1024);
    // A width of zero is refused.
    EXPECT_FALSE(window->SetDisplayMode({0, 576, 60}, false));
}

TEST_F(WindowTest, DisplayModesAreListedOnceEach) {
    auto window = Open();
    ASSERT_NE(window, nullptr);
    // Headless drivers may have none to offer; whatever is listed must be usable.
    const auto modes = window->DisplayModes();
    // Each mode is compared with the later ones only, which covers each pair once. An empty list
    // passes.
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_GT(modes[i].Width, 0);
        EXPECT_GT(modes[i].Height, 0);
        for (size_t j = i + 1; j < modes.size(); ++j) EXPECT_FALSE(modes[i] == modes[j]) << i << " " << j;
    }
}

TEST_F(WindowTest, FullScreenTogglesBackAndForth) {
    auto window = Open();
    ASSERT_NE(window, nullptr);
    // The return value is the state after the switch: true for full screen, false for a window.
    EXPECT_TRUE(window->ToggleFullScreen());
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_FALSE(window->ToggleFullScreen());
    EXPECT_FALSE(window->IsFullScreen());
}

TEST(WindowFitTest, TheDefaultWindowShrinksToTheUsableAreaKeepingItsShape) {
    struct Row {
        int W, H, UsableW, UsableH, WantW, WantH;
    };
    // The expected sizes keep 48 units of the usable height free. For 1366 x 728 that leaves 680,
    // and 1280 * 680 / 720 = 1208.9 is cut to 1208. At 1024 x 768 the width is the tighter limit:
    // 720 * 1024 / 1280 = 576. A usable area of 0 x 0 leaves the size alone.
    const Row rows[] = {
        {1280, 720, 1920, 1040, 1280, 720},  // fits as it is
        {1280, 720, 1366, 728, 1208, 680},   // a 1366 x 768 laptop less its panel and a title bar
        {1280, 720, 1024, 768, 1024, 576},   // narrower than the window
        {1280, 720, 0, 0, 1280, 720},        // nothing known about the display
        {800, 600, 1280, 648, 800, 600},     // exactly the room left
    };
    for (const Row& r : rows) {
        const auto [w, h] = Window::FitSize(r.W, r.H, r.UsableW, r.UsableH);
        EXPECT_EQ(w, r.WantW) << r.UsableW << "x" << r.UsableH;
        EXPECT_EQ(h, r.WantH) << r.UsableW << "x" << r.UsableH;
        // Takes the larger of the two heights because the row for an unknown display has a usable
        // height of 0.
        EXPECT_LE(h, std::max(r.H, r.UsableH));
    }
}

TEST_F(WindowTest, AShownWindowFitsTheDisplayAndReportsItsPixels) {
    Window::Config config;
    std::string error;
    // Open is not used here because it hides the window; this configuration keeps all its
    // defaults.
    auto window = Window::Create(config, error);
    ASSERT_NE(window, nullptr) << error;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // The expected size is worked out from the display at hand, so the test holds on large and
    // small screens alike.
    const auto [w, h] = Window::FitSize(1280, 720, usable.w, usable.h);
    EXPECT_EQ(window->Width(), w);
    EXPECT_EQ(window->Height(), h);
    // Without a HiDPI screen a desktop unit is a pixel; never fewer pixels than units.
    EXPECT_GE(window->PixelWidth(), window->Width());
    EXPECT_GE(window->PixelHeight(), window->Height());
    EXPECT_NE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
}

TEST_F(WindowTest, QuitAndVibrateWithoutPads) {
    auto window = Open();
    ASSERT_NE(window, nullptr);
    // Called first with no controllers set and then with an object that was given no pads; both
    // calls must simply return.
    window->Vibrate(1.0f, 1.0f, 100);
    GameControllers pads;
    window->SetControllers(&pads);
    window->Vibrate(0.5f, 0.5f, 100);
    EXPECT_FALSE(window->QuitRequested());
    window->Quit();
    EXPECT_TRUE(window->QuitRequested());
}

}  // namespace
}  // namespace sortie::sdl
