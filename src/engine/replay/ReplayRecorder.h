#pragma once
// Records what a running engine reads from outside: every input event and every clock reading.

#include "engine/app/Engine.h"
#include "engine/replay/Recording.h"

namespace sortie::engine {

// Attaches to the engine's input and clock for its lifetime; starts with the input's screen size
// and touch support as they stand, so playback starts from the same input state.
class ReplayRecorder : public IClockTap {
public:
    explicit ReplayRecorder(Engine& engine);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    int64_t OnReading(ClockReading kind, int64_t value) override;
    // The steps recorded so far.
    int64_t Step() const { return input.StepCount() - startStep; }
    void NoteDelivery(int queue);
    // The window lost the focus between steps: noted for the step about to run.
    void NoteFocusLoss();

    // The recording so far, its step count brought up to date.
    const Recording& Data();
    Recording& Edit() { return recording; }
    // The recording as it stands, its step count not brought up to date.
    const Recording& Peek() const { return recording; }

private:
    Input& input;
    ClockService& clock;
    int64_t startStep = 0;
    Recording recording;
};

}  // namespace sortie::engine
