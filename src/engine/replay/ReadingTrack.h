#pragma once
// The readings of one kind of clock value a run took, with their steps, kept compactly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::engine {

// The game reads the clock every step, so a reading is stored as the change of its difference
// from the one before: a stepped clock then costs about a byte per step and a value that stays
// put (the UTC offset) a byte per 64 steps. One record, by its first byte:
//   0xxxxxxx  the next step, the difference moved by x (zigzag, not 0)
//   10nnnnnn  n + 1 next steps, each with the difference unchanged
//   110xxxxx  the next step, the difference moved by a varint << 5 | x (zigzag)
//   11100000  a varint step gap and a zigzag varint change
// Steps never go back. Only the shortest form is written, so equal tracks have equal bytes.
class ReadingTrack {
public:
    // False (and nothing added) when `step` is before the last reading's step.
    bool Add(int64_t step, int64_t value);
    size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    std::string_view Bytes() const { return bytes; }
    size_t MemoryBytes() const { return bytes.capacity() + sizeof(*this); }

    // The track stored as `bytes`; none unless they hold exactly `count` readings in the
    // shortest form.
    static std::optional<ReadingTrack> FromBytes(std::string bytes, uint64_t count);

    // Reads the readings back in order.
    class Cursor {
    public:
        explicit Cursor(const ReadingTrack& track) : data(track.bytes) {}
        // False at the end (or at damage).
        bool Next(int64_t& step, int64_t& value);

    private:
        std::string_view data;
        size_t pos = 0;
        // Readings left of the run being read.
        int runLeft = 0;
        uint64_t step = 0;
        uint64_t value = 0;
        uint64_t delta = 0;
    };

    struct Reading {
        int64_t Step = 0;
        int64_t Value = 0;
        bool operator==(const Reading&) const = default;
    };
    std::vector<Reading> Readings() const;

    bool operator==(const ReadingTrack& o) const { return count == o.count && bytes == o.bytes; }

private:
    std::string bytes;
    size_t count = 0;
    int64_t lastStep = 0;
    uint64_t lastValue = 0;
    uint64_t lastDelta = 0;
    // Where the run at the end of the bytes starts; npos when the last record is not a run.
    size_t openRun = std::string::npos;
};

}  // namespace sortie::engine
