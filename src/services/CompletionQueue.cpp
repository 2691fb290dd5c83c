#include "services/CompletionQueue.h"

#include <utility>

namespace sortie {

void CompletionQueue::Post(std::function<void()> work) {
    if (work) {
        pending.push_back(std::move(work));
    }
}

void CompletionQueue::Run() {
    std::vector<std::function<void()>> batch;
    batch.swap(pending);
    for (auto& work : batch) {
        work();
    }
}

}  // namespace sortie
