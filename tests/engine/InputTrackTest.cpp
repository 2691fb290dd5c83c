/*
 * Checks the compact byte form of recorded input by writing events with Add and decoding them
 * again with Events and FromBytes. One test compares the decoded events with a mixed list, then
 * keeps adding to both the original and the restored track; two more bound the size of repeated
 * keys and of small mouse moves. The last two hand FromBytes wrong counts, cut bytes and
 * hand-built events whose sums leave the 64-bit range, and expect a refusal. Steps must not go
 * down from one Add to the next, since a step is stored as the gap from the one before.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/replay/InputTrack.h"
#include "engine/replay/Varint.h"

namespace sortie::engine {
namespace {

using T = InputEvent::Type;

// Events of every kind, with the values that trip up a compact form: extreme ids and codes,
// negative zero and NaN (told apart by their bits), long names, gaps of 0, 6, 7 and huge.
std::vector<RecordedInput> Mixed() {
    // Neighbours in this list matter, since an event is written against the last of its kind. The
    // moves at 13 and 14 differ only in the sign of zero, so an encoder comparing floats with ==
    // would take the second for a repeat. Steps 0, 6, 13 give gaps of 6 and 7: 6 still fits the
    // header's three bits, while 7 marks that a varint follows. The positions near 16777216 (2^24)
    // lie where float stops holding every whole number.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {0, MakeInputEvent(T::ScreenSize, 0, 1920, 1080)},
        {0, MakeInputEvent(T::TouchSupported, 0, 0, 1)},
        {0, MakeInputEvent(T::KeyDown, 0, static_cast<int32_t>(Key::Space))},
        {6, MakeInputEvent(T::KeyUp, 0, static_cast<int32_t>(Key::Space))},
        {13, MakeInputEvent(T::KeyDown, 0, static_cast<int32_t>(Key::Space))},
        {13, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, Vec2(-0.0f, 3.5f))},
        {14, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, Vec2(0.0f, 3.5f))},
        {14, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, Vec2(640.0f, 3.0f))},
        {14, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, Vec2(-16777215.0f, 16777216.0f))},
        {14, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, Vec2(16777215.0f, -2.0f))},
        {15, MakeInputEvent(T::MouseWheel, 0, 0, 0, nan)},
        {16, MakeInputEvent(T::MouseWheel, 0, 0, 0, nan)},
        {17, MakeInputEvent(T::PadAdded, std::numeric_limits<int64_t>::min(), 0, 0, 0.0f, {}, std::string(300, 'p'))},
        {17, MakeInputEvent(T::PadAxis, std::numeric_limits<int64_t>::max(), 5, 0, -1.0f)},
        {18, MakeInputEvent(T::PadButton, 3, std::numeric_limits<int32_t>::min(), 1)},
        {18, MakeInputEvent(T::PadButton, 3, std::numeric_limits<int32_t>::max(), 0)},
        {19, MakeInputEvent(T::Touch, -9, 3, 0, 0.0f, Vec2(1e30f, -1e-30f))},
        {19, MakeInputEvent(T::MouseButton, 0, 2, 1)},
        {1'000'000'000'000, MakeInputEvent(T::ReleaseAll)},
        {1'000'000'000'000, MakeInputEvent(T::PadRemoved, 3)},
    };
}

// Compares floats as bits because == would accept 0 for a lost -0 and reject a NaN that came back
// intact.
bool SameBits(const InputEvent& a, const InputEvent& b) {
    return a.Kind == b.Kind && a.Id == b.Id && a.Code == b.Code && a.Flag == b.Flag &&
           std::bit_cast<uint32_t>(a.Value) == std::bit_cast<uint32_t>(b.Value) &&
           std::bit_cast<uint32_t>(a.Position.x) == std::bit_cast<uint32_t>(b.Position.x) &&
           std::bit_cast<uint32_t>(a.Position.y) == std::bit_cast<uint32_t>(b.Position.y) && a.Name == b.Name;
}

TEST(InputTrackTest, GivesBackEveryEventBitForBitAndContinuesAfterBeingStored) {
    const std::vector<RecordedInput> events = Mixed();
    InputTrack track;
    for (const RecordedInput& e : events) ASSERT_TRUE(track.Add(e.Step, e.Event));
    EXPECT_EQ(track.Count(), events.size());
    const std::vector<RecordedInput> back = track.Events();
    // Ends the test on a wrong size, as the loop below indexes back by the positions of events.
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back[i].Step, events[i].Step) << i;
        EXPECT_TRUE(SameBits(back[i].Event, events[i].Event)) << i;
    }

    std::optional<InputTrack> stored = InputTrack::FromBytes(std::string(track.Bytes()), track.Count());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, track);
    // Read back, it goes on exactly as the original would.
    const InputEvent more = MakeInputEvent(T::KeyUp, 0, static_cast<int32_t>(Key::Space));
    // Writing this KeyUp takes the last step, for a gap of 1, and the last KeyUp, from step 6. The
    // restored track stays equal only if FromBytes rebuilt both from the bytes.
    ASSERT_TRUE(track.Add(1'000'000'000'001, more));
    ASSERT_TRUE(stored->Add(1'000'000'000'001, more));
    EXPECT_EQ(*stored, track);

    EXPECT_FALSE(track.Add(5, more)) << "steps never go back";
    EXPECT_EQ(track.Count(), events.size() + 1);
}

// A key tapped every other step, as the gun is, costs a byte an event once each kind was seen.
TEST(InputTrackTest, RepeatedEventsCostOneByteEach) {
    InputTrack track;
    constexpr int kTaps = 5000;
    for (int i = 0; i < kTaps; ++i) {
        track.Add(2 * i, MakeInputEvent(T::KeyDown, 0, static_cast<int32_t>(Key::Space)));
        track.Add(2 * i + 1, MakeInputEvent(T::KeyUp, 0, static_cast<int32_t>(Key::Space)));
    }
    // 10000 events get 10008 bytes. Gaps of 0 or 1 fit in the header, and the 8 spare bytes are
    // for the first event of each kind, which has to spell out its key.
    EXPECT_LE(track.Bytes().size(), static_cast<size_t>(2 * kTaps + 8));
    EXPECT_EQ(track.Events().back().Step, 2 * kTaps - 1);
}

// A mouse moving a few whole pixels a step costs four bytes a move.
TEST(InputTrackTest, WholePixelMovesAreStoredAsSmallDifferences) {
    InputTrack track;
    constexpr int kMoves = 3000;
    Vec2 at(640.0f, 360.0f);
    for (int i = 0; i < kMoves; ++i) {
        // The moves run from -3 to 3 and from -2 to 2, which leaves a header, a mask and one byte
        // per axis. The sums are small whole numbers, exact in float, so the end position can be
        // compared with == below.
        at = at + Vec2(static_cast<float>(i % 7 - 3), static_cast<float>(i % 5 - 2));
        track.Add(i, MakeInputEvent(T::MouseMove, 0, 0, 0, 0.0f, at));
    }
    EXPECT_LE(track.Bytes().size(), static_cast<size_t>(4 * kMoves + 8));
    EXPECT_EQ(track.Events().back().Event.Position, at);
}

TEST(InputTrackTest, DamagedOrMiscountedBytesAreRefused) {
    InputTrack track;
    for (const RecordedInput& e : Mixed()) track.Add(e.Step, e.Event);
    const std::string bytes(track.Bytes());
    // The count has to match the bytes exactly: one too many runs out of data, one too few leaves
    // the last event unread, and the appended zero byte is left over.
    EXPECT_FALSE(InputTrack::FromBytes(bytes, track.Count() + 1).has_value());
    EXPECT_FALSE(InputTrack::FromBytes(bytes, track.Count() - 1).has_value());
    EXPECT_FALSE(InputTrack::FromBytes(bytes + '\0', track.Count()).has_value());
    // Some cuts fall between two events, where what remains decodes without error and only the
    // count gives the loss away.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(InputTrack::FromBytes(bytes.substr(0, n), track.Count()).has_value()) << "cut at " << n;
    // A kind past the last, and a mask of nothing (written as the header's flag instead).
    EXPECT_FALSE(InputTrack::FromBytes(std::string(1, '\x0f'), 1).has_value());
    // The length is passed because a plain C string would end at the first zero byte.
    EXPECT_FALSE(InputTrack::FromBytes(std::string("\x00\x00", 2), 1).has_value());
    EXPECT_TRUE(InputTrack::FromBytes(std::string(1, '\x10'), 1).has_value());
    EXPECT_TRUE(InputTrack::FromBytes("", 0).has_value());
}

// Differences and gaps a crafted file may hold, each of which would overflow if it were added
// before it is checked.
TEST(InputTrackTest, HugeDifferencesAndGapsAreRefusedWithoutOverflow) {
    // The low four bits hold the kind, 0x10 says the event repeats the last of its kind, and the
    // top three bits hold the gap. A gap above 7 would lose bits in the cast, so longer ones pass
    // 7 and append a varint with the rest.
    const auto header = [](T kind, uint64_t gap, bool same) {
        return std::string(1, static_cast<char>(static_cast<uint8_t>(kind) | (same ? 0x10 : 0) | (gap << 5)));
    };
    const auto varint = [](uint64_t v) {
        std::string out;
        PutVarint(out, v);
        return out;
    };
    // Puts the sign in the lowest bit so that small differences stay short either way: 0, -1, 1
    // become 0, 1, 2. Shifting the unsigned value keeps INT64_MIN well defined; it becomes
    // UINT64_MAX.
    const auto zigzag = [](int64_t v) {
        return (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : 0);
    };
    // Bits of the mask byte that follows a header without the repeat flag; each set bit announces
    // a varint for one changed field.
    const uint64_t kCode = 0x02;
    const uint64_t kX = 0x10;
    // Where there are two events, the first sets the value that the second pushes over the edge,
    // as in 1 + INT64_MAX. In the last case 7 + (UINT64_MAX - 3) would wrap round to 3 and pass
    // for an ordinary step.
    const struct {
        const char* Name;
        std::string Bytes;
        uint64_t Count;
    } cases[] = {
        {"a code moved by INT64_MAX",
         header(T::KeyDown, 0, false) + char(kCode) + varint(zigzag(1)) + header(T::KeyDown, 0, false) +
             char(kCode) + varint(zigzag(std::numeric_limits<int64_t>::max())),
         2},
        {"a code moved by INT64_MIN",
         header(T::KeyDown, 0, false) + char(kCode) + varint(zigzag(-1)) + header(T::KeyDown, 0, false) +
             char(kCode) + varint(zigzag(std::numeric_limits<int64_t>::min())),
         2},
        {"a whole-pixel position moved by INT64_MAX",
         header(T::MouseMove, 0, false) + char(kX) + varint(zigzag(5) << 1) + header(T::MouseMove, 0, false) +
             char(kX) + varint(zigzag(std::numeric_limits<int64_t>::max()) << 1),
         2},
        {"a gap to INT64_MAX and one more step",
         header(T::KeyDown, 7, true) +
             varint(static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - 7) +
             header(T::KeyDown, 1, true),
         2},
        {"a gap past UINT64_MAX", header(T::KeyDown, 7, true) + varint(~uint64_t{0} - 3), 1},
    };
    for (const auto& c : cases) EXPECT_FALSE(InputTrack::FromBytes(c.Bytes, c.Count).has_value()) << c.Name;
}

}  // namespace
}  // namespace sortie::engine
