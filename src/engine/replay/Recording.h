#pragma once
// Everything a run read from outside the simulation, step by step, so it can be run again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/ClockService.h"

namespace sortie::engine {

// An input event and the step that latched it (the input's step count when it came in).
struct RecordedInput {
    int64_t Step = 0;
    InputEvent Event;
    bool operator==(const RecordedInput&) const = default;
};

// A clock reading and the step it was taken in.
struct RecordedReading {
    int64_t Step = 0;
    ClockReading Kind = ClockReading::UtcNow;
    int64_t Value = 0;
    bool operator==(const RecordedReading&) const = default;
};

// A service completion delivered by queue `Queue` (numbered in the order queues are made).
struct RecordedDelivery {
    int32_t Queue = 0;
    int64_t Step = 0;
    bool operator==(const RecordedDelivery&) const = default;
};

// A recorded run: what was started, from which files, and every outside reading it made.
struct Recording {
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
    std::vector<RecordedInput> Inputs;
    std::vector<RecordedReading> Readings;
    std::vector<RecordedDelivery> Deliveries;

    const std::string* FindMeta(const std::string& key) const;
    void SetMeta(const std::string& key, std::string value);
    bool operator==(const Recording&) const = default;
};

}  // namespace sortie::engine
