/*
 * Registers itself as the completion tap, and on destruction clears the tap only if still its own.
 */
#include "game/replay/CompletionRecording.h"

namespace sortie {

CompletionRecording::CompletionRecording(engine::ReplayRecorder& r) : recorder(r) { CompletionQueue::SetTap(this); }

CompletionRecording::~CompletionRecording() {
    if (CompletionQueue::Tap() == this)
        CompletionQueue::SetTap(nullptr);
}

}  // namespace sortie
