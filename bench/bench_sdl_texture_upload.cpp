// Texture upload cost on SDL's software renderer (offscreen driver): a 32 x 32 dirty rectangle
// of a 1024 x 512 texture against the whole texture. Run with
//   --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
// and read the medians.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

namespace {

using sortie::engine::Color;
using sortie::engine::RectI;
using sortie::engine::Texture;

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr int kPatch = 32;

// One hidden window and software renderer for the whole run.
struct Backend {
    std::unique_ptr<sortie::sdl::Window> Win;
    std::unique_ptr<sortie::sdl::SdlRenderer> Renderer;

    Backend() {
        // The hint has to come before SDL_Init, which picks the video driver; set later, it would
        // not affect this run.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            std::exit(1);
        }
        std::string error;
        sortie::sdl::Window::Config config;
        config.Hidden = true;
        Win = sortie::sdl::Window::Create(config, error);
        sortie::sdl::SdlRenderer::Config rc;
        rc.Software = true;
        // A failed window leaves Renderer null, so the single check below reports either failure
        // with the text left in error.
        if (Win)
            Renderer = sortie::sdl::SdlRenderer::Create(Win->Handle(), rc, error);
        if (!Renderer) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            std::exit(1);
        }
    }
};

Backend& Shared() {
    // Built on the first call and reused by both benchmarks, so SDL start-up stays outside their
    // timed loops.
    static Backend backend;
    return backend;
}

// Each iteration edits and uploads a patch at a new place, as craters would.
void BM_UploadDirtyRect32(benchmark::State& state) {
    auto& cache = Shared().Renderer->Textures();
    Texture tex(kWidth, kHeight, Color(0.4f, 0.6f, 0.3f));
    // The texture's first upload happens here, before the loop, so it is not timed.
    cache.Sync(tex.Id(), kWidth, kHeight, tex.Pixels().data(), tex.TakeDirty());
    int step = 0;
    for (auto _ : state) {
        // The remainders keep the patch inside the texture: x is at most 991 and y at most 479.
        // Step 11 gives x = 1067 % 992 = 75 and y = 583 % 480 = 103.
        const RectI patch{(step * 97) % (kWidth - kPatch), (step * 53) % (kHeight - kPatch), kPatch, kPatch};
        // One pixel is written but the whole patch is passed to Apply, which keeps the edit itself
        // cheap beside the upload.
        tex.SetPixel32(patch.x, patch.y, uint32_t(step));
        tex.Apply(patch);
        benchmark::DoNotOptimize(cache.Sync(tex.Id(), kWidth, kHeight, tex.Pixels().data(), tex.TakeDirty()));
        ++step;
    }
    // Items are pixels: 1024 per iteration here against 524288 for the whole texture, so the two
    // rates compare per pixel.
    state.SetItemsProcessed(state.iterations() * kPatch * kPatch);
    // The cache outlives tex, so its entries are dropped before the next benchmark uses it.
    cache.Clear();
}
BENCHMARK(BM_UploadDirtyRect32)->Unit(benchmark::kMicrosecond);

void BM_UploadWholeTexture(benchmark::State& state) {
    auto& cache = Shared().Renderer->Textures();
    Texture tex(kWidth, kHeight, Color(0.4f, 0.6f, 0.3f));
    cache.Sync(tex.Id(), kWidth, kHeight, tex.Pixels().data(), tex.TakeDirty());
    int step = 0;
    for (auto _ : state) {
        // The column wraps after 1024 steps, staying in row 0.
        tex.SetPixel32(step % kWidth, 0, uint32_t(step));
        tex.Apply();
        benchmark::DoNotOptimize(cache.Sync(tex.Id(), kWidth, kHeight, tex.Pixels().data(), tex.TakeDirty()));
        ++step;
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    cache.Clear();
}
BENCHMARK(BM_UploadWholeTexture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
