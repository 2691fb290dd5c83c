// A bounded, deterministic mutation pass over replays the game recorded: the reader must refuse
// damage cleanly, with its one sentence, and what it accepts must be within every bound and play
// back. Most mutations are made to the body and sealed again with a good checksum, as a hostile
// author would (the checksum has no key), so they reach the body's decoder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/Varint.h"
#include "engine/time/ClockService.h"
#include "support/Mutations.h"

namespace sortie::engine {
namespace {

// The version the corpus was recorded with; the reader is the same whatever the program's own.
constexpr std::string_view kCorpusVersion = "0.1.0";

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The body of a well-formed file: past the magic, the format byte and the version.
std::string BodyOf(std::string_view file) {
    size_t pos = ReplayFile::kMagic.size() + 1;
    uint64_t length = 0;
    EXPECT_TRUE(GetVarint(file, pos, length));
    pos += length;
    EXPECT_TRUE(GetVarint(file, pos, length));
    return std::string(file.substr(pos, length));
}

bool PrintableLine(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Within every bound the reader promises, and the same again once written and read back.
void ExpectSane(const Recording& rec) {
    EXPECT_GE(rec.Steps, 0);
    EXPECT_LE(rec.Steps, Recording::kMaxSteps);
    EXPECT_LE(rec.Meta.size(), Recording::kMaxMeta);
    EXPECT_LE(rec.Files.size(), Recording::kMaxFiles);
    if (!rec.Inputs.Empty()) {
        EXPECT_LE(rec.Inputs.LastStep(), Recording::kMaxSteps);
    }
    for (size_t k = 0; k < ClockTracks::kKinds; ++k) {
        const auto kind = static_cast<ClockReading>(k);
        for (const ReadingTrack::Reading& r : rec.Readings.Of(kind).Readings()) {
            EXPECT_LE(r.Step, Recording::kMaxSteps);
            EXPECT_TRUE(ClockService::IsSaneReading(kind, r.Value)) << r.Value;
        }
    }
    for (const RecordedDelivery& d : rec.Deliveries) {
        EXPECT_GE(d.Queue, 0);
        EXPECT_LT(d.Queue, RecordedDelivery::kMaxQueues);
        EXPECT_LE(d.Step, Recording::kMaxSteps);
    }
    for (int64_t step : rec.FocusLosses) EXPECT_LE(step, Recording::kMaxSteps);
    const ReplayReadResult again = ReplayFile::Decode(ReplayFile::Encode(rec), rec.Version);
    ASSERT_TRUE(again.Ok()) << again.Message;
    EXPECT_EQ(*again.Rec, rec);
}

// Plays up to `steps` steps of the recording into an engine of its own, reading the clock each
// step as the game does.
void PlayBack(const Recording& rec, int64_t steps) {
    ClockService clock = ClockService::Stepped(0);
    Engine engine(clock);
    ReplayPlayer player(engine, rec);
    for (int64_t i = 0; i < std::min(steps, rec.Steps); ++i) {
        engine.Step();
        (void)clock.LocalNowTicks();
        (void)clock.ClockSeed();
    }
}

TEST(ReplayReaderMutationTest, TheCorpusReadsAndPlaysBack) {
    const std::vector<test::MutationSeed> corpus = test::ReadCorpus(SORTIE_TEST_DATA "/replay", ".replay");
    ASSERT_GE(corpus.size(), 3u);
    for (const test::MutationSeed& seed : corpus) {
        const ReplayReadResult read = ReplayFile::Decode(Text(seed.Bytes), kCorpusVersion);
        ASSERT_TRUE(read.Ok()) << read.Message;
        ExpectSane(*read.Rec);
        EXPECT_GT(read.Rec->Steps, 0);
        PlayBack(*read.Rec, read.Rec->Steps);
    }
}

TEST(ReplayReaderMutationTest, MutationsAreRefusedCleanlyOrAcceptedSane) {
    const std::vector<test::MutationSeed> corpus = test::ReadCorpus(SORTIE_TEST_DATA "/replay", ".replay");
    ASSERT_FALSE(corpus.empty());
    std::vector<test::MutationSeed> bodies;
    for (const test::MutationSeed& seed : corpus)
        bodies.push_back({test::BytesOf(BodyOf(Text(seed.Bytes))), {}});

    test::Mutator mutator(20270105, {"\x80", "\xff\xff\xff\xff\xff\xff\xff\xff\x7f", "\xe0", "\xc0", "\x07"});
    int accepted = 0;
    int refused = 0;
    const auto check = [&](const std::string& file) {
        const ReplayReadResult read = ReplayFile::Decode(file, kCorpusVersion);
        if (read.Ok()) {
            ++accepted;
            ExpectSane(*read.Rec);
            PlayBack(*read.Rec, 50);
            return;
        }
        ++refused;
        EXPECT_FALSE(read.Rec.has_value());
        EXPECT_TRUE(PrintableLine(read.Message)) << read.Message;
        if (read.State == ReplayReadResult::Status::Damaged) {
            EXPECT_EQ(read.Message, "not a replay of this game, or damaged");
        }
    };
    for (const std::vector<uint8_t>& body : mutator.Rounds(bodies, 3000))
        check(ReplayFile::Seal(kCorpusVersion, Text(body)));
    // The whole file, header and checksum included, damaged as a disk or a transfer would.
    for (const std::vector<uint8_t>& file : mutator.Rounds(corpus, 1000)) check(Text(file));
    std::printf("accepted %d refused %d\n", accepted, refused);
    // Both ways out are taken, or the pass tests nothing.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace sortie::engine
