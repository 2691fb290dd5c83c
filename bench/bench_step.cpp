// The cost of one simulated step, no window, the test pilot flying with the big-shield boost so
// the level goes on:
// - a busy level: Endless level 40 of the Normal campaign;
// - a stress level: level 1 of the Normal campaign topped up to 500, 2000 or 10 000 registered
//   objects, enemies of every ground and air family spread over the whole level;
// - Endless levels 40, 80 and 150 flown for a minute: how many objects pile up and what a step
//   costs then.
// The pilot weighs what comes at it every third step when something does: those steps carry its
// planning, which shows in the mean and the 90th percentile rather than the median.
// Run: build/perf/bench/bench_step --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (one case: --benchmark_filter=Stress). Every Endless level flown a minute each: endless_sweep.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "../tests/soak/PilotRun.h"
#include "game/aircraft/Player.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace {

using sortie::soak::PilotRun;

constexpr int kWarmUpSeconds = 8;
constexpr int kMeasuredSteps = 20 * PilotRun::kStepsPerSecond;

// Gives the level's checker the step counter, so the object queries use its index; the game core
// makes a new checker for every level, so this is checked before every step.
void UseIndex(PilotRun& run, bool on) {
    sortie::ObjectManager* objects = run.Core().ObjectManager;
    if (objects != nullptr && objects->CollisionChecker != nullptr)
        objects->CollisionChecker->Steps = on ? &run.Engine().GetFrameClock() : nullptr;
}

void Steps(PilotRun& run, int64_t n, bool indexed) {
    for (int64_t i = 0; i < n; ++i) {
        UseIndex(run, indexed);
        run.Step();
    }
}

// Times single steps and hands the median and the 90th percentile to the benchmark's counters.
class StepTimer {
public:
    StepTimer(size_t steps, bool indexed) : indexed(indexed) { micros.reserve(steps); }

    void Step(PilotRun& run) {
        UseIndex(run, indexed);
        const auto start = std::chrono::steady_clock::now();
        run.Step();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

    void Report(benchmark::State& state) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    }

private:
    bool indexed;
    std::vector<double> micros;
};

void Shield(PilotRun& run) {
    if (sortie::Player* player = run.Core().GetPlayer())
        player->XHp();
}

// range(0): 1 queries through the checker's index, 0 walks the whole list.
void BM_StepBusyLevel(benchmark::State& state) {
    const bool indexed = state.range(0) != 0;
    PilotRun run({40, sortie::Campaign::Normal, sortie::GameMode::Endless}, "bench-step");
    Shield(run);
    // Into the level: units released ahead, shots and effects under way.
    Steps(run, kWarmUpSeconds * PilotRun::kStepsPerSecond, indexed);
    StepTimer timer(kMeasuredSteps, indexed);
    for (auto _ : state) timer.Step(run);
    timer.Report(state);
    state.counters["objects"] = run.RegisteredObjects();
    state.counters["level"] = run.Core().LevelCounter();
    state.counters["crashes"] = run.Stats().Crashes;
}
BENCHMARK(BM_StepBusyLevel)
    ->ArgName("indexed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// What the stress level is filled with, in turn: every family that stands or flies over land.
constexpr std::array kStressTypes = {
    sortie::ObjectType::Tank,       sortie::ObjectType::Soldier, sortie::ObjectType::Truck,
    sortie::ObjectType::Helicopter, sortie::ObjectType::AAGun,   sortie::ObjectType::MachineGunner,
    sortie::ObjectType::BigTank,    sortie::ObjectType::Rebel,   sortie::ObjectType::House1,
};
constexpr int kStressWarmUpSeconds = 3;
constexpr int kStressSteps = 10 * PilotRun::kStepsPerSecond;

// range(0): registered objects the level is topped up to. Level 1 is six tiles long, so about
// half of the level lies in the window the object manager keeps switched on. range(1) as above.
void BM_StepStress(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    const bool indexed = state.range(1) != 0;
    PilotRun run({1, sortie::Campaign::Normal, sortie::GameMode::Levels}, "bench-stress");
    Shield(run);
    Steps(run, PilotRun::kStepsPerSecond / 2, indexed);
    sortie::ObjectManager& objects = *run.Core().ObjectManager;
    const int width = sortie::GameCore::_level.Length * 1024;
    // Its own generator: the placement must not move the game's draws.
    sortie::Random place(2026);
    size_t turn = 0;
    int failures = 0;
    while (run.RegisteredObjects() < target && failures < 100) {
        const int x = place.Next(300, width - 300);
        if (objects.CreateAceObject(x, kStressTypes[turn++ % kStressTypes.size()], 1) == nullptr)
            ++failures;
    }
    const int placed = run.RegisteredObjects();
    Steps(run, kStressWarmUpSeconds * PilotRun::kStepsPerSecond, indexed);
    StepTimer timer(kStressSteps, indexed);
    int least = run.RegisteredObjects();
    for (auto _ : state) {
        timer.Step(run);
        least = std::min(least, run.RegisteredObjects());
    }
    timer.Report(state);
    state.counters["placed"] = placed;
    state.counters["least_objects"] = least;
    state.counters["collidable"] = objects.NumCollisionObjects();
    state.counters["crashes"] = run.Stats().Crashes;
}
// 10 000 objects only with the index: walking the whole list for each of their shots takes too long.
BENCHMARK(BM_StepStress)
    ->ArgNames({"objects", "indexed"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Iterations(kStressSteps)
    ->Unit(benchmark::kMicrosecond);

// range(0): the Endless level, range(1) as above. A minute of flight, then 10 s measured; the
// counters give the objects registered after 20 s, 40 s and at the end, the peak (and how many
// of them were projectiles), and the slowest second of the first minute.
constexpr int kEndlessWarmUpSeconds = 60;
constexpr int kEndlessSteps = 10 * PilotRun::kStepsPerSecond;

// Registered projectiles (shells, missiles, bullets, bombs): what piles up when units fire every step.
int Projectiles(const PilotRun& run) {
    const sortie::ObjectManager* objects = run.Core().ObjectManager;
    int count = 0;
    if (objects != nullptr) {
        for (const auto* list : {&objects->CollisionObjects(), &objects->OtherObjects()})
            count += static_cast<int>(std::count_if(
                list->begin(), list->end(), [](const sortie::AceObject* o) { return o->IsProjectile(); }));
    }
    return count;
}

void BM_StepEndlessLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool indexed = state.range(1) != 0;
    PilotRun run({level, sortie::Campaign::Normal, sortie::GameMode::Endless},
                 "bench-endless-" + std::to_string(level));
    Shield(run);
    int peak = 0;
    double worstSecond = 0.0;
    for (int s = 1; s <= kEndlessWarmUpSeconds; ++s) {
        const auto start = std::chrono::steady_clock::now();
        Steps(run, PilotRun::kStepsPerSecond, indexed);
        const double spent =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        // The slowest second of flight, as the mean step, with what was registered at its end.
        if (spent > worstSecond) {
            worstSecond = spent;
            state.counters["worst_second_step_us"] = spent / PilotRun::kStepsPerSecond;
            state.counters["worst_second_objects"] = run.RegisteredObjects();
        }
        if (run.RegisteredObjects() > peak)
            state.counters["peak_projectiles"] = Projectiles(run);
        peak = std::max(peak, run.RegisteredObjects());
        if (s == 20)
            state.counters["objects_20s"] = run.RegisteredObjects();
        if (s == 40)
            state.counters["objects_40s"] = run.RegisteredObjects();
    }
    StepTimer timer(kEndlessSteps, indexed);
    for (auto _ : state) {
        timer.Step(run);
        peak = std::max(peak, run.RegisteredObjects());
    }
    timer.Report(state);
    state.counters["objects"] = run.RegisteredObjects();
    state.counters["peak_objects"] = peak;
    state.counters["level_reached"] = run.Core().LevelCounter();
    state.counters["crashes"] = run.Stats().Crashes;
}
BENCHMARK(BM_StepEndlessLevel)
    ->ArgNames({"level", "indexed"})
    ->ArgsProduct({{40, 80, 150}, {0, 1}})
    ->Iterations(kEndlessSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
