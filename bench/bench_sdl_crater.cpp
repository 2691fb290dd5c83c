// One crater from cut to screen: the mask and colour texture cut by the game's carving routine,
// then every dirty rectangle it left uploaded to the SDL textures of the software renderer on
// the offscreen driver, as the renderer does before it draws. Radius 25 (a bomb) and 60 (a big
// blast), on an 11-tile level.
// Run: build/perf/bench/bench_sdl_crater --benchmark_repetitions=15 --benchmark_report_aggregates_only=true

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/terrain/TerrainScene.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace {

using namespace sortie;

// One hidden window and software renderer for the whole run.
struct Backend {
    std::unique_ptr<sdl::Window> Win;
    std::unique_ptr<sdl::SdlRenderer> Renderer;

    Backend() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            std::exit(1);
        }
        std::string error;
        sdl::Window::Config config;
        config.Hidden = true;
        Win = sdl::Window::Create(config, error);
        sdl::SdlRenderer::Config rc;
        rc.Software = true;
        if (Win)
            Renderer = sdl::SdlRenderer::Create(Win->Handle(), rc, error);
        if (!Renderer) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            std::exit(1);
        }
    }
};

Backend& Shared() {
    static Backend backend;
    return backend;
}

// Uploads what the tiles have pending; returns the pixels sent.
int64_t UploadTiles(sdl::TextureCache& cache, const GroundController& ground) {
    int64_t sent = 0;
    for (const auto& tex : ground.Textures()) {
        const auto dirty = tex->TakeDirty();
        if (!dirty)
            continue;
        benchmark::DoNotOptimize(cache.Sync(tex->Id(), tex->Width(), tex->Height(), tex->Pixels().data(), dirty));
        sent += int64_t{dirty->w} * dirty->h;
    }
    return sent;
}

// range(0): crater radius.
void BM_CraterWithSdlUpload(benchmark::State& state) {
    const int radius = static_cast<int>(state.range(0));
    auto& cache = Shared().Renderer->Textures();
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, true});
    Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);
    level.Length = 11;
    Random rand(3);
    CollisionChecker checker;
    checker.GroundController = terrain.Ground;
    checker.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(checker.HeightCurve);
    // Every tile already on the GPU, as in play.
    UploadTiles(cache, *terrain.Ground);

    int64_t sent = 0;
    int i = 0;
    for (auto _ : state) {
        // Walks over the second and third tiles and their seams, the disc inside the editable band.
        const float x = 1000.0f + static_cast<float>((i * 37) % 1100);
        ++i;
        BombExploder(*terrain.Ground, checker).CreateCrater({x, 250.0f, 0.0f}, radius);
        sent += UploadTiles(cache, *terrain.Ground);
    }
    state.counters["px/crater"] = benchmark::Counter(double(sent) / double(state.iterations()));
    cache.Clear();
}
BENCHMARK(BM_CraterWithSdlUpload)->Arg(25)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
