// What handing free heap pages back costs the frame it runs on: a heap shaped like the busy
// level's (about 80 MB live in blocks from 64 bytes to 2 MB), with nothing new to give back (the
// periodic case) and right after 32 MB of 4 kB blocks were freed.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/HeapTrim.h"

namespace {

using sortie::engine::HeapTrim;

struct Block {
    void* p = nullptr;
    ~Block() { std::free(p); }
};

// Live blocks of mixed sizes with every other one freed, so the heap has holes throughout.
std::vector<std::unique_ptr<Block>> Heap(size_t liveBytes) {
    std::vector<std::unique_ptr<Block>> blocks;
    size_t live = 0;
    unsigned seed = 12345;
    for (size_t i = 0; live < liveBytes; ++i) {
        seed = seed * 1103515245u + 12345u;
        const size_t size = (i % 500 == 0) ? (size_t(1) << 21) : size_t(64) << ((seed >> 16) % 10);
        auto b = std::make_unique<Block>();
        b->p = std::malloc(size);
        std::memset(b->p, 1, size);
        if (i % 2 == 0)
            b.reset();
        else
            live += size;
        if (b)
            blocks.push_back(std::move(b));
    }
    HeapTrim::Now();
    return blocks;
}

void BM_TrimNothingNew(benchmark::State& state) {
    const auto heap = Heap(80u << 20);
    for (auto _ : state) HeapTrim::Now();
}
BENCHMARK(BM_TrimNothingNew)->Unit(benchmark::kMicrosecond);

void BM_TrimAfterScatteredFrees(benchmark::State& state) {
    const auto heap = Heap(80u << 20);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<void*> scratch;
        for (int i = 0; i < 8192; ++i) {
            scratch.push_back(std::malloc(4096));
            std::memset(scratch.back(), 2, 4096);
        }
        void* keep = std::malloc(4096);
        for (void* p : scratch) std::free(p);
        state.ResumeTiming();
        HeapTrim::Now();
        state.PauseTiming();
        std::free(keep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrimAfterScatteredFrees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
