// Terrain costs: preparing a level's tiles against the bare cost of writing their bytes, and a
// crater with its upload on a short and a long level.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "content/terrain/TerrainScene.h"
#include "engine/scene/Scene.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace {

using namespace sortie;

Level BenchLevel(int length) {
    Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);  // Stone: has a top layer
    level.Length = length;
    return level;
}

// GenerateMask and PaintTopLayer, and freeing the previous level's tiles as the next step does.
void BM_PrepareTerrain(benchmark::State& state) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, true});
    const Level level = BenchLevel(static_cast<int>(state.range(0)));
    int32_t seed = 1;
    for (auto _ : state) {
        Random rand(seed++);
        const std::vector<int32_t> curve = terrain.Ground->GenerateMask(level, rand);
        terrain.Ground->PaintTopLayer(curve);
        scene.FlushDestroyed();
        benchmark::DoNotOptimize(curve.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 1024 * 512 * 4);
}
BENCHMARK(BM_PrepareTerrain)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond);

// The floor: copying the artwork's bytes once into as many existing tile textures.
void BM_WriteTileBytes(benchmark::State& state) {
    const auto art = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromBytes(90, 80, 70));
    std::vector<engine::Texture> tiles(static_cast<size_t>(state.range(0)), engine::Texture(1024, 512));
    for (auto _ : state) {
        for (engine::Texture& tile : tiles) {
            std::memcpy(tile.MutablePixels().data(), art->Pixels().data(), art->Pixels().size() * 4);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 1024 * 512 * 4);
}
BENCHMARK(BM_WriteTileBytes)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond);

// The same bytes written into new textures, each level's replacing the last one's: what
// creating a level's tiles costs before any terrain work.
void BM_WriteNewTileTextures(benchmark::State& state) {
    const auto art = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromBytes(90, 80, 70));
    std::vector<std::shared_ptr<engine::Texture>> tiles;
    for (auto _ : state) {
        tiles.clear();
        for (int64_t t = 0; t < state.range(0); ++t) tiles.push_back(std::make_shared<engine::Texture>(*art));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 1024 * 512 * 4);
}
BENCHMARK(BM_WriteNewTileTextures)->Arg(4)->Arg(11)->Unit(benchmark::kMillisecond);

// A radius-25 crater, then what the backend does with it: take each dirty rectangle and copy
// its rows out for upload.
void BM_CraterWithUpload(benchmark::State& state) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {LevelType::Stone, true});
    const Level level = BenchLevel(static_cast<int>(state.range(0)));
    Random rand(3);
    CollisionChecker checker;
    checker.GroundController = terrain.Ground;
    checker.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(checker.HeightCurve);
    for (const auto& tex : terrain.Ground->Textures()) tex->TakeDirty();

    std::vector<uint32_t> staging(1024 * 512);
    size_t uploaded = 0;
    int i = 0;
    for (auto _ : state) {
        // Spread over the second tile and its seams, the whole disc inside the editable band.
        const float x = 1000.0f + static_cast<float>((i * 37) % 1100);
        const float y = 250.0f;
        ++i;
        BombExploder(*terrain.Ground, checker).CreateCrater({x, y, 0.0f}, 25);
        for (const auto& tex : terrain.Ground->Textures()) {
            const auto dirty = tex->TakeDirty();
            if (!dirty)
                continue;
            for (int row = dirty->y; row < dirty->y + dirty->h; ++row) {
                std::memcpy(staging.data() + uploaded % (1024 * 400),
                            tex->Pixels().data() + size_t(row) * 1024 + size_t(dirty->x),
                            size_t(dirty->w) * 4);
                uploaded += size_t(dirty->w);
            }
        }
        benchmark::DoNotOptimize(staging.data());
    }
    state.counters["px/crater"] = benchmark::Counter(double(uploaded) / double(state.iterations()));
}
BENCHMARK(BM_CraterWithUpload)->Arg(4)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
