#pragma once
// Records what a running engine reads from outside: every input event and every clock reading.

#include <vector>

#include "engine/app/Engine.h"
#include "engine/replay/Recording.h"

namespace sortie::engine {

// Attaches to the engine's input and clock for its lifetime; starts with the input's screen size
// and touch support as they stand, so playback starts from the same input state. A mouse or a
// pad stick sends many moves between two steps, of which the step sees only the last: moves of
// the same pointer or axis in one step are kept as their last, so a recording does not grow
// with the mouse's report rate.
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
    void Observe(const InputEvent& event);
    void FlushMoves();

    Input& input;
    ClockService& clock;
    int64_t startStep = 0;
    Recording recording;
    // This step's mouse and stick moves, the last of each pointer and axis, not yet in the track.
    std::vector<RecordedInput> moves;
};

}  // namespace sortie::engine
