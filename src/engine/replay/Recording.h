#pragma once
// Everything a run read from outside the simulation, step by step, so it can be run again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/replay/InputTrack.h"
#include "engine/replay/ReadingTrack.h"
#include "engine/time/ClockService.h"

namespace sortie::engine {

// A clock reading and the step it was taken in.
struct RecordedReading {
    int64_t Step = 0;
    ClockReading Kind = ClockReading::UtcNow;
    int64_t Value = 0;
    bool operator==(const RecordedReading&) const = default;
};

// The clock readings of a run, one track per kind: each kind is read back in its own order.
class ClockTracks {
public:
    static constexpr size_t kKinds = static_cast<size_t>(ClockReading::Count);

    ClockTracks() = default;
    ClockTracks(std::initializer_list<RecordedReading> readings);

    bool Add(ClockReading kind, int64_t step, int64_t value);
    const ReadingTrack& Of(ClockReading kind) const { return tracks[static_cast<size_t>(kind)]; }
    ReadingTrack& Of(ClockReading kind) { return tracks[static_cast<size_t>(kind)]; }
    size_t MemoryBytes() const;
    bool operator==(const ClockTracks&) const = default;

private:
    std::array<ReadingTrack, kKinds> tracks;
};

// A service completion delivered by queue `Queue` (numbered in the order queues are made).
struct RecordedDelivery {
    // A run makes a handful of queues; a number past this one is damage.
    static constexpr int32_t kMaxQueues = 4096;
    int32_t Queue = 0;
    int64_t Step = 0;
    bool operator==(const RecordedDelivery&) const = default;
};

// A recorded run: what was started, from which files, and every outside reading it made.
struct Recording {
    // The longest run a recording may hold, in steps: a month of play. Steps past it are damage.
    static constexpr int64_t kMaxSteps = int64_t{31} * 24 * 3600 * ClockService::kStepsPerSecond;
    static constexpr size_t kMaxMeta = 256;
    static constexpr size_t kMaxFiles = 16;
    // The program version that made it; another version's simulation differs.
    std::string Version;
    // What was run, as name/value pairs the game defines (level, campaign, ...), and what it ended
    // with (score, objects).
    std::vector<std::pair<std::string, std::string>> Meta;
    // The data files the run started from: path relative to the data folder, and bytes.
    std::vector<std::pair<std::string, std::string>> Files;
    std::optional<int32_t> SeedOverride;
    int64_t Steps = 0;
    // Begins with kStartEvents events that set the input's screen size and touch support.
    static constexpr size_t kStartEvents = 2;
    InputTrack Inputs;
    ClockTracks Readings;
    std::vector<RecordedDelivery> Deliveries;
    // The steps before which the window lost the keyboard focus (the game may pause then).
    std::vector<int64_t> FocusLosses;

    const std::string* FindMeta(const std::string& key) const;
    void SetMeta(const std::string& key, std::string value);
    // What the recording holds in memory, its start files and names included.
    size_t MemoryBytes() const;
    bool operator==(const Recording&) const = default;
};

}  // namespace sortie::engine
