#pragma once
// Delivers service completions in the steps the recording says they were delivered in.

#include <cstddef>
#include <vector>

#include "engine/replay/ReplayPlayer.h"
#include "services/CompletionQueue.h"

namespace sortie {

// The process's completion tap while it lives. A queue's completion waits until the step its
// recorded delivery came in; one the recording never delivered stays held.
class CompletionPlayback : public ICompletionTap {
public:
    explicit CompletionPlayback(engine::ReplayPlayer& player);
    ~CompletionPlayback() override;
    CompletionPlayback(const CompletionPlayback&) = delete;
    CompletionPlayback& operator=(const CompletionPlayback&) = delete;

    int OnQueueCreated() override;
    bool MayDeliver(int queue) override;
    void OnDelivered(int queue) override;

private:
    struct Queue {
        std::vector<int64_t> Steps;
        size_t Next = 0;
    };

    engine::ReplayPlayer& player;
    std::vector<Queue> queues;
    int created = 0;
};

}  // namespace sortie
