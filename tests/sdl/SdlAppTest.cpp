/*
 * Starts the application through RunApp with small lambdas as factory and hooks, and checks exit
 * codes, the order in which those are called and the window that results. The lambdas write to
 * locals captured by reference, which the tests read once RunApp has returned. Tests that need a
 * data folder put the process id in its name and clear it before and after. The last test goes
 * around RunApp and builds a Window and an SdlRenderer directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"
#include "services/DataFolderLock.h"

namespace sortie::sdl {
namespace {

// Puts a program name in front, since argument parsing expects one in argv[0]. The list is a copy,
// but it holds bare pointers, so the strings behind them must live until RunApp returns.
int RunGame(std::vector<const char*> args, const GameFactory& factory, const StartHooks& hooks) {
    args.insert(args.begin(), "sortie");
    return RunApp(int(args.size()), args.data(), factory, hooks);
}

TEST(SdlAppTest, ABadRendererNameExitsWithTwo) {
    bool prepared = false;
    StartHooks hooks;
    hooks.Prepare = [&](const std::filesystem::path&) {
        prepared = true;
        return PlatformChoices{};
    };
    // An empty name and a capitalised one are refused just like an unknown one. The factory is
    // left empty because the run has to end before a game is made.
    for (const char* bad : {"gpu", "", "Software"})
        EXPECT_EQ(RunGame({"--headless", "--renderer", bad}, {}, hooks), 2) << bad;
    EXPECT_FALSE(prepared);
}

TEST(SdlAppTest, StoredChoicesAreAskedForWithTheDataFolderBeforeTheGameStarts) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sortie_app_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::path seen;
    StartHooks hooks;
    hooks.Prepare = [&](const std::filesystem::path& dataFolder) {
        seen = dataFolder;
        return PlatformChoices{true, true, engine::DisplayMode{800, 600, 60}};
    };
    // Starts as true, so the check for false below also proves that the factory ran and asked.
    bool fullScreenInGame = true;
    bool started = false;
    const GameFactory factory = [&](AppContext& app) -> std::shared_ptr<void> {
        // The path is filled in by Prepare, so this records the order of the two calls and not
        // merely that the factory was reached.
        started = !seen.empty();
        // Headless windows never go full screen nor take a stored mode, whatever was stored.
        fullScreenInGame = app.Services.IsFullScreen();
        return nullptr;
    };
    const std::string dir = folder.string();
    EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", dir.c_str()}, factory, hooks), 0);
    EXPECT_EQ(seen, folder);
    // The test removed this folder and did not create it again, so its presence shows that the run
    // made it.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(started);
    EXPECT_FALSE(fullScreenInGame);
    std::filesystem::remove_all(folder);
}

// A second game on a data folder another one holds is turned away before it reads or writes
// anything there; once the holder is gone it starts.
TEST(SdlAppTest, ASecondGameOnTheSameDataFolderExitsWithOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sortie_app_lock_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    bool prepared = false;
    bool started = false;
    StartHooks hooks;
    hooks.Prepare = [&](const std::filesystem::path&) {
        prepared = true;
        return PlatformChoices{};
    };
    const GameFactory factory = [&](AppContext&) -> std::shared_ptr<void> {
        started = true;
        return nullptr;
    };
    const std::string dir = folder.string();
    {
        // The lock lives until the closing brace, so the first run meets a held folder and the
        // second, after the block, a free one.
        DataFolderLock first = DataFolderLock::Acquire(folder);
        ASSERT_TRUE(first.Held()) << first.Message();
        EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", dir.c_str()}, factory, hooks), 1);
        // Both flags still being false shows that the refusal comes before Prepare and before the
        // factory.
        EXPECT_FALSE(prepared);
        EXPECT_FALSE(started);
    }
    // The arguments are the same as before; only the released lock turns exit code 1 into 0.
    EXPECT_EQ(RunGame({"--headless", "--frames", "2", "--data-dir", dir.c_str()}, factory, hooks), 0);
    EXPECT_TRUE(started);
    // The game let go of it when it ended.
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Held());
    std::filesystem::remove_all(folder);
}

// A stored window larger than the display (or than any window should be) opens at the size the
// display shows.
TEST(SdlAppTest, AStoredWindowSizeIsKeptWithinTheDisplay) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sortie_app_size_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    StartHooks hooks;
    hooks.Prepare = [](const std::filesystem::path&) {
        return PlatformChoices{false, true, engine::DisplayMode{32768, 32768, 60}};
    };
    engine::DisplayMode opened;
    SDL_Rect usable{};
    const GameFactory factory = [&](AppContext& app) -> std::shared_ptr<void> {
        opened = app.Services.CurrentDisplayMode();
        // Asked inside the factory because SDL answers this only while its video subsystem is
        // running, which may no longer hold once RunApp has returned.
        SDL_GetDisplayUsableBounds(0, &usable);
        return nullptr;
    };
    const std::string dir = folder.string();
    // Runs without --headless, as a headless window would not take the stored mode at all.
    EXPECT_EQ(RunGame({"--frames", "1", "--data-dir", dir.c_str()}, factory, hooks), 0);
    // A width of 0 would mean that the factory never ran or the query failed, and the comparisons
    // below would say nothing.
    ASSERT_GT(usable.w, 0);
    EXPECT_GT(opened.Width, 0);
    EXPECT_LE(opened.Width, usable.w);
    EXPECT_LE(opened.Height, usable.h);
    std::filesystem::remove_all(folder);
}

TEST(RendererFallbackTest, AFailedAcceleratedRendererFallsBackToSoftware) {
    // The dummy video driver has no GPU context to give.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the renderer and the window before the video subsystem is shut
        // down.
        Window::Config config;
        config.Hidden = true;
        config.Width = 320;
        config.Height = 180;
        std::string error;
        auto window = Window::Create(config, error);
        ASSERT_NE(window, nullptr) << error;
        SdlRenderer::Config rc;
        // Asks for acceleration, so a software renderer coming back has to be the fallback and
        // must carry a reason.
        rc.Software = false;
        auto renderer = SdlRenderer::Create(window->Handle(), rc, error);
        ASSERT_NE(renderer, nullptr) << error;
        if (renderer->IsAccelerated())
            GTEST_SKIP() << "this machine's dummy driver has an accelerated renderer";
        EXPECT_FALSE(renderer->FallbackReason().empty());
        // Set before the frame is drawn, because the pixels are read only after EndFrame.
        renderer->SetKeepFrames(true);
        // The list stays empty, so the clear colour is all there is to see.
        engine::DrawList list;
        renderer->BeginFrame(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        renderer->Submit(list);
        renderer->EndFrame();
        std::vector<uint32_t> pixels;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        EXPECT_EQ(w, 320);
        // Index 90 * 320 + 160 = 28960 is the middle of the 320 by 180 picture, and the value is
        // opaque red with red in the lowest byte.
        EXPECT_EQ(pixels[size_t(90 * 320 + 160)], 0xff0000ffu);

        rc.Software = true;
        window.reset();
        window = Window::Create(config, error);
        renderer = SdlRenderer::Create(window->Handle(), rc, error);
        ASSERT_NE(renderer, nullptr) << error;
        // Software that was asked for is no fallback, so no reason is given.
        EXPECT_TRUE(renderer->FallbackReason().empty());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sortie::sdl
