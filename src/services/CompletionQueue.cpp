/*
 * Callbacks wait in a vector until Run swaps it out and calls them in order, so a callback that
 * posts more work does not disturb the list being walked. A process-wide tap, picked up when a
 * queue is made, is asked before each delivery and can end the batch early.
 */
#include "services/CompletionQueue.h"

#include <iterator>
#include <utility>

namespace sortie {

namespace {

ICompletionTap* processTap = nullptr;

}  // namespace

CompletionQueue::CompletionQueue() : tap(processTap) {
    if (tap != nullptr)
        number = tap->OnQueueCreated();
}

void CompletionQueue::SetTap(ICompletionTap* t) { processTap = t; }

ICompletionTap* CompletionQueue::Tap() { return processTap; }

void CompletionQueue::Post(std::function<void()> work) {
    // An empty function is dropped here, because calling it in Run would throw.
    if (work) {
        pending.push_back(std::move(work));
    }
}

void CompletionQueue::Run() {
    std::vector<std::function<void()>> batch;
    batch.swap(pending);
    // The tap may have gone since this queue was made.
    ICompletionTap* seen = tap == processTap ? tap : nullptr;
    size_t delivered = 0;
    for (; delivered < batch.size(); ++delivered) {
        if (seen != nullptr) {
            if (!seen->MayDeliver(number))
                break;
            seen->OnDelivered(number);
        }
        batch[delivered]();
    }
    if (delivered < batch.size()) {
        // Held work stays ahead of what was posted meanwhile.
        pending.insert(pending.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(delivered)),
                       std::make_move_iterator(batch.end()));
    }
}

}  // namespace sortie
