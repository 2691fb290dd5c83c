#include "game/replay/CompletionPlayback.h"

namespace sortie {

CompletionPlayback::CompletionPlayback(engine::ReplayPlayer& p) : player(p) {
    for (const engine::RecordedDelivery& d : player.Data().Deliveries) {
        // The file's reader refuses these; a recording made in memory is held to it too.
        if (d.Queue < 0 || d.Queue >= engine::RecordedDelivery::kMaxQueues)
            continue;
        if (static_cast<size_t>(d.Queue) >= queues.size())
            queues.resize(static_cast<size_t>(d.Queue) + 1);
        queues[static_cast<size_t>(d.Queue)].Steps.push_back(d.Step);
    }
    CompletionQueue::SetTap(this);
}

CompletionPlayback::~CompletionPlayback() {
    if (CompletionQueue::Tap() == this)
        CompletionQueue::SetTap(nullptr);
}

int CompletionPlayback::OnQueueCreated() { return created++; }

bool CompletionPlayback::MayDeliver(int queue) {
    if (queue < 0 || static_cast<size_t>(queue) >= queues.size())
        return false;
    const Queue& q = queues[static_cast<size_t>(queue)];
    // A completion that becomes ready after its recorded step may still go.
    return q.Next < q.Steps.size() && q.Steps[q.Next] <= player.Step();
}

// Counts on MayDeliver having returned true for this queue, which keeps both indexes in range.
void CompletionPlayback::OnDelivered(int queue) {
    Queue& q = queues[static_cast<size_t>(queue)];
    // Later than recorded: the run has gone another way.
    if (q.Steps[q.Next] != player.Step())
        player.NoteDivergence();
    ++q.Next;
}

}  // namespace sortie
