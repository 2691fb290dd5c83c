#pragma once
// Completions of asynchronous service requests, held until the main loop's next Pump so that a
// callback never runs inside the call that requested it.

#include <functional>
#include <vector>

namespace sortie {

// A first-in first-out list of deferred work; Run delivers only what was queued before it.
class CompletionQueue {
public:
    void Post(std::function<void()> work);
    // Runs the work queued before this call, in order; work posted meanwhile waits for the next Run.
    void Run();
    bool Empty() const { return pending.empty(); }

private:
    std::vector<std::function<void()>> pending;
};

}  // namespace sortie
