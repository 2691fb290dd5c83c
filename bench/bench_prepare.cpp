// The cost of preparing an 11-tile level completely: level record, terrain tiles and height
// curve, the spawner's plan, bases, decor and the top layer (Endless level 36 of Normal).
// Run: build/release/bench/bench_prepare --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "../tests/soak/PilotRun.h"
#include "game/core/Random.h"

namespace {

using sortie::soak::PilotRun;

constexpr int kElevenTileLevel = 36;
constexpr int32_t kSeed = 424242;

void BM_PrepareElevenTileLevel(benchmark::State& state) {
    PilotRun run({kElevenTileLevel, sortie::Campaign::Normal, sortie::GameMode::Endless}, "bench-prepare");
    run.Pilot().Enabled = false;
    sortie::GameCore& core = run.Core();
    for (auto _ : state) {
        // The same terrain and plan every time.
        sortie::GameCore::Rand = sortie::Random(kSeed);
        core.PrepareLevel();
    }
    state.counters["tiles"] = sortie::GameCore::_level.Length;
    state.counters["objects"] = run.RegisteredObjects();
}
BENCHMARK(BM_PrepareElevenTileLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
