/*
 * Checks the replay format from both ends: recordings are encoded and decoded back to equal
 * values, and damaged, foreign or crafted bytes are refused with the right status and message.
 * Sample supplies a recording with every field filled, which the tests encode as it is, alter
 * before encoding, or damage afterwards. Encode and Seal both yield a valid checksum, so a
 * recording altered before encoding gets as far as the checks on its contents. Decode works on
 * bytes in memory, while Read adds the file system's failures and puts the path into the message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/Varint.h"
#include "engine/time/DateTime.h"
#include "support/HostileFiles.h"

namespace sortie::engine {
namespace {

// Values are picked to strain the encoding: negative ids, type minimums, fractions, a large float
// and several entries on one step. Steps within each list never go down, and the last input, at
// 899, lies inside the 900 steps.
Recording Sample() {
    Recording rec;
    rec.Version = "1.2.3";
    rec.Meta = {{"play", "3"}, {"campaign", "DesertStrike"}};
    // The explicit length of 5 keeps the zero bytes; built from the literal alone, the string
    // would end at the first of them and hold one byte.
    rec.Files = {{"run/state.vsk", std::string("\x21\0\0\0\xff", 5)}, {"run/preferences.json", "{}"}};
    rec.SeedOverride = -17;
    rec.Steps = 900;
    rec.Inputs = {{0, MakeInputEvent(InputEvent::Type::ScreenSize, 0, 1366, 768)},
                  {4, MakeInputEvent(InputEvent::Type::KeyDown, 0, static_cast<int32_t>(Key::Space))},
                  {4, MakeInputEvent(InputEvent::Type::MouseMove, 0, 0, 0, 0.0f, Vec2(-3.25f, 1e9f))},
                  {70, MakeInputEvent(InputEvent::Type::PadAdded, -5, 0, 0, 0.0f, {}, "Pad one")},
                  {71, MakeInputEvent(InputEvent::Type::PadAxis, -5, 1, 0, -0.5f)},
                  {899, MakeInputEvent(InputEvent::Type::Touch, std::numeric_limits<int64_t>::min(), 3)}};
    // The offset is in ticks of 100 ns: 36,000,000,000 of them make an hour, so this one is an
    // hour behind UTC.
    rec.Readings = {{0, ClockReading::UtcNow, 639000000000000000},
                    {0, ClockReading::Seed, std::numeric_limits<int32_t>::min()},
                    {12, ClockReading::UtcOffset, -36000000000}};
    // Each pair is queue, then step: queues 0 and 1 deliver on step 1, and queue 0 again on step
    // 300.
    rec.Deliveries = {{0, 1}, {1, 1}, {0, 300}};
    // The repeated 5 stands for two losses noted for the same step; both must survive the round
    // trip.
    rec.FocusLosses = {5, 5, 640};
    return rec;
}

TEST(ReplayFileTest, RoundTripsEveryField) {
    const Recording rec = Sample();
    const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(rec), "1.2.3");
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(*read.Rec, rec);

    // With nothing recorded every list is empty, yet the version must be set, as Decode compares
    // it with the one it is given.
    Recording empty;
    empty.Version = "1.2.3";
    const ReplayReadResult none = ReplayFile::Decode(ReplayFile::Encode(empty), "1.2.3");
    ASSERT_TRUE(none.Ok()) << none.Message;
    EXPECT_EQ(*none.Rec, empty);
}

TEST(ReplayFileTest, AnotherVersionIsRefusedByName) {
    const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(Sample()), "1.2.4");
    EXPECT_EQ(read.State, ReplayReadResult::Status::OtherVersion);
    EXPECT_FALSE(read.Rec.has_value());
    EXPECT_NE(read.Message.find("1.2.3"), std::string::npos);
    EXPECT_NE(read.Message.find("1.2.4"), std::string::npos);
}

// A file of the earlier format, whose body is laid out differently, is refused before the body
// is read, with the version named when it is the same.
TEST(ReplayFileTest, AnEarlierFormatIsRefusedWithAClearMessage) {
    std::string bytes = ReplayFile::Encode(Sample());
    // The format byte stands right after the magic. It is patched in place and nothing is sealed
    // again, so the format has to be judged without relying on the rest of the file.
    bytes[ReplayFile::kMagic.size()] = static_cast<char>(ReplayFile::kFormat - 1);
    const ReplayReadResult same = ReplayFile::Decode(bytes, "1.2.3");
    EXPECT_EQ(same.State, ReplayReadResult::Status::OtherVersion);
    EXPECT_NE(same.Message.find("replay format " + std::to_string(ReplayFile::kFormat - 1)), std::string::npos)
        << same.Message;
    // When the versions differ as well, the message names the recording's version, which tells the
    // player more than a format number.
    const ReplayReadResult other = ReplayFile::Decode(bytes, "2.0.0");
    EXPECT_EQ(other.State, ReplayReadResult::Status::OtherVersion);
    EXPECT_NE(other.Message.find("recorded by version 1.2.3"), std::string::npos) << other.Message;
}

TEST(ReplayFileTest, EveryTruncationAndEveryFlippedByteIsRefused) {
    const std::string bytes = ReplayFile::Encode(Sample());
    // Runs from the empty input to one byte short of the whole; the full length is left out
    // because it decodes.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const ReplayReadResult read = ReplayFile::Decode(std::string_view(bytes).substr(0, n), "1.2.3");
        EXPECT_EQ(read.State, ReplayReadResult::Status::Damaged) << "cut at " << n;
    }
    // Past the version (whose damage reads as another version) every changed byte is caught.
    const size_t body = ReplayFile::kMagic.size() + 2 + 5;
    // The start skips the magic, the format byte, one length byte and the five characters of
    // "1.2.3"; a version of another length in Sample would move it.
    for (size_t i = body; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // Flips a single bit, so the byte is sure to differ from the original.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x40);
        EXPECT_EQ(ReplayFile::Decode(damaged, "1.2.3").State, ReplayReadResult::Status::Damaged) << "byte " << i;
    }
    // Bytes after the end are refused too, so a file cannot carry extra data behind a valid
    // replay.
    EXPECT_EQ(ReplayFile::Decode(bytes + "x", "1.2.3").State, ReplayReadResult::Status::Damaged);
}

// Shared replays come from anyone, with a good checksum: whatever they claim past what the bytes
// hold or what a run can have is refused as damage, before anything is made from it.
TEST(ReplayFileTest, CraftedReplaysAreRefusedAsDamage) {
    const struct {
        const char* Name;
        void (*Craft)(Recording&);
    } cases[] = {
        {"a service queue of 2^31 - 1",
         [](Recording& r) {
             // Each case spoils one thing in an otherwise valid Sample, so a refusal can be traced
             // to that field.
             r.Deliveries = {{std::numeric_limits<int32_t>::max(), 5}};
         }},
        {"a negative service queue",
         [](Recording& r) {
             r.Deliveries = {{-1, 5}};
         }},
        {"a delivery past the longest run",
         [](Recording& r) {
             r.Deliveries = {{0, Recording::kMaxSteps + 1}};
         }},
        {"a focus loss past the longest run",
         [](Recording& r) { r.FocusLosses = {std::numeric_limits<int64_t>::max()}; }},
        {"more steps than the longest run",
         [](Recording& r) { r.Steps = std::numeric_limits<int64_t>::max(); }},
        {"an input past the longest run",
         [](Recording& r) {
             // Lies after Sample's last input at 899, so the events stay in order and only the
             // bound is broken.
             r.Inputs.Add(Recording::kMaxSteps + 1, MakeInputEvent(InputEvent::Type::KeyDown, 0, 1));
         }},
        {"a UTC reading of INT64_MAX",
         [](Recording& r) { r.Readings.Add(ClockReading::UtcNow, 20, std::numeric_limits<int64_t>::max()); }},
        {"a UTC reading before the year 1",
         [](Recording& r) { r.Readings.Add(ClockReading::UtcNow, 20, -1); }},
        {"a UTC offset of INT64_MAX",
         [](Recording& r) {
             // Step 20 follows Sample's latest reading, at step 12, so the order is kept and the
             // value alone is at fault. Add takes the kind first and then the step, unlike the
             // braced lists, which start with the step.
             r.Readings.Add(ClockReading::UtcOffset, 20, std::numeric_limits<int64_t>::max());
         }},
        {"a UTC offset of more than a day",
         [](Recording& r) { r.Readings.Add(ClockReading::UtcOffset, 20, 25 * 36'000'000'000); }},
        {"a seed past 32 bits",
         [](Recording& r) { r.Readings.Add(ClockReading::Seed, 20, int64_t{1} << 40); }},
        {"a reading past the longest run",
         [](Recording& r) { r.Readings.Add(ClockReading::Seed, Recording::kMaxSteps + 1, 7); }},
        {"too many meta entries",
         [](Recording& r) {
             // One entry over the limit; the test at the bounds below does not cover this limit or
             // the one on files.
             r.Meta.assign(Recording::kMaxMeta + 1, {"k", "v"});
         }},
        {"too many files",
         [](Recording& r) {
             r.Files.assign(Recording::kMaxFiles + 1, {"f", ""});
         }},
    };
    for (const auto& c : cases) {
        Recording rec = Sample();
        c.Craft(rec);
        // Encode writes the out-of-range values as they are, so the refusal comes from Decode.
        const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(rec), "1.2.3");
        EXPECT_EQ(read.State, ReplayReadResult::Status::Damaged) << c.Name;
        // All cases share this one sentence, so only the case name in the output tells which check
        // failed to fire.
        EXPECT_EQ(read.Message, "not a replay of this game, or damaged") << c.Name;
    }
    // At the bounds themselves the file is fine.
    Recording edge = Sample();
    edge.Steps = Recording::kMaxSteps;
    // Queues count from 0, so the highest is one less than the limit, whereas the step limit
    // itself is still allowed.
    edge.Deliveries = {{RecordedDelivery::kMaxQueues - 1, Recording::kMaxSteps}};
    // The extremes still accepted: time zero, where -1 is refused above; an offset of 24 hours (24
    // * 36,000,000,000 ticks), where 25 hours is refused; and the last tick before the year 10000.
    edge.Readings = {{0, ClockReading::UtcNow, 0},
                     {0, ClockReading::UtcOffset, -864'000'000'000},
                     {1, ClockReading::UtcNow, engine::TicksFromDate(10000, 1, 1) - 1}};
    const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(edge), "1.2.3");
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(*read.Rec, edge);
}

// A count that claims more than its bytes could hold is refused before anything is reserved
// for it: meta entries, files, input events, deliveries and focus losses in turn.
TEST(ReplayFileTest, CountsPastTheBytesLeftAreRefused) {
    // 2^40 entries could not fit in a body of a few bytes, even at one byte each, yet the number
    // itself is a well-formed varint.
    const uint64_t huge = uint64_t{1} << 40;
    // An empty recording's body with the count at `at` (in the order of the fields) made huge.
    const auto body = [&](int at) {
        std::string b;
        int field = 0;
        // Numbers the counts as they are written and makes only the chosen one huge. With at = 2,
        // meta entries and files get 0 and input events get 2^40; with -1 none matches and all are
        // 0.
        const auto count = [&] { PutVarint(b, field++ == at ? huge : 0); };
        count();            // meta entries
        count();            // files
        b.push_back('\0');  // no seed
        PutVarint(b, 0);    // steps
        count();            // input events
        PutVarint(b, 0);    // their bytes
        // Two zeros for each kind of clock reading. They bypass the count helper, so they take no
        // number and are not among the counts tried.
        for (size_t k = 0; k < ClockTracks::kKinds; ++k) {
            PutVarint(b, 0);
            PutVarint(b, 0);
        }
        // These are numbers 3 and 4, which is why the loop below stops at 5; a further count in
        // the body needs that limit raised.
        count();  // deliveries
        count();  // focus losses
        return b;
    };
    // The control case: an untouched body must decode, otherwise the refusals below could come
    // from a wrong layout and not from the count. A change to the body's format has to be repeated
    // in the helper above.
    ASSERT_TRUE(ReplayFile::Decode(ReplayFile::Seal("1.2.3", body(-1)), "1.2.3").Ok());
    for (int at = 0; at < 5; ++at)
        EXPECT_EQ(ReplayFile::Decode(ReplayFile::Seal("1.2.3", body(at)), "1.2.3").State,
                  ReplayReadResult::Status::Damaged)
            << "count " << at;
}

// Only a short run of printable characters is shown as the other version; anything else is
// damage and its bytes stay out of the message.
TEST(ReplayFileTest, AnUnprintableVersionIsDamageAndNotShown) {
    // In turn: an escape sequence that a terminal would act on, bytes that are not valid UTF-8, an
    // empty version, one refused for its length alone, and one with a space, which is refused
    // although it would print.
    for (const std::string& version : {std::string("1.2\x1b[2J"), std::string("\xff\xfe"), std::string(""),
                                       std::string(41, '9'), std::string("1.2 3")}) {
        Recording rec = Sample();
        rec.Version = version;
        const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(rec), "1.2.3");
        EXPECT_EQ(read.State, ReplayReadResult::Status::Damaged) << version;
        EXPECT_EQ(read.Message, "not a replay of this game, or damaged");
    }
    Recording rec = Sample();
    // Letters, dots, a dash and a plus are all accepted, so a pre-release version is still shown
    // by name.
    rec.Version = "9.9-beta+1";
    EXPECT_NE(
        ReplayFile::Decode(ReplayFile::Encode(rec), "1.2.3").Message.find("recorded by version 9.9-beta+1"),
        std::string::npos);
}

TEST(ReplayFileTest, ReadsFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("sortie-replayfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the whole file is on disk before Read opens it.
        std::ofstream out(dir / "a.replay", std::ios::binary);
        out << ReplayFile::Encode(Sample());
    }
    const ReplayReadResult read = ReplayFile::Read(dir / "a.replay", "1.2.3");
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(*read.Rec, Sample());
    // A file that cannot be had is Unreadable, kept apart from Damaged, which means that bytes
    // were read and found wrong.
    EXPECT_EQ(ReplayFile::Read(dir / "missing.replay", "1.2.3").State, ReplayReadResult::Status::Unreadable);
    std::filesystem::remove_all(dir);
}

// What stands under the replay's name is looked at before a byte is read: none of these hangs,
// reads without end or aborts.
TEST(ReplayFileTest, HostileFilesAreRefusedUnread) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sortie-replayfile-hostile-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, since the entries are
    // simply numbered from 0 and would collide.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const sortie::testing::Hostile& hostile : sortie::testing::HostileFiles()) {
        const auto at = dir / std::to_string(n++);
        // One byte over the size limit for replay files, for the makers that use a size.
        hostile.Make(at, ReplayFile::kMaxFileBytes + 1);
        const ReplayReadResult read = ReplayFile::Read(at, "1.2.3");
        EXPECT_EQ(read.State, ReplayReadResult::Status::Unreadable) << hostile.Name;
        // The message must carry the full path and go on after the colon with the cause.
        EXPECT_NE(read.Message.find("cannot read the replay file " + at.string() + ": "), std::string::npos)
            << read.Message;
    }
    // This is an ordinary small file, so it passes the file checks and is turned down by the
    // decoder; Read then puts the path in front of the decoder's usual sentence.
    std::ofstream(dir / "garbage.replay") << "SORTIE-REPLAY but nothing after it";
    const ReplayReadResult garbage = ReplayFile::Read(dir / "garbage.replay", "1.2.3");
    EXPECT_EQ(garbage.Message, (dir / "garbage.replay").string() + ": not a replay of this game, or damaged");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sortie::engine
