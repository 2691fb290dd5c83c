// Feeds arbitrary bytes to the replay reader, as a whole file and again with its checksum made
// good (the checksum has no key, so a hostile author always gets it right); bytes that are no
// replay file at all are read as the body of one. Whatever the reader accepts must lie within
// every bound it promises, survive a write and a second read unchanged, and play back into an
// engine (input, clock readings and service completions) for a few steps.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/Varint.h"
#include "engine/time/ClockService.h"
#include "game/replay/CompletionPlayback.h"
#include "services/CompletionQueue.h"

namespace {

using namespace sortie::engine;

constexpr std::string_view kVersion = "0.1.0";

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckRefused(const ReplayReadResult& read) {
    Require(!read.Rec.has_value() && !read.Message.empty());
    for (const char c : read.Message) Require(c >= 0x20 && c <= 0x7e);
    if (read.State == ReplayReadResult::Status::Damaged)
        Require(read.Message == "not a replay of this game, or damaged");
}

void CheckAccepted(const Recording& rec) {
    Require(rec.Steps >= 0 && rec.Steps <= Recording::kMaxSteps);
    Require(rec.Meta.size() <= Recording::kMaxMeta && rec.Files.size() <= Recording::kMaxFiles);
    Require(rec.Inputs.Empty() || rec.Inputs.LastStep() <= Recording::kMaxSteps);
    for (size_t k = 0; k < ClockTracks::kKinds; ++k) {
        const auto kind = static_cast<ClockReading>(k);
        for (const ReadingTrack::Reading& r : rec.Readings.Of(kind).Readings())
            Require(r.Step <= Recording::kMaxSteps && ClockService::IsSaneReading(kind, r.Value));
    }
    for (const RecordedDelivery& d : rec.Deliveries)
        Require(d.Queue >= 0 && d.Queue < RecordedDelivery::kMaxQueues && d.Step <= Recording::kMaxSteps);
    for (const int64_t step : rec.FocusLosses) Require(step >= 0 && step <= Recording::kMaxSteps);

    const ReplayReadResult again = ReplayFile::Decode(ReplayFile::Encode(rec), rec.Version);
    Require(again.Ok() && *again.Rec == rec);

    // Played back as the game plays it: the taps first, then steps that read the clock and
    // pump two service queues.
    ClockService clock = ClockService::Stepped(0);
    Engine engine(clock);
    ReplayPlayer player(engine, rec);
    sortie::CompletionPlayback completions(player);
    sortie::CompletionQueue first;
    sortie::CompletionQueue second;
    for (int64_t step = 0; step < rec.Steps && step < 64; ++step) {
        first.Post([] {});
        second.Post([] {});
        engine.Step();
        (void)clock.LocalNowTicks();
        (void)clock.ClockSeed();
        (void)clock.WallSecond();
        first.Run();
        second.Run();
    }
}

void Check(std::string_view file, std::string_view version) {
    const ReplayReadResult read = ReplayFile::Decode(file, version);
    if (read.Ok())
        CheckAccepted(*read.Rec);
    else
        CheckRefused(read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader reads no larger file.
    if (size > ReplayFile::kMaxFileBytes)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, kVersion);
    if (bytes.substr(0, ReplayFile::kMagic.size()) != ReplayFile::kMagic) {
        Check(ReplayFile::Seal(kVersion, bytes), kVersion);
        return 0;
    }
    // A file's header read as far as it goes, and its body sealed again under its own version.
    size_t pos = ReplayFile::kMagic.size() + 1;
    uint64_t length = 0;
    if (!GetVarint(bytes, pos, length) || length > bytes.size() - pos)
        return 0;
    const std::string_view version = bytes.substr(pos, length);
    pos += length;
    if (!GetVarint(bytes, pos, length))
        return 0;
    const std::string_view body = bytes.substr(pos, std::min<uint64_t>(length, bytes.size() - pos));
    Check(ReplayFile::Seal(version, body), version);
    return 0;
}
