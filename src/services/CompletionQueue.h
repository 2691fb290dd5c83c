#pragma once
// Completions of asynchronous service requests, held until the main loop's next Pump so that a
// callback never runs inside the call that requested it.

#include <functional>
#include <vector>

namespace sortie {

// Sees every queue made and every completion delivered, and may hold a completion back (recording
// and playing back runs, where the completions must come in the same steps as they did).
class ICompletionTap {
public:
    virtual ~ICompletionTap() = default;
    // The new queue's number: queues are numbered in the order they are made.
    virtual int OnQueueCreated() = 0;
    // Whether queue `queue`'s next completion may be delivered now.
    virtual bool MayDeliver(int queue) = 0;
    virtual void OnDelivered(int queue) = 0;
};

// A first-in first-out list of deferred work; Run delivers only what was queued before it.
class CompletionQueue {
public:
    CompletionQueue();

    void Post(std::function<void()> work);
    // Runs the work queued before this call, in order; work posted meanwhile waits for the next Run.
    // A tap that holds a completion back holds the ones after it too.
    void Run();
    bool Empty() const { return pending.empty(); }

    // The process's tap; queues made before it was set are not seen by it.
    static void SetTap(ICompletionTap* tap);
    static ICompletionTap* Tap();

private:
    std::vector<std::function<void()>> pending;
    ICompletionTap* tap = nullptr;
    int number = -1;
};

}  // namespace sortie
