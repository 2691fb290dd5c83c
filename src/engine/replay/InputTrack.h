#pragma once
// A run's input events with the steps that latched them, kept compactly in memory and on disk.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace sortie::engine {

// An input event and the step that latched it (the input's step count when it came in).
struct RecordedInput {
    int64_t Step = 0;
    InputEvent Event;
    bool operator==(const RecordedInput&) const = default;
};

// An hour of play is hundreds of thousands of events, most of them the same few keys going down
// and up again, so each event is stored against the last one of its kind: one byte holds the
// kind, the step gap when it is small and whether nothing else changed; otherwise a mask names
// the fields that did, ints as zigzag differences, floats as the XOR of their bits (positions in
// whole pixels as the difference). Steps never go back, so the gap is unsigned. The encoding is
// canonical: equal tracks have equal bytes.
class InputTrack {
public:
    InputTrack() = default;
    InputTrack(std::initializer_list<RecordedInput> events);

    // False (and nothing added) when `step` is before the last event's step.
    bool Add(int64_t step, const InputEvent& event);
    size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    // The step of the last event (0 for an empty track).
    int64_t LastStep() const { return lastStep; }
    std::string_view Bytes() const { return bytes; }
    // What the track holds in memory.
    size_t MemoryBytes() const { return bytes.capacity() + sizeof(*this); }

    // The track stored as `bytes`; none unless they hold exactly `count` well-formed events.
    static std::optional<InputTrack> FromBytes(std::string bytes, uint64_t count);

    // Reads the events back in order.
    class Cursor {
    public:
        explicit Cursor(const InputTrack& track);
        // The next event; false at the end.
        bool Next(RecordedInput& out);

    private:
        std::string_view data;
        size_t pos = 0;
        int64_t step = 0;
        std::vector<InputEvent> last;
    };
    std::vector<RecordedInput> Events() const;

    bool operator==(const InputTrack& o) const { return count == o.count && bytes == o.bytes; }

private:
    std::string bytes;
    size_t count = 0;
    int64_t lastStep = 0;
    // The last event of each kind, which the next one of that kind is stored against.
    std::vector<InputEvent> last;
};

}  // namespace sortie::engine
