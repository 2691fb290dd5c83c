#include "engine/replay/ReplayPlayer.h"

namespace sortie::engine {

ReplayPlayer::ReplayPlayer(Engine& engine, const Recording& rec)
    : input(engine.GetInput()), clock(engine.GetClockService()), recording(rec), startStep(input.StepCount()) {
    for (const RecordedReading& r : recording.Readings) readings[static_cast<size_t>(r.Kind)].push_back(&r);
    // The input's starting state, before anything is built on it.
    const std::vector<RecordedInput>& events = recording.Inputs;
    while (nextInput < Recording::kStartEvents && nextInput < events.size()) input.Inject(events[nextInput++].Event);
    input.SetStepFeed([this](int64_t step) { Feed(step); });
    clock.SetTap(this);
}

ReplayPlayer::~ReplayPlayer() {
    input.SetStepFeed(nullptr);
    clock.SetTap(nullptr);
}

void ReplayPlayer::Feed(int64_t inputStep) {
    const int64_t step = inputStep - startStep;
    const std::vector<RecordedInput>& events = recording.Inputs;
    while (nextInput < events.size() && events[nextInput].Step <= step) {
        input.Inject(events[nextInput].Event);
        ++nextInput;
    }
}

int64_t ReplayPlayer::OnReading(ClockReading kind, int64_t value) {
    const auto k = static_cast<size_t>(kind);
    const std::vector<const RecordedReading*>& list = readings[k];
    size_t& next = nextReading[k];
    const int64_t step = Step();
    // Readings the recorded run took in steps this run has left behind were not taken here.
    while (next < list.size() && list[next]->Step < step) {
        ++next;
        ++divergences;
    }
    if (next < list.size() && list[next]->Step == step)
        return list[next++]->Value;
    ++divergences;
    if (next > 0)
        return list[next - 1]->Value;
    return value;
}

}  // namespace sortie::engine
