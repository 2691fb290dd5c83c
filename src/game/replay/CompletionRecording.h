#pragma once
// Notes in a recording the step in which each service completion is delivered.

#include "engine/replay/ReplayRecorder.h"
#include "services/CompletionQueue.h"

namespace sortie {

// The process's completion tap while it lives.
class CompletionRecording : public ICompletionTap {
public:
    explicit CompletionRecording(engine::ReplayRecorder& recorder);
    ~CompletionRecording() override;
    CompletionRecording(const CompletionRecording&) = delete;
    CompletionRecording& operator=(const CompletionRecording&) = delete;

    int OnQueueCreated() override { return queues++; }
    bool MayDeliver(int) override { return true; }
    void OnDelivered(int queue) override { recorder.NoteDelivery(queue); }

private:
    engine::ReplayRecorder& recorder;
    int queues = 0;
};

}  // namespace sortie
