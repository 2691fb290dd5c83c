#pragma once
// The game program's runner: command line, SDL start-up, the fixed-step loop, headless runs.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/AppServices.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Color.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/TextRasterizer.h"

namespace sortie::sdl {

// What a game is built with once the platform is up. Everything here outlives the game.
struct AppContext {
    engine::Engine& Eng;
    engine::IAppServices& Services;
    engine::Mixer& Audio;
    engine::IImageLoader& Images;
    std::shared_ptr<engine::ITextRasterizer> Text;
    const engine::Options& Opts;
    // The folder holding sprites/, strings/ and the other data files.
    std::filesystem::path Assets;
    // What the game may change: the colour of the world view behind everything.
    engine::Color ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Set by the game to hear of them: F11 or Alt+Enter switched full screen (the new state);
    // the window gained or lost the keyboard focus.
    std::function<void(bool fullScreen)> FullScreenChanged{};
    std::function<void(bool focused)> FocusChanged{};
};

// What the player's stored choices ask of the platform before the window opens; the command
// line's --fullscreen, --windowed and --renderer go over them.
struct PlatformChoices {
    bool FullScreen = false;
    bool SoftwareRenderer = false;
    // The display mode the player last confirmed; applied at start (full screen as FullScreen
    // says) unless the command line sets the size or the window kind for this run.
    std::optional<engine::DisplayMode> Mode;
};

struct StartHooks {
    // Called once with the data folder, after SDL is up and before the window opens.
    std::function<PlatformChoices(const std::filesystem::path& dataFolder)> Prepare;
};

// Builds the game: it hooks itself into the engine (step callback, scene objects, draw
// collectors) and returns the object that owns its state, kept alive until the loop ends.
using GameFactory = std::function<std::shared_ptr<void>(AppContext&)>;

// Exit status: 0 fine (also --help, --version), 1 no display, missing assets or a failed
// screenshot, 2 a bad command line.
int RunApp(int argc, const char* const* argv, const GameFactory& makeGame, const StartHooks& hooks = {});

// The installed assets (share/sortie beside the executable's bin folder) first, so an installed
// game never reads a source tree; else the source tree's assets, for a game run from its build.
std::filesystem::path FindAssetFolder();

}  // namespace sortie::sdl
