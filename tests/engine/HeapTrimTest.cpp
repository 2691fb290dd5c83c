#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/HeapTrim.h"

namespace sortie::engine {
namespace {

TEST(HeapTrimTest, TrimsOnceSoonAfterTheStartThenEveryPeriod) {
    struct Case {
        int64_t first, every;
        std::vector<int64_t> trimmed;
    };
    for (const Case& c : {Case{3, 4, {3, 7, 11}}, Case{1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          Case{5, 0, {5}}, Case{20, 4, {}}}) {
        SCOPED_TRACE(c.first);
        HeapTrim trim(c.first, c.every);
        std::vector<int64_t> got;
        for (int64_t tick = 1; tick <= 12; ++tick)
            if (trim.Tick())
                got.push_back(tick);
        EXPECT_EQ(got, c.trimmed);
    }
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The allocator's own report lists one <heap> per arena.
int Arenas() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int arenas = 0;
    for (size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1))
        ++arenas;
    return arenas;
}

TEST(HeapTrimTest, ThreadsStartedAfterTheCapShareTheCappedArenas) {
    ASSERT_TRUE(HeapTrim::LimitArenas(2));
    const int before = Arenas();
    // Each thread allocates while the others still hold theirs, so uncapped each would take an
    // arena of its own.
    std::vector<std::thread> threads;
    std::vector<void*> blocks(16, nullptr);
    std::atomic<int> holding{0};
    for (size_t i = 0; i < blocks.size(); ++i)
        threads.emplace_back([&, i] {
            blocks[i] = std::malloc(4096);
            ++holding;
            while (holding.load() < int(blocks.size())) std::this_thread::yield();
        });
    for (std::thread& t : threads) t.join();
    for (void* b : blocks) std::free(b);
    EXPECT_LE(Arenas(), std::max(before, 2));
    EXPECT_FALSE(HeapTrim::LimitArenas(0));
}
#endif

}  // namespace
}  // namespace sortie::engine
