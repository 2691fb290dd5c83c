/*
 * Checks that a ReadingTrack, a compact byte form of step and value pairs, gives back what was
 * added and stays small for typical series. Readings go in through Add in step order, and
 * FromBytes rebuilds a track from its bytes plus the reading count. Each series has one accepted
 * encoding, so equal tracks have equal bytes, and longer forms are refused along with damaged
 * ones.
 */
#include "engine/replay/ReadingTrack.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace sortie::engine {
namespace {

using Reading = ReadingTrack::Reading;

// A refused Add is reported as a test failure, but the track is still returned without that
// reading.
ReadingTrack Of(const std::vector<Reading>& readings) {
    ReadingTrack track;
    for (const Reading& r : readings) EXPECT_TRUE(track.Add(r.Step, r.Value));
    return track;
}

TEST(ReadingTrackTest, GivesBackEveryReadingInEveryForm) {
    // kMax - kMin does not fit in an int64_t, so the case built on these values holds only if
    // differences wrap around.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        const char* Name;
        std::vector<Reading> Readings;
    } cases[] = {
        {"one a step, steady", {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}},
        {"small and large changes", {{0, 0}, {1, 63}, {2, 60}, {3, 100000}, {4, 100001}, {5, -5}}},
        {"same step and long gaps", {{7, 1}, {7, 1}, {7, 2}, {900, 2}, {1'000'000'000'000, 3}}},
        {"extremes wrap", {{1, kMin}, {2, kMax}, {3, kMin}, {4, 0}, {5, kMax}}},
        {"a run longer than one record", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Reading> readings = c.Readings;
        // The empty list marks the generated case: 200 equal values, then values that rise by one
        // at each step up to 330.
        if (readings.empty()) {
            for (int i = 1; i <= 200; ++i) readings.push_back({i, 7});
            readings.push_back({201, 8});
            for (int i = 202; i <= 330; ++i) readings.push_back({i, 9 + (i - 202)});
        }
        const ReadingTrack track = Of(readings);
        EXPECT_EQ(track.Count(), readings.size());
        EXPECT_EQ(track.Readings(), readings);
        const std::optional<ReadingTrack> stored = ReadingTrack::FromBytes(std::string(track.Bytes()), track.Count());
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, track);
        // Read back, it goes on exactly as the original would, a run at its end included.
        ReadingTrack a = track;
        ReadingTrack b = *stored;
        const Reading last = readings.back();
        // Both tracks must carry the same state for appending, not just the same bytes so far.
        for (int i = 1; i <= 3; ++i) {
            a.Add(last.Step + i, last.Value);
            b.Add(last.Step + i, last.Value);
        }
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.Readings().back(), (Reading{last.Step + 3, last.Value}));
    }
    ReadingTrack track = Of({{5, 1}});
    EXPECT_FALSE(track.Add(4, 1)) << "steps never go back";
    EXPECT_EQ(track.Count(), 1u);
}

// A stepped clock read every step, and a value that never moves, as a run records them.
TEST(ReadingTrackTest, ReadingsEveryStepCostAboutAByteOrLess) {
    constexpr int kSteps = 300 * 60;
    ReadingTrack clock;
    ReadingTrack offset;
    for (int s = 1; s <= kSteps; ++s) {
        // Multiplying before dividing keeps the clock from drifting: its increments are 33333,
        // 33333, 33334 and so on. The cast is needed because 18000 * 10'000'000 overflows a 32-bit
        // int.
        clock.Add(s, 639'000'000'000'000'000 + static_cast<int64_t>(s) * 10'000'000 / 300);
        offset.Add(s, 36'000'000'000);
    }
    EXPECT_LE(clock.Bytes().size(), static_cast<size_t>(kSteps + 16));
    // Allows one byte per 64 steps, 281 bytes for 18000 steps, plus 16 for the start, so a steady
    // value has to be stored as runs.
    EXPECT_LE(offset.Bytes().size(), static_cast<size_t>(kSteps / 64 + 16));
}

TEST(ReadingTrackTest, DamagedOrMiscountedBytesAreRefused) {
    const ReadingTrack track = Of({{1, 10}, {2, 20}, {3, 30}, {4, 31}, {5, 100000}, {9, 5}, {10, -5}});
    const std::string bytes(track.Bytes());
    EXPECT_FALSE(ReadingTrack::FromBytes(bytes, track.Count() + 1).has_value());
    EXPECT_FALSE(ReadingTrack::FromBytes(bytes, track.Count() - 1).has_value());
    EXPECT_FALSE(ReadingTrack::FromBytes(bytes + '\x01', track.Count()).has_value());
    // Starts at zero length, so an empty input with a nonzero count is refused as well.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ReadingTrack::FromBytes(bytes.substr(0, n), track.Count()).has_value()) << "cut at " << n;
    // Longer forms than needed: a change of zero as a short record, two runs that fit in one,
    // a record byte no form has.
    EXPECT_FALSE(ReadingTrack::FromBytes(std::string(1, '\x00'), 1).has_value());
    EXPECT_FALSE(ReadingTrack::FromBytes(std::string("\x80\x80", 2), 2).has_value());
    EXPECT_FALSE(ReadingTrack::FromBytes(std::string(1, '\xe1'), 1).has_value());
    // The accepted counterpart: this single byte is a run of two readings, the short form of the
    // pair of bytes refused above.
    EXPECT_TRUE(ReadingTrack::FromBytes(std::string(1, '\x81'), 2).has_value());
}

}  // namespace
}  // namespace sortie::engine
