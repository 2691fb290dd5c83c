/*
 * Runs small batches of tasks through RunTogether, once in parallel and once in turn, and checks
 * how often each ran, on how many threads, and that an exception thrown in a task reaches the
 * caller.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/app/RunTogether.h"

namespace sortie::engine {
namespace {

TEST(RunTogetherTest, EveryTaskRunsOnceAndTheFirstFailureComesBackAfterAll) {
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together);
        std::vector<int> done(6, 0);
        std::vector<std::thread::id> threads(6);
        std::vector<std::function<void()>> tasks;
        for (size_t i = 0; i < done.size(); ++i) {
            tasks.push_back([&, i] {
                // Each task writes only its own slot, so parallel tasks need no lock here.
                ++done[i];
                threads[i] = std::this_thread::get_id();
            });
        }
        RunTogether(tasks, together);
        EXPECT_EQ(done, std::vector<int>(6, 1));
        const std::set<std::thread::id> distinct(threads.begin(), threads.end());
        EXPECT_EQ(distinct.size(), together ? 6u : 1u);

        std::atomic<int> finished{0};
        tasks = {[&] { ++finished; },
                 [&] {
                     // Counts itself before throwing, so the failing task is part of the 3 or 2
                     // expected below.
                     ++finished;
                     throw std::runtime_error("first");
                 },
                 [&] { ++finished; }};
        EXPECT_THROW(RunTogether(tasks, together), std::runtime_error);
        // One that fails stops none of the others in parallel; in turn the rest never starts.
        EXPECT_EQ(finished, together ? 3 : 2);
    }
}

}  // namespace
}  // namespace sortie::engine
