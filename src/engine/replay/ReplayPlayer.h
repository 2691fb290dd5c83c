#pragma once
// Plays a recording back into an engine: its input events in the steps that latched them and its
// clock readings in place of the clock's own.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/replay/Recording.h"

namespace sortie::engine {

// While it lives the engine's input takes only the recording's events (the backend's are dropped)
// and the clock hands out the recorded readings, kind by kind in order. A reading the recording
// does not have for the step (the run went another way) keeps the last recorded value of its kind
// and is counted as a divergence.
class ReplayPlayer : public IClockTap {
public:
    ReplayPlayer(Engine& engine, const Recording& recording);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    int64_t OnReading(ClockReading kind, int64_t value) override;
    int64_t Step() const { return input.StepCount() - startStep; }
    // Every recorded step has run.
    bool Finished() const { return Step() >= recording.Steps; }
    int Divergences() const { return divergences; }
    // Counts a divergence found outside the player (e.g. a service completion never delivered).
    void NoteDivergence() { ++divergences; }
    const Recording& Data() const { return recording; }
    // Called in each step before which the recorded run's window lost the focus, as the input
    // is latched; the window's own focus changes do not count while playing back.
    void SetFocusLossHandler(std::function<void()> handler) { onFocusLoss = std::move(handler); }

private:
    void Feed(int64_t inputStep);

    Input& input;
    ClockService& clock;
    const Recording& recording;
    int64_t startStep = 0;
    InputTrack::Cursor inputs;
    // The next event, read ahead of the step that latches it.
    std::optional<RecordedInput> pending;
    size_t nextFocusLoss = 0;
    std::function<void()> onFocusLoss;
    static constexpr size_t kKinds = static_cast<size_t>(ClockReading::Count);
    // Per kind: where its track is read, the next recorded reading and the last one handed out.
    struct KindState {
        std::optional<ReadingTrack::Cursor> Cursor;
        std::optional<ReadingTrack::Reading> Next;
        std::optional<int64_t> Last;
        void Advance();
    };
    std::array<KindState, kKinds> readings;
    int divergences = 0;
};

}  // namespace sortie::engine
