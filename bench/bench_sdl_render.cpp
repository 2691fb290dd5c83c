// Frames per second of the full render at 1280 x 720 on SDL's offscreen driver: the game scene
// with its sprites, terrain tiles, particles and interface, built into a draw list and drawn by
// the software or the accelerated renderer. The test pilot flies Endless level 40 (busy) or
// sits in the main menu; each frame is preceded by the five steps a 60 Hz display asks for,
// which are not timed. Counters: the frame's drawing alone (median, 90th and 99th percentile,
// slowest), `cpu_us` the CPU time a frame's drawing costs the process (every thread: an OpenGL
// driver on the CPU rasterises on several) and, as `step_draw_*`, the drawing with the five steps
// before it.
// Run: build/perf/bench/bench_sdl_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// With SORTIE_RENDER_SHOTS=DIR the frames 0, 300 and 599 of each case are written there as PNG
// files, to compare the picture of two builds pixel by pixel (such a run reads every frame back:
// its times are not the figures).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/Window.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/pilot/TestPilot.h"
#include "services/Localizer.h"

namespace {

using namespace sortie;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kStepsPerFrame = engine::FrameClock::kStepsPerSecond / 60;
constexpr int kWarmUpSteps = 8 * engine::FrameClock::kStepsPerSecond;
constexpr int kFrames = 600;

// SDL with the offscreen driver, for the whole program.
struct Video {
    Video() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            std::exit(1);
        }
    }
    ~Video() { SDL_Quit(); }
};

// CPU seconds of the whole process so far, every thread (the OpenGL driver's among them).
double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// A hidden window, a renderer and the game scene on them.
class RenderRig {
public:
    RenderRig(bool software, std::optional<RunOptions> run)
        : folder(std::filesystem::temp_directory_path() /
                 ("sortie-bench-render-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30))),
          app(folder),
          eng(clock) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string error;
        sdl::Window::Config config;
        config.Width = kWidth;
        config.Height = kHeight;
        config.Hidden = true;
        window = sdl::Window::Create(config, error);
        if (window == nullptr) {
            Error = "no window: " + error;
            return;
        }
        sdl::SdlRenderer::Config rc;
        rc.Software = software;
        // Every frame drawn as fast as it can be: no waiting for a display.
        rc.VSync = false;
        renderer = sdl::SdlRenderer::Create(window->Handle(), rc, error);
        if (renderer == nullptr) {
            Error = "no renderer: " + error;
            return;
        }
        renderer->SetKeepFrames(std::getenv("SORTIE_RENDER_SHOTS") != nullptr);
        if (!software && !renderer->IsAccelerated()) {
            Error = "no accelerated renderer: " + renderer->FallbackReason();
            return;
        }
        GameCore::ResetProcessState();
        text = std::make_shared<sdl::SdlTextRasterizer>();
        scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, &images, SORTIE_SOURCE_ASSETS, false, text}, run);
        if (run) {
            AttachTestPilot(eng, scene->Core());
            if (Player* player = scene->Core().GetPlayer())
                player->XHp();
        }
    }
    ~RenderRig() {
        eng.GetScene().DestroyAll();
        eng.GetScene().FlushDestroyed();
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    RenderRig(const RenderRig&) = delete;
    RenderRig& operator=(const RenderRig&) = delete;

    engine::Engine& Eng() { return eng; }
    std::string Name() const { return renderer ? renderer->Name() : std::string(); }

    void Draw() {
        eng.BuildDrawList(list, renderer->Width(), renderer->Height());
        renderer->BeginFrame(RunScene::ClearColor());
        renderer->Submit(list);
        renderer->EndFrame();
    }
    size_t Quads() const { return list.Size(); }
    // The last frame as a PNG file; a failure is said on stderr, the run goes on.
    void Shoot(const std::filesystem::path& file) {
        std::vector<uint32_t> pixels;
        int w = 0;
        int h = 0;
        std::string error = "no frame kept";
        if (!renderer->ReadPixels(pixels, w, h) || !sdl::WritePng(file, pixels, w, h, error))
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
    }

    std::string Error;

private:
    std::filesystem::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    sdl::SdlImageLoader images{false};
    std::shared_ptr<sdl::SdlTextRasterizer> text;
    std::unique_ptr<RunScene> scene;
    engine::DrawList list;
};

// The Mesa driver library mapped into the process, if any: says whether "accelerated" means a
// GPU or Mesa's CPU rasteriser.
std::string GraphicsDriver() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    for (const char* driver : {"llvmpipe", "swrast", "radeonsi", "iris", "nouveau", "zink", "libgallium"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line)) {
            if (line.find(driver) != std::string::npos)
                return std::string(" via ") + line.substr(line.rfind('/') + 1);
        }
    }
    return std::string();
}

// range(0): 1 for the software renderer, 0 for the accelerated one; range(1): 1 flies Endless
// level 40, 0 shows the main menu.
void BM_FullRender(benchmark::State& state) {
    static Video video;
    const bool software = state.range(0) != 0;
    const bool level = state.range(1) != 0;
    std::optional<RunOptions> run;
    if (level)
        run = RunOptions{40, Campaign::Normal, GameMode::Endless};
    RenderRig rig(software, run);
    if (!rig.Error.empty()) {
        state.SkipWithError(rig.Error.c_str());
        return;
    }
    rig.Eng().RunSteps(kWarmUpSteps);
    rig.Draw();
    const char* shots = std::getenv("SORTIE_RENDER_SHOTS");
    const std::string shotName =
        std::string(software ? "software" : "accelerated") + (level ? "-level-" : "-menu-");
    std::vector<double> micros;
    std::vector<double> withSteps;
    micros.reserve(kFrames);
    withSteps.reserve(kFrames);
    double drawCpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto stepStart = std::chrono::steady_clock::now();
        rig.Eng().RunSteps(kStepsPerFrame);
        state.ResumeTiming();
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        rig.Draw();
        const auto end = std::chrono::steady_clock::now();
        drawCpu += ProcessCpuSeconds() - cpuBefore;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        withSteps.push_back(std::chrono::duration<double, std::micro>(end - stepStart).count());
        const size_t frame = micros.size() - 1;
        if (shots != nullptr && (frame == 0 || frame == kFrames / 2 || frame + 1 == kFrames)) {
            state.PauseTiming();
            rig.Shoot(std::filesystem::path(shots) / (shotName + std::to_string(frame) + ".png"));
            state.ResumeTiming();
        }
    }
    // An OpenGL driver queues the work and makes a later frame wait for it, so the rate is the
    // frames over the whole time; the median shows what a frame costs the calling thread.
    double total = 0.0;
    for (const double m : micros) total += m;
    std::sort(micros.begin(), micros.end());
    std::sort(withSteps.begin(), withSteps.end());
    const auto at = [](const std::vector<double>& sorted, size_t percent) {
        return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
    };
    state.counters["median_us"] = at(micros, 50);
    state.counters["fps"] = 1e6 * static_cast<double>(micros.size()) / total;
    state.counters["p90_us"] = at(micros, 90);
    state.counters["p99_us"] = at(micros, 99);
    state.counters["max_us"] = micros.back();
    state.counters["cpu_us"] = 1e6 * drawCpu / static_cast<double>(micros.size());
    state.counters["step_draw_p99_us"] = at(withSteps, 99);
    state.counters["step_draw_max_us"] = withSteps.back();
    state.counters["quads"] = static_cast<double>(rig.Quads());
    state.SetLabel(rig.Name() + GraphicsDriver());
}
BENCHMARK(BM_FullRender)
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->ArgNames({"software", "level"})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
