// Turned sprites on the software renderer at 1280 x 720 on SDL's offscreen driver: 80 sprites of
// a 200 x 64 texture (an aircraft's size) drawn about 90 x 29 pixels at angles all round, and 50
// bullets a few pixels long, as a busy level has them. range(0): 1 copies them turned
// (SDL_RenderCopyEx), 0 fills them as triangles (the renderer with CutQuads off).
// Run: build/perf/bench/bench_sdl_turned --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"

namespace {

using namespace sortie;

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

// A sprite of w x h texels with a clear border, opaque inside.
std::shared_ptr<engine::Texture> Sprite(int w, int h) {
    auto tex = std::make_shared<engine::Texture>(w, h, engine::Color::Clear());
    for (int y = 4; y < h - 4; ++y) {
        for (int x = 4; x < w - 4; ++x)
            tex->SetPixel32(x, y, 0xff000000u | uint32_t(x) | (uint32_t(y * 3) << 8));
    }
    return tex;
}

void AddTurned(engine::DrawList& list, const engine::Texture* tex, float cx, float cy, float w, float h,
               float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 along{std::cos(turn) * w * 0.5f, std::sin(turn) * w * 0.5f};
    const engine::Vec2 across{-std::sin(turn) * h * 0.5f, std::cos(turn) * h * 0.5f};
    const engine::Vec2 c{cx, cy};
    list.AddQuad(tex, {c - along - across, c + along - across, c + along + across, c - along + across},
                 {engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{1, 1}, engine::Vec2{0, 1}},
                 engine::Color::White());
}

void BM_TurnedSprites(benchmark::State& state) {
    static Video video;
    std::string error;
    sdl::Window::Config config;
    config.Width = 1280;
    config.Height = 720;
    config.Hidden = true;
    auto window = sdl::Window::Create(config, error);
    sdl::SdlRenderer::Config rc;
    rc.Software = true;
    rc.VSync = false;
    rc.CutQuads = state.range(0) != 0;
    auto renderer = window ? sdl::SdlRenderer::Create(window->Handle(), rc, error) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto plane = Sprite(200, 64);
    const auto bullet = Sprite(60, 15);
    engine::DrawList list;
    for (int i = 0; i < 80; ++i)
        AddTurned(list, plane.get(), 100.0f + float(i % 10) * 110.0f, 80.0f + float(i / 10) * 80.0f, 90.0f,
                  29.0f, float(i) * 4.7f);
    for (int i = 0; i < 50; ++i)
        AddTurned(list, bullet.get(), 60.0f + float(i) * 23.0f, 690.0f, 8.0f, 2.5f, float(i) * 7.3f);
    list.Sort();
    for (auto _ : state) {
        renderer->BeginFrame(engine::Color(0.3f, 0.5f, 0.8f));
        renderer->Submit(list);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_TurnedSprites)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
