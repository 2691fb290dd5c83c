// Painting the landscape art: a theme's ground and surface layer, its backdrop (sky, water and
// three parallax layers), and a charred crater against a plain one.

#include <benchmark/benchmark.h>

#include "content/terrain/BackdropArt.h"
#include "content/terrain/TerrainArt.h"
#include "content/terrain/TerrainScene.h"
#include "engine/scene/Scene.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"

namespace {

using namespace sortie;

constexpr LevelType kThemes[] = {LevelType::Stone,       LevelType::Sand,        LevelType::Road,
                                 LevelType::DesertHills, LevelType::DesertWater, LevelType::DesertTown};

LevelType Theme(const benchmark::State& state) {
    return kThemes[static_cast<size_t>(state.range(0))];
}

void BM_GroundAndTop(benchmark::State& state) {
    const LevelType type = Theme(state);
    for (auto _ : state) {
        auto ground = TerrainArt::Ground(type);
        auto top = TerrainArt::Top(type);
        benchmark::DoNotOptimize(ground.get());
        benchmark::DoNotOptimize(top.get());
    }
    state.SetLabel(ToString(type));
}
BENCHMARK(BM_GroundAndTop)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_Backdrop(benchmark::State& state) {
    const LevelType type = Theme(state);
    for (auto _ : state) {
        Backdrop art = BackdropArt::For(type);
        benchmark::DoNotOptimize(art.Far.get());
    }
    state.SetLabel(ToString(type));
}
BENCHMARK(BM_Backdrop)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One crater of radius 25 in the middle of the ground, charred or not; each round cuts a
// fresh spot so the rim always has ground to char.
void BM_Crater(benchmark::State& state) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, true});
    terrain.Ground->ScorchCraters = state.range(0) != 0;
    Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);
    Random rand(5);
    CollisionChecker checker;
    checker.GroundController = terrain.Ground;
    checker.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    const float width = static_cast<float>(checker.HeightCurve.size());
    float x = 100.0f;
    for (auto _ : state) {
        BombExploder(*terrain.Ground, checker).CreateCrater({x, 60.0f, 0.0f}, 25);
        x += 60.0f;
        if (x > width - 100.0f)
            x = 100.0f;
    }
    state.SetLabel(state.range(0) != 0 ? "charred" : "plain");
}
BENCHMARK(BM_Crater)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
