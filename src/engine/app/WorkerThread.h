#pragma once
// A thread of its own for slow work started ahead: pictures and music made before they are shown.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sortie::engine {

// Runs the jobs posted to it one after the other, in order, on one thread started with the
// first job. Its jobs never draw from a generator of the game: what they make is the same
// whichever thread makes it. Destroying it raises Stopping, lets the jobs not yet done run
// with it raised (they give up at once) and waits for the thread.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(std::function<void()> job);
    // Raised while the worker goes away: long jobs check it and give up.
    const std::atomic<bool>& Stopping() const { return stopping; }

    // Every job of every worker sleeps this long before it begins: the tests' way to make a
    // worker slow. Zero (the default) is no delay.
    static void SetDelayForTests(std::chrono::milliseconds delay);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::atomic<bool> stopping{false};
    bool closing = false;
    std::thread thread;
};

}  // namespace sortie::engine
