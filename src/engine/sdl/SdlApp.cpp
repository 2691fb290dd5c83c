#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/app/HeapTrim.h"
#include "engine/app/HomeFolder.h"
#include "engine/app/ProcessSignals.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/AudioDevice.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/GameControllers.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/SdlVersion.h"
#include "engine/sdl/Window.h"
#include "engine/time/DateTime.h"
#include "services/DataFolderLock.h"

namespace sortie::sdl {

namespace {

using engine::Options;

// Headless runs start from a fixed instant so that they are reproducible.
const int64_t kHeadlessStartUtc = engine::TicksFromDate(2026, 1, 1, 12, 0, 0);
// Free pages go back to the system a second after the start (the renderer's first draws done)
// and every ten seconds after, counted in frames at 60 Hz; headless, in steps of the same time.
constexpr int64_t kTrimFirstFrame = 60;
constexpr int64_t kTrimEveryFrames = 600;

// SDL up for the run, down again however the run ends.
class SdlSession {
public:
    bool Start(bool headless, std::string& error) {
        // SIGINT and SIGTERM are the program's own (ProcessSignals), headless or not.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const bool driverAsked = asked != nullptr && asked[0] != '\0';
        // Over SDL_VIDEODRIVER too: --headless means no window whatever the environment says.
        if (headless)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = SDL_GetError();
            return false;
        }
        started = true;
        // Without a display SDL falls back to a driver with no screen; a game meant for a
        // window would then run unseen. Only taken when asked for.
        const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        if (!headless && !driverAsked && (driver == "offscreen" || driver == "dummy")) {
            error = "neither DISPLAY nor WAYLAND_DISPLAY names a display";
            return false;
        }
        // A machine without controller support still plays with keyboard and mouse.
        controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        images = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        return true;
    }
    ~SdlSession() {
        if (images)
            IMG_Quit();
        if (started)
            SDL_Quit();
    }
    bool Controllers() const { return controllers; }

private:
    bool started = false;
    bool controllers = false;
    bool images = false;
};

struct Platform {
    std::unique_ptr<Window> Win;
    std::unique_ptr<SdlRenderer> Renderer;
};

// For notes that matter only with logging on. Failures the user must see are printed straight to
// stderr instead.
void Log(const Options& opts, const std::string& line) {
    if (opts.Log)
        std::fprintf(stderr, "sortie: %s\n", line.c_str());
}

// Reads back what the renderer last drew, so it runs after Draw and while the renderer still
// exists. Either failure is reported here; the caller only turns false into an exit status.
bool WriteScreenshot(SdlRenderer& renderer, const std::string& file) {
    std::vector<uint32_t> pixels;
    int w = 0;
    int h = 0;
    std::string error;
    if (!renderer.ReadPixels(pixels, w, h)) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
    } else if (WritePng(file, pixels, w, h, error)) {
        return true;
    }
    std::fprintf(stderr, "sortie: screenshot failed: %s\n", error.c_str());
    return false;
}

// One game per data folder: false, once the player is told (in a box too when a window can
// open), when another game holds it. A folder that cannot be locked is played on all the same.
bool ClaimDataFolder(const std::string& program, const Options& opts, const std::filesystem::path& folder,
                     DataFolderLock& lock) {
    lock = DataFolderLock::Acquire(folder);
    if (lock.Busy()) {
        const std::string advice = "close that game first, or give this one another --data-dir";
        std::fprintf(stderr, "%s: %s; %s\n", program.c_str(), lock.Message().c_str(), advice.c_str());
        if (!opts.Headless) {
            std::string box = "Another game is running on the data folder " + folder.string();
            if (lock.Holder())
                box += " (process " + std::to_string(*lock.Holder()) + ")";
            box += ".\n\nClose that game first, or give this one another --data-dir.";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sortie is already running", box.c_str(), nullptr);
        }
        return false;
    }
    if (!lock.Held())
        std::fprintf(stderr, "%s: %s; playing on without it\n", program.c_str(), lock.Message().c_str());
    return true;
}

// Takes the list from the caller so that a loop can pass the same one for each frame. It is built
// for the renderer's current size, which may have changed since the previous frame.
void Draw(engine::Engine& engine, SdlRenderer& renderer, engine::DrawList& list, engine::Color clear) {
    engine.BuildDrawList(list, renderer.Width(), renderer.Height());
    renderer.BeginFrame(clear);
    renderer.Submit(list);
    renderer.EndFrame();
}

// The refresh rate of the display the window is on; 0 when it does not say.
int RefreshRate(Window& window) {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window.Handle()), 0);
    return SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

// The window loop: as many fixed steps as real time asks (at most 30 per drawn frame), then one
// frame, at the display's rate: paced by vsync, or by a sleep where the renderer has none.
void RunWindowed(AppContext& ctx, Window& window, SdlRenderer& renderer, EventPump& pump) {
    engine::Engine& engine = ctx.Eng;
    engine::FrameClock& frames = engine.GetFrameClock();
    engine::DrawList list;
    const std::optional<int64_t> limit = ctx.Opts.Frames;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    const auto seconds = [ticksPerSecond] { return double(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    FramePacer pacer(RefreshRate(window), renderer.WaitsForVSync(), frames.TargetFrameRate());
    Log(ctx.Opts, std::string("frames paced by ") +
                      (pacer.CurrentMode() == FramePacer::Mode::VSync ? "vsync" : "sleep") + " at " +
                      std::to_string(FramePacer::FrameRate(RefreshRate(window), frames.TargetFrameRate())) +
                      " Hz");
    Uint64 last = SDL_GetPerformanceCounter();
    int64_t stepped = 0;
    engine::HeapTrim trim(kTrimFirstFrame, kTrimEveryFrames);
    while (true) {
        pump.Pump();
        if (pump.QuitRequested() || window.QuitRequested() || engine::ProcessSignals::QuitSignal() != 0)
            break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / ticksPerSecond;
        last = now;
        int due = frames.StepsFor(elapsed);
        // The first frame shows the first step, so a run of a few steps draws no frame twice.
        if (stepped == 0)
            due = std::max(due, 1);
        if (limit)
            due = int(std::min<int64_t>(due, *limit - stepped));
        for (int i = 0; i < due && engine::ProcessSignals::QuitSignal() == 0; ++i) {
            // A scripted key is in the queue as its step begins, like a player's.
            if (pump.PushScriptedKeys(stepped + i + 1))
                pump.Pump();
            engine.Step();
        }
        stepped += due;
        if ((SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_MINIMIZED) != 0) {
            SDL_Delay(16);
            continue;
        }
        const bool lastFrame = limit && stepped >= *limit;
        Draw(engine, renderer, list, ctx.ClearColor);
        if (lastFrame || window.QuitRequested())
            break;
        trim.Tick();
        // The window may have moved to a display of another rate.
        pacer.SetRate(RefreshRate(window), frames.TargetFrameRate());
        const bool waited = pacer.CurrentMode() == FramePacer::Mode::VSync;
        const double rest = pacer.AfterPresent(seconds());
        if (waited && pacer.VSyncIgnored())
            Log(ctx.Opts, "the renderer does not wait for the display's refresh; frames paced by sleep");
        if (rest > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

}  // namespace

std::filesystem::path FindAssetFolder() {
    // SDL allocates this string, so it is copied into a path and then released with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed = std::filesystem::path(base) / SORTIE_ASSETS_FROM_BIN;
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(installed / "sprites", ec) &&
            std::filesystem::is_directory(installed / "strings", ec))
            return installed.lexically_normal();
    }
    // Used when the folder beside the program lacks sprites or strings. It is returned unchecked,
    // which is why RunApp tests for the sprites itself.
    return std::filesystem::path(SORTIE_SOURCE_ASSETS);
}

int RunApp(int argc, const char* const* argv, const GameFactory& makeGame, const StartHooks& hooks) {
    const std::string program = argc > 0 && argv != nullptr && argv[0] != nullptr
                                    ? std::filesystem::path(argv[0]).filename().string()
                                    : std::string("sortie");
    const engine::ParseResult parsed = engine::ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        std::fputs(engine::MisuseMessage(program, parsed.Error).c_str(), stderr);
        return 2;
    }
    const Options& opts = parsed.Opts;
    engine::ProcessSignals::Install();
    if (opts.Help) {
        std::fputs(engine::Usage(program).c_str(), stderr);
        return 0;
    }
    if (opts.Version) {
        std::printf("sortie %s\n%s\n", SORTIE_VERSION, LinkedLibraryVersions().c_str());
        return 0;
    }

    const std::filesystem::path assets = FindAssetFolder();
    std::error_code assetsError;
    if (!std::filesystem::is_directory(assets / "sprites", assetsError)) {
        std::fprintf(stderr, "%s: the game's data is missing: no sprites in %s\n", program.c_str(),
                     assets.string().c_str());
        return 1;
    }

    SdlSession session;
    std::string error;
    if (!session.Start(opts.Headless, error)) {
        std::fprintf(stderr, "%s: no display available (%s); use --headless to run without a window\n",
                     program.c_str(), error.c_str());
        return 1;
    }
    // Started without HOME (a service, `env -i`), the home folder is the password database's.
    if (!opts.DataDir && !engine::EnsureHomeVariable()) {
        std::fprintf(stderr,
                     "%s: no home folder: HOME is not set and the password database has no entry for this "
                     "user; use --data-dir DIR\n",
                     program.c_str());
        return 1;
    }
    const std::filesystem::path dataFolder =
        Window::ResolveDataFolder(opts.DataDir ? std::optional<std::filesystem::path>(*opts.DataDir) : std::nullopt);
    if (dataFolder.empty()) {
        std::fprintf(stderr, "%s: no data folder: %s; use --data-dir DIR\n", program.c_str(), SDL_GetError());
        return 1;
    }
    // Held until the game is gone; a replay plays from a scratch folder of its own.
    DataFolderLock folderLock;
    if (!opts.Replay && !ClaimDataFolder(program, opts, dataFolder, folderLock))
        return 1;
    const PlatformChoices choices = hooks.Prepare ? hooks.Prepare(dataFolder) : PlatformChoices{};
    if (session.Controllers()) {
        // Pads the built-in mappings miss; a bad file costs nothing but its own mappings.
        std::string padError;
        const int mapped = GameControllers::LoadMappings(dataFolder / GameControllers::kMappingFile, padError);
        if (mapped < 0)
            Log(opts, padError);
        else if (mapped > 0)
            Log(opts, std::to_string(mapped) + " controller mappings from " + GameControllers::kMappingFile);
    }

    Window::Config windowConfig;
    windowConfig.Hidden = opts.Headless;
    windowConfig.FullScreen = (opts.Fullscreen || (choices.FullScreen && !opts.Windowed)) && !opts.Headless;
    if (opts.WindowWidth && opts.WindowHeight) {
        windowConfig.Width = *opts.WindowWidth;
        windowConfig.Height = *opts.WindowHeight;
    }
    windowConfig.DataDir = dataFolder;
    std::unique_ptr<Window> window = Window::Create(windowConfig, error);
    if (window == nullptr) {
        std::fprintf(stderr, "%s: no display available (%s)\n", program.c_str(), error.c_str());
        return 1;
    }
    const bool commandLineShapesWindow = opts.WindowWidth || opts.Fullscreen || opts.Windowed;
    if (choices.Mode && !opts.Headless && !commandLineShapesWindow) {
        // A stored window no larger than this display shows (a full-screen mode is matched to one
        // of the display's own).
        engine::DisplayMode mode = *choices.Mode;
        SDL_Rect usable{};
        const int display = std::max(SDL_GetWindowDisplayIndex(window->Handle()), 0);
        if (!choices.FullScreen && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0) {
            mode.Width = std::min(mode.Width, usable.w);
            mode.Height = std::min(mode.Height, usable.h);
        }
        if (!window->SetDisplayMode(mode, choices.FullScreen))
            Log(opts, "the confirmed display mode could not be restored");
    }
    SdlRenderer::Config rendererConfig;
    // Offscreen frames come from the software renderer unless asked otherwise: no GPU needed,
    // same pixels everywhere.
    if (opts.Renderer)
        rendererConfig.Software = *opts.Renderer == "software";
    else
        rendererConfig.Software = opts.Headless || choices.SoftwareRenderer;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(window->Handle(), rendererConfig, error);
    if (renderer == nullptr) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
    renderer->SetKeepFrames(opts.Screenshot.has_value());
    Log(opts,
        "renderer " + renderer->Name() + (renderer->IsAccelerated() ? " (accelerated)" : " (software)"));
    if (!renderer->FallbackReason().empty()) {
        const std::string line =
            "the accelerated renderer failed (" + renderer->FallbackReason() + "); drawing with the software renderer";
        // Said even without --log when the command line asked for the GPU.
        if (opts.Renderer && !opts.Log)
            std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
        Log(opts, line);
    }

    // Headless runs make no sound; the mixer still runs so the game behaves the same.
    AudioDevice audio;
    if (!opts.Headless)
        audio.Open(48000, true);
    engine::Mixer mixer(audio.SampleRate());
    engine::Mixer::SetDefault(&mixer);
    if (opts.Mute)
        mixer.SetBusMuted(engine::Bus::Master, true);

    engine::ClockService clock =
        opts.Headless ? engine::ClockService::Stepped(kHeadlessStartUtc) : engine::ClockService::Real();
    if (opts.ClockSeed)
        clock.SetSeedOverride(*opts.ClockSeed);
    engine::Engine engine(clock);

    GameControllers pads;
    window->SetControllers(&pads);
    EventPump pump(engine.GetInput(), pads);
    pump.SetKeyScript(opts.Keys);
    // Mouse events come in desktop units; the game works in the renderer's pixels.
    pump.SetPointSize(window->Width(), window->Height());
    pump.SetWindowSize(renderer->Width(), renderer->Height());
    pump.OnResized = [&](int, int) { pump.SetWindowSize(renderer->Width(), renderer->Height()); };
    // The context is made further down; these read it when the events come.
    AppContext* context = nullptr;
    pump.OnToggleFullScreen = [&] {
        const bool fullScreen = window->ToggleFullScreen();
        if (context != nullptr && context->FullScreenChanged)
            context->FullScreenChanged(fullScreen);
    };
    pump.OnFocusChanged = [&](bool focused) {
        if (context != nullptr && context->FocusChanged)
            context->FocusChanged(focused);
    };
    pump.OnRenderReset = [&] { renderer->Textures().Clear(); };

    // Rasterised art is kept in the data folder, so later starts read it back.
    SdlImageLoader images(true, engine::CacheFolder(dataFolder / "cache"));
    auto text = std::make_shared<SdlTextRasterizer>();
    if (!text->UsesTrueType())
        Log(opts, "no TrueType font found, using the built-in pixel font");
    text->SetLog([&opts](const std::string& line) { Log(opts, line); });

    AppContext ctx{engine, *window, mixer, images, text, opts, assets};
    context = &ctx;
    Log(opts, "assets in " + ctx.Assets.string());
    std::shared_ptr<void> game = makeGame ? makeGame(ctx) : nullptr;
    audio.Start([&mixer](float* out, int frames) { mixer.Mix(out, frames); });

    int status = 0;
    // The sign scripts wait for before they signal the program.
    Log(opts, "running");
    if (opts.Headless) {
        const int64_t steps = opts.Frames.value_or(1);
        engine::HeapTrim trim(kTrimFirstFrame * 5, kTrimEveryFrames * 5);
        for (int64_t i = 0; i < steps; ++i) {
            pump.PushScriptedKeys(i + 1);
            pump.Pump();
            if (window->QuitRequested() || pump.QuitRequested() || engine::ProcessSignals::QuitSignal() != 0)
                break;
            engine.Step();
            trim.Tick();
        }
        engine::DrawList list;
        Draw(engine, *renderer, list, ctx.ClearColor);
    } else {
        RunWindowed(ctx, *window, *renderer, pump);
    }
    if (opts.Screenshot && !WriteScreenshot(*renderer, *opts.Screenshot))
        status = 1;
    // Ended by a signal: everything above ran as for a quit; the status says what ended it.
    if (const int signal = engine::ProcessSignals::QuitSignal(); signal != 0) {
        Log(opts, std::string("ended by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        status = 128 + signal;
    }

    // The audio thread stops before the game's sounds and the mixer go away; scene objects go
    // before the game whose state their components may point at.
    audio.Close();
    engine.GetScene().DestroyAll();
    engine.GetScene().FlushDestroyed();
    game.reset();
    engine::Mixer::SetDefault(nullptr);
    return status;
}

}  // namespace sortie::sdl
