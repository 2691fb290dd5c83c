#pragma once
// A value made on a worker ahead of its first use, waited for when it is needed sooner.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/app/WorkerThread.h"

namespace sortie::engine {

// Made by the worker once Prepare has been called, or by the first thread that asks when it
// has not; whoever asks while the worker has it queued or in hand waits for it, so a frame
// never goes on without it. Release lets the value go; the next Get makes it again. The
// recipe is given a flag that is raised when the worker goes away, and may return an empty
// value then. The worker a value is prepared on must go before the value does.
template <class T>
class MadeAhead {
public:
    using Recipe = std::function<T(const std::atomic<bool>& stop)>;

    explicit MadeAhead(Recipe recipe) : recipe(std::move(recipe)) {}
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // Has the worker make the value, unless it is held or on its way.
    void Prepare(WorkerThread& worker) {
        std::lock_guard lock(mutex);
        if (state != State::Idle)
            return;
        state = State::Queued;
        worker.Post([this, &worker] { Work(worker.Stopping()); });
    }

    T Get() {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return state == State::Idle || state == State::Held; });
        if (state == State::Held)
            return value;
        state = State::Making;
        drop = false;
        lock.unlock();
        static const std::atomic<bool> never{false};
        T made = recipe(never);
        lock.lock();
        Keep(std::move(made), false);
        return value;
    }

    // Lets the value go: a held one at once, one queued is not made, one being made is dropped
    // when it comes.
    void Release() {
        std::lock_guard lock(mutex);
        if (state == State::Making) {
            drop = true;
            return;
        }
        value = T{};
        state = State::Idle;
    }

    bool Held() const {
        std::lock_guard lock(mutex);
        return state == State::Held;
    }
    // Whether the value held was made by the worker.
    bool MadeByWorker() const {
        std::lock_guard lock(mutex);
        return state == State::Held && byWorker;
    }

private:
    enum class State { Idle, Queued, Making, Held };

    void Work(const std::atomic<bool>& stop) {
        {
            std::lock_guard lock(mutex);
            if (state != State::Queued)
                return;
            if (stop) {
                state = State::Idle;
                done.notify_all();
                return;
            }
            state = State::Making;
            drop = false;
        }
        T made = recipe(stop);
        std::lock_guard lock(mutex);
        if (drop || (stop && !made)) {
            state = State::Idle;
            done.notify_all();
            return;
        }
        Keep(std::move(made), true);
    }

    // Under the lock.
    void Keep(T made, bool worker) {
        value = std::move(made);
        byWorker = worker;
        state = State::Held;
        done.notify_all();
    }

    Recipe recipe;
    mutable std::mutex mutex;
    std::condition_variable done;
    State state = State::Idle;
    // Released while being made.
    bool drop = false;
    T value{};
    bool byWorker = false;
};

}  // namespace sortie::engine
