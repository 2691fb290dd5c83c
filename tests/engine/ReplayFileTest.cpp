/*
 * Encodes a Recording to bytes, decodes it again and checks that either the same recording comes
 * back or the right status explains the refusal. Decode takes the version the reader runs as, so a
 * good file can still be turned away as OtherVersion, while altered, cut or extended bytes give
 * Damaged. Read does the same from a path and adds Unreadable for a file it cannot open. The tests
 * share one Sample recording with every list filled.
 */
#include "engine/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace sortie::engine {
namespace {

Recording Sample() {
    Recording rec;
    rec.Version = "1.2.3";
    rec.Meta = {{"play", "3"}, {"campaign", "DesertStrike"}};
    // The length is given because the bytes contain zeros; without it the string would end after
    // the first byte.
    rec.Files = {{"run/state.vsk", std::string("\x21\0\0\0\xff", 5)}, {"run/preferences.json", "{}"}};
    rec.SeedOverride = -17;
    rec.Steps = 900;
    // Inputs are in step order, two of them share step 4, and the last falls on step 899, the
    // final one of 900. Negative ids, an extreme id and a text payload exercise the encoding's
    // ranges.
    rec.Inputs = {{0, MakeInputEvent(InputEvent::Type::ScreenSize, 0, 1366, 768)},
                  {4, MakeInputEvent(InputEvent::Type::KeyDown, 0, static_cast<int32_t>(Key::Space))},
                  {4, MakeInputEvent(InputEvent::Type::MouseMove, 0, 0, 0, 0.0f, Vec2(-3.25f, 1e9f))},
                  {70, MakeInputEvent(InputEvent::Type::PadAdded, -5, 0, 0, 0.0f, {}, "Pad one")},
                  {71, MakeInputEvent(InputEvent::Type::PadAxis, -5, 1, 0, -0.5f)},
                  {899, MakeInputEvent(InputEvent::Type::Touch, std::numeric_limits<int64_t>::min(), 3)}};
    rec.Readings = {{0, ClockReading::UtcNow, 639000000000000000},
                    {0, ClockReading::Seed, std::numeric_limits<int32_t>::min()},
                    {12, ClockReading::UtcOffset, -36000000000}};
    // 300 does not fit in one byte, so a count stored too narrowly would not survive the round
    // trip.
    rec.Deliveries = {{0, 1}, {1, 1}, {0, 300}};
    rec.FocusLosses = {5, 5, 640};
    return rec;
}

TEST(ReplayFileTest, RoundTripsEveryField) {
    const Recording rec = Sample();
    const ReplayReadResult read = ReplayFile::Decode(ReplayFile::Encode(rec), "1.2.3");
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(*read.Rec, rec);

    Recording empty;
    // The version must still be set, because Decode compares it before handing back a recording;
    // all else stays at its default.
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
    // The byte right after the magic holds the format number. The result must be OtherVersion
    // although a byte was altered, so the format has to be judged before any check that reports
    // damage.
    bytes[ReplayFile::kMagic.size()] = static_cast<char>(ReplayFile::kFormat - 1);
    const ReplayReadResult same = ReplayFile::Decode(bytes, "1.2.3");
    EXPECT_EQ(same.State, ReplayReadResult::Status::OtherVersion);
    EXPECT_NE(same.Message.find("replay format " + std::to_string(ReplayFile::kFormat - 1)), std::string::npos)
        << same.Message;
    const ReplayReadResult other = ReplayFile::Decode(bytes, "2.0.0");
    EXPECT_EQ(other.State, ReplayReadResult::Status::OtherVersion);
    EXPECT_NE(other.Message.find("recorded by version 1.2.3"), std::string::npos) << other.Message;
}

TEST(ReplayFileTest, EveryTruncationAndEveryFlippedByteIsRefused) {
    const std::string bytes = ReplayFile::Encode(Sample());
    for (size_t n = 0; n < bytes.size(); ++n) {
        const ReplayReadResult read = ReplayFile::Decode(std::string_view(bytes).substr(0, n), "1.2.3");
        EXPECT_EQ(read.State, ReplayReadResult::Status::Damaged) << "cut at " << n;
    }
    // Past the version (whose damage reads as another version) every changed byte is caught.
    const size_t body = ReplayFile::kMagic.size() + 2 + 5;
    for (size_t i = body; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // Flipping one bit guarantees that the byte differs from the original, whatever its value.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x40);
        EXPECT_EQ(ReplayFile::Decode(damaged, "1.2.3").State, ReplayReadResult::Status::Damaged) << "byte " << i;
    }
    EXPECT_EQ(ReplayFile::Decode(bytes + "x", "1.2.3").State, ReplayReadResult::Status::Damaged);
}

TEST(ReplayFileTest, ReadsFiles) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("sortie-replayfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The enclosing block closes the stream, so all bytes are written out before Read opens
        // the file.
        std::ofstream out(dir / "a.replay", std::ios::binary);
        out << ReplayFile::Encode(Sample());
    }
    const ReplayReadResult read = ReplayFile::Read(dir / "a.replay", "1.2.3");
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(*read.Rec, Sample());
    EXPECT_EQ(ReplayFile::Read(dir / "missing.replay", "1.2.3").State, ReplayReadResult::Status::Unreadable);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sortie::engine
