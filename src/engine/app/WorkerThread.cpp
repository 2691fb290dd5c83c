/*
 * Runs posted jobs in order on one thread; Post and the destructor signal Run through `wake`, with
 * the queue guarded by `mutex`.
 */
#include "engine/app/WorkerThread.h"

namespace sortie::engine {

namespace {

std::atomic<int64_t> delayMs{0};

}  // namespace

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        closing = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void WorkerThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // The new thread blocks on the mutex until Post lets it go.
        if (!thread.joinable())
            thread = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void WorkerThread::SetDelayForTests(std::chrono::milliseconds delay) {
    delayMs = delay.count();
}

void WorkerThread::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return closing || !jobs.empty(); });
        // Reached with an empty queue only when closing, so queued jobs are run before the thread
        // ends.
        if (jobs.empty())
            return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // Unlocked while the job runs, so Post never waits for it.
        lock.unlock();
        if (const int64_t ms = delayMs.load(); ms > 0 && !stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        job();
        lock.lock();
    }
}

}  // namespace sortie::engine
