// The cost of one simulated step of a busy level: Endless level 40 of the Normal campaign, the
// test pilot flying (with the big-shield boost, so the level goes on), no window.
// Run: build/release/bench/bench_step --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "../tests/soak/PilotRun.h"
#include "game/aircraft/Player.h"

namespace {

using sortie::soak::PilotRun;

constexpr int kWarmUpSeconds = 8;
constexpr int kMeasuredSteps = 20 * PilotRun::kStepsPerSecond;

void BM_StepBusyLevel(benchmark::State& state) {
    PilotRun run({40, sortie::Campaign::Normal, sortie::GameMode::Endless}, "bench-step");
    if (sortie::Player* player = run.Core().GetPlayer())
        player->XHp();
    // Into the level: units released ahead, shots and effects under way.
    run.Steps(kWarmUpSeconds * PilotRun::kStepsPerSecond);
    std::vector<double> micros;
    micros.reserve(kMeasuredSteps);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Step();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["objects"] = run.RegisteredObjects();
    state.counters["level"] = run.Core().LevelCounter();
    state.counters["crashes"] = run.Stats().Crashes;
}
BENCHMARK(BM_StepBusyLevel)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
