#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/app/MadeAhead.h"
#include "engine/app/WorkerThread.h"

namespace sortie::engine {
namespace {

using Value = std::shared_ptr<const int>;

// Counts its makings and remembers the thread of the last.
struct Recipe {
    std::atomic<int> made{0};
    std::thread::id lastThread;

    MadeAhead<Value>::Recipe Make(int value) {
        return [this, value](const std::atomic<bool>&) -> Value {
            ++made;
            lastThread = std::this_thread::get_id();
            return std::make_shared<const int>(value);
        };
    }
};

class SlowWorkers {
public:
    explicit SlowWorkers(std::chrono::milliseconds delay) { WorkerThread::SetDelayForTests(delay); }
    ~SlowWorkers() { WorkerThread::SetDelayForTests(std::chrono::milliseconds(0)); }
};

TEST(MadeAheadTest, WhatTheWorkerHasInHandIsWaitedForNeverMadeTwice) {
    const SlowWorkers slow(std::chrono::milliseconds(150));
    Recipe recipe;
    MadeAhead<Value> value(recipe.Make(7));
    WorkerThread worker;
    value.Prepare(worker);
    value.Prepare(worker);
    // Asked at once, while the worker still sleeps on it: the answer is the worker's.
    const Value got = value.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, 7);
    EXPECT_TRUE(value.MadeByWorker());
    EXPECT_NE(recipe.lastThread, std::this_thread::get_id());
    EXPECT_EQ(value.Get(), got);
    EXPECT_EQ(recipe.made, 1);
}

TEST(MadeAheadTest, WhatNoWorkerWasAskedForIsMadeByWhoeverAsks) {
    Recipe recipe;
    MadeAhead<Value> value(recipe.Make(3));
    EXPECT_FALSE(value.Held());
    EXPECT_EQ(*value.Get(), 3);
    EXPECT_TRUE(value.Held());
    EXPECT_FALSE(value.MadeByWorker());
    EXPECT_EQ(recipe.lastThread, std::this_thread::get_id());
    // Let go, it is made again when next asked for.
    value.Release();
    EXPECT_FALSE(value.Held());
    EXPECT_EQ(*value.Get(), 3);
    EXPECT_EQ(recipe.made, 2);
}

TEST(MadeAheadTest, ReleasedBeforeItComesItIsNotKept) {
    // Queued behind a job that holds the worker: released before its turn, it is never made.
    {
        Recipe recipe;
        MadeAhead<Value> value(recipe.Make(1));
        WorkerThread worker;
        std::promise<void> go;
        std::shared_future<void> gate = go.get_future().share();
        worker.Post([gate] { gate.wait(); });
        value.Prepare(worker);
        value.Release();
        go.set_value();
        std::promise<void> drained;
        worker.Post([&drained] { drained.set_value(); });
        drained.get_future().wait();
        EXPECT_EQ(recipe.made, 0);
        EXPECT_FALSE(value.Held());
    }
    // Released while the worker makes it: dropped when it comes.
    {
        std::promise<void> started;
        std::promise<void> go;
        std::shared_future<void> gate = go.get_future().share();
        MadeAhead<Value> value([&started, gate](const std::atomic<bool>&) -> Value {
            started.set_value();
            gate.wait();
            return std::make_shared<const int>(5);
        });
        WorkerThread worker;
        value.Prepare(worker);
        started.get_future().wait();
        value.Release();
        go.set_value();
        std::promise<void> drained;
        worker.Post([&drained] { drained.set_value(); });
        drained.get_future().wait();
        EXPECT_FALSE(value.Held());
    }
}

TEST(MadeAheadTest, AWorkerThatGoesTellsItsJobsToGiveUp) {
    Recipe recipe;
    MadeAhead<Value> value(recipe.Make(9));
    {
        WorkerThread worker;
        // Holds the worker until it is told to stop, with the value's job still to come.
        worker.Post([&worker] {
            while (!worker.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        value.Prepare(worker);
    }
    EXPECT_EQ(recipe.made, 0);
    EXPECT_FALSE(value.Held());
    // Nothing waits for a worker that is gone.
    EXPECT_EQ(*value.Get(), 9);
}

}  // namespace
}  // namespace sortie::engine
