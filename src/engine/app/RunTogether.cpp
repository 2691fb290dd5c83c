/*
 * Runs all but the last task through std::async and the last on the calling thread, then collects
 * every future before rethrowing.
 */
#include "engine/app/RunTogether.h"

#include <exception>
#include <future>

namespace sortie::engine {

void RunTogether(const std::vector<std::function<void()>>& tasks, bool together) {
    if (!together || tasks.size() < 2) {
        for (const std::function<void()>& task : tasks) task();
        return;
    }
    std::vector<std::future<void>> running;
    running.reserve(tasks.size());
    // The last task runs here, so one thread fewer is started.
    for (size_t i = 0; i + 1 < tasks.size(); ++i) running.push_back(std::async(std::launch::async, tasks[i]));
    std::exception_ptr failed;
    try {
        // The size check above makes back() valid. An exception here is held until the others
        // finish, and goes ahead of theirs.
        tasks.back()();
    } catch (...) {
        failed = std::current_exception();
    }
    for (std::future<void>& f : running) {
        try {
            f.get();
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}

}  // namespace sortie::engine
