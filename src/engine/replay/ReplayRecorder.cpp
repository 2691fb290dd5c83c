#include "engine/replay/ReplayRecorder.h"

namespace sortie::engine {

ReplayRecorder::ReplayRecorder(Engine& engine)
    : input(engine.GetInput()), clock(engine.GetClockService()), startStep(input.StepCount()) {
    recording.SeedOverride = clock.SeedOverride();
    recording.Inputs.Add(0, MakeInputEvent(InputEvent::Type::ScreenSize, 0, input.ScreenWidth(), input.ScreenHeight()));
    recording.Inputs.Add(0, MakeInputEvent(InputEvent::Type::TouchSupported, 0, 0, input.TouchSupported()));
    input.SetEventObserver([this](const InputEvent& event) { recording.Inputs.Add(Step(), event); });
    clock.SetTap(this);
}

ReplayRecorder::~ReplayRecorder() {
    input.SetEventObserver(nullptr);
    clock.SetTap(nullptr);
}

int64_t ReplayRecorder::OnReading(ClockReading kind, int64_t value) {
    recording.Readings.Add(kind, Step(), value);
    return value;
}

void ReplayRecorder::NoteDelivery(int queue) { recording.Deliveries.push_back({queue, Step()}); }

void ReplayRecorder::NoteFocusLoss() { recording.FocusLosses.push_back(Step()); }

const Recording& ReplayRecorder::Data() {
    recording.Steps = Step();
    return recording;
}

}  // namespace sortie::engine
