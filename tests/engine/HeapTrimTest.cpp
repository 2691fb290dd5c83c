/*
 * Drives the heap trim schedule by hand, one tick at a time, and compares the ticks that asked for
 * a trim with a list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/HeapTrim.h"

namespace sortie::engine {
namespace {

TEST(HeapTrimTest, TrimsOnceSoonAfterTheStartThenEveryPeriod) {
    struct Case {
        int64_t first, every;
        std::vector<int64_t> trimmed;
    };
    // With 3 and 4, ticks 3, 7 and 11 trim; a period of 0 trims once only.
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

}  // namespace
}  // namespace sortie::engine
