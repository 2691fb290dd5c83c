/*
 * Feeds a recording into a live engine through two hooks: the input's step feed calls Feed, and
 * the clock's tap calls OnReading. Both read one item ahead and compare its step with the current
 * one, counted from where playback began. The recording is held by reference and its tracks are
 * read in place, so it must outlive the player.
 */
#include "engine/replay/ReplayPlayer.h"

namespace sortie::engine {

ReplayPlayer::ReplayPlayer(Engine& engine, const Recording& rec)
    : input(engine.GetInput()),
      clock(engine.GetClockService()),
      recording(rec),
      startStep(input.StepCount()),
      inputs(recording.Inputs) {
    for (size_t k = 0; k < kKinds; ++k) {
        readings[k].Cursor.emplace(recording.Readings.Of(static_cast<ClockReading>(k)));
        readings[k].Advance();
    }
    // The input's starting state, before anything is built on it.
    RecordedInput first;
    for (size_t i = 0; i < Recording::kStartEvents && inputs.Next(first); ++i) input.Inject(first.Event);
    if (inputs.Next(first))
        pending = std::move(first);
    input.SetStepFeed([this](int64_t step) { Feed(step); });
    // Hooked up last, once each kind has its first reading loaded.
    clock.SetTap(this);
}

ReplayPlayer::~ReplayPlayer() {
    // Both hooks point at this object, so they must go before it does.
    input.SetStepFeed(nullptr);
    clock.SetTap(nullptr);
}

void ReplayPlayer::Feed(int64_t inputStep) {
    const int64_t step = inputStep - startStep;
    const std::vector<int64_t>& losses = recording.FocusLosses;
    // Focus losses of a step are reported before its events are injected.
    for (; nextFocusLoss < losses.size() && losses[nextFocusLoss] <= step; ++nextFocusLoss) {
        if (onFocusLoss)
            onFocusLoss();
    }
    while (pending && pending->Step <= step) {
        input.Inject(pending->Event);
        RecordedInput next;
        if (inputs.Next(next))
            pending = std::move(next);
        else
            pending.reset();
    }
}

void ReplayPlayer::KindState::Advance() {
    ReadingTrack::Reading r;
    if (Cursor->Next(r.Step, r.Value))
        Next = r;
    else
        Next.reset();
}

// With readings 100 at step 3 and 200 at step 5, a first call in step 5 skips the 100, counts one
// divergence and returns 200. A second call there returns 200 again and counts another.
int64_t ReplayPlayer::OnReading(ClockReading kind, int64_t value) {
    KindState& state = readings[static_cast<size_t>(kind)];
    const int64_t step = Step();
    // Readings the recorded run took in steps this run has left behind were not taken here.
    while (state.Next && state.Next->Step < step) {
        state.Last = state.Next->Value;
        state.Advance();
        ++divergences;
    }
    if (state.Next && state.Next->Step == step) {
        state.Last = state.Next->Value;
        state.Advance();
        return *state.Last;
    }
    ++divergences;
    return state.Last.value_or(value);
}

}  // namespace sortie::engine
