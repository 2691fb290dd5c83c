// CPU side of a terrain edit on a 1024 × 512 texture: carving a 32 × 32 circle, then handing
// the pending rectangle to an upload, either just the edited rectangle or the whole texture.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using sortie::engine::Color;
using sortie::engine::RectI;
using sortie::engine::Texture;

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr int kRadius = 16;

// Clears a disc of radius 16 centred at (cx, cy); returns its bounding rectangle.
RectI CarveCircle(Texture& tex, int cx, int cy) {
    for (int dy = -kRadius; dy < kRadius; ++dy) {
        for (int dx = -kRadius; dx < kRadius; ++dx) {
            if (dx * dx + dy * dy < kRadius * kRadius)
                tex.SetPixel32(cx + dx, cy + dy, 0u);
        }
    }
    return {cx - kRadius, cy - kRadius, 2 * kRadius, 2 * kRadius};
}

// What an upload copies: the rectangle's rows, top row first as the GPU wants them.
size_t CopyOut(const Texture& tex, const RectI& r, std::vector<uint32_t>& staging) {
    staging.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    const uint32_t* src = tex.Pixels().data();
    for (int row = 0; row < r.h; ++row) {
        const int y = r.y + r.h - 1 - row;
        std::memcpy(staging.data() + static_cast<size_t>(row) * r.w,
                    src + static_cast<size_t>(y) * kWidth + r.x, static_cast<size_t>(r.w) * sizeof(uint32_t));
    }
    return staging.size();
}

// Crater centres walk across the texture so consecutive edits touch different rows and columns.
void NextCentre(int& cx, int& cy) {
    cx = (cx + 97) % kWidth;
    cy = (cy + 41) % kHeight;
}

void BM_CarveApplyRect(benchmark::State& state) {
    Texture tex(kWidth, kHeight, Color::White());
    std::vector<uint32_t> staging;
    int cx = 100, cy = 200;
    size_t copied = 0;
    for (auto _ : state) {
        tex.Apply(CarveCircle(tex, cx, cy));
        if (auto dirty = tex.TakeDirty())
            copied += CopyOut(tex, *dirty, staging);
        benchmark::DoNotOptimize(staging.data());
        benchmark::ClobberMemory();
        NextCentre(cx, cy);
    }
    state.counters["px_per_edit"] = benchmark::Counter(static_cast<double>(copied) / state.iterations());
}
BENCHMARK(BM_CarveApplyRect);

void BM_CarveApplyWhole(benchmark::State& state) {
    Texture tex(kWidth, kHeight, Color::White());
    std::vector<uint32_t> staging;
    int cx = 100, cy = 200;
    size_t copied = 0;
    for (auto _ : state) {
        CarveCircle(tex, cx, cy);
        tex.Apply();
        if (auto dirty = tex.TakeDirty())
            copied += CopyOut(tex, *dirty, staging);
        benchmark::DoNotOptimize(staging.data());
        benchmark::ClobberMemory();
        NextCentre(cx, cy);
    }
    state.counters["px_per_edit"] = benchmark::Counter(static_cast<double>(copied) / state.iterations());
}
BENCHMARK(BM_CarveApplyWhole);

// The pixel loop alone, for reference against the two above.
void BM_CarveOnly(benchmark::State& state) {
    Texture tex(kWidth, kHeight, Color::White());
    int cx = 100, cy = 200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CarveCircle(tex, cx, cy));
        benchmark::ClobberMemory();
        NextCentre(cx, cy);
    }
}
BENCHMARK(BM_CarveOnly);

}  // namespace

BENCHMARK_MAIN();
