#include "engine/replay/ReplayRecorder.h"

namespace sortie::engine {

ReplayRecorder::ReplayRecorder(Engine& engine)
    : input(engine.GetInput()), clock(engine.GetClockService()), startStep(input.StepCount()) {
    recording.SeedOverride = clock.SeedOverride();
    recording.Inputs.Add(0, MakeInputEvent(InputEvent::Type::ScreenSize, 0, input.ScreenWidth(), input.ScreenHeight()));
    recording.Inputs.Add(0, MakeInputEvent(InputEvent::Type::TouchSupported, 0, 0, input.TouchSupported()));
    input.SetEventObserver([this](const InputEvent& event) { Observe(event); });
    clock.SetTap(this);
}

ReplayRecorder::~ReplayRecorder() {
    input.SetEventObserver(nullptr);
    clock.SetTap(nullptr);
}

void ReplayRecorder::Observe(const InputEvent& event) {
    const int64_t step = Step();
    if (!moves.empty() && moves.front().Step != step)
        FlushMoves();
    // A move only sets where its pointer or axis stands, so a later one of the same pointer or
    // axis in the same step leaves the step's input as if the earlier had not come. Anything
    // else keeps its order with them.
    if (event.Kind == InputEvent::Type::MouseMove || event.Kind == InputEvent::Type::PadAxis) {
        for (RecordedInput& held : moves) {
            if (held.Event.Kind == event.Kind && held.Event.Id == event.Id && held.Event.Code == event.Code) {
                held.Event = event;
                return;
            }
        }
        moves.push_back({step, event});
        return;
    }
    FlushMoves();
    recording.Inputs.Add(step, event);
}

void ReplayRecorder::FlushMoves() {
    for (const RecordedInput& held : moves) recording.Inputs.Add(held.Step, held.Event);
    moves.clear();
}

int64_t ReplayRecorder::OnReading(ClockReading kind, int64_t value) {
    recording.Readings.Add(kind, Step(), value);
    return value;
}

void ReplayRecorder::NoteDelivery(int queue) { recording.Deliveries.push_back({queue, Step()}); }

void ReplayRecorder::NoteFocusLoss() { recording.FocusLosses.push_back(Step()); }

const Recording& ReplayRecorder::Data() {
    FlushMoves();
    recording.Steps = Step();
    return recording;
}

}  // namespace sortie::engine
