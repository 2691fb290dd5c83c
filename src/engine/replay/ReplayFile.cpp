/*
 * Turns a Recording into one checksummed string of bytes and back. Encode lays out the body with
 * EncodeBody and lets Seal wrap it, while Read loads a file and hands its bytes to Decode. Decode
 * settles the magic, version and format first, then the checksum, and only then lets DecodeBody
 * look inside the body. Writer and Reader are mirror images and no field carries a tag, so
 * EncodeBody and DecodeBody must name the same fields in the same order.
 */
#include "engine/replay/ReplayFile.h"

#include <bit>
#include <cstdint>
#include <system_error>

#include "engine/app/RegularFile.h"

namespace sortie::engine {

namespace {

// Relies on unsigned arithmetic wrapping at 32 bits. Each byte is taken as unsigned char, since a
// signed one above 0x7f would flip the upper bits of the hash as well.
uint32_t Fnv1a(std::string_view bytes) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

class Writer {
public:
    void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    // Seven bits go in each byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02. Zero still takes one byte.
    void Unsigned(uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so small negatives stay short: 0, -1, 1, -2 become 0, 1,
    // 2, 3. The shift is done unsigned, so INT64_MIN does not overflow.
    void Signed(int64_t v) {
        const uint64_t u = static_cast<uint64_t>(v);
        Unsigned((u << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0}));
    }
    void Float(float f) { Unsigned(std::bit_cast<uint32_t>(f)); }
    void Bytes(std::string_view s) {
        Unsigned(s.size());
        out.append(s);
    }
    // Low byte first on every machine, and always four bytes wide, which lets Decode demand
    // exactly four after the body.
    void Fixed32(uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::string out;
};

// Every read checks what is left, so a short or garbled file fails instead of reading past its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : data(bytes) {}
    bool Byte(uint8_t& b) {
        if (pos >= data.size())
            return false;
        b = static_cast<uint8_t>(data[pos++]);
        return true;
    }
    // Stops after ten bytes (shifts 0 to 63), so an endless run of continuation bits fails. On
    // failure v may hold a partial number.
    bool Unsigned(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b))
                return false;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool Signed(int64_t& v) {
        uint64_t u = 0;
        if (!Unsigned(u))
            return false;
        // The right side of the xor is zero for an even u and all ones for an odd one: u = 5 gives
        // 2 xor all ones, which is -3.
        v = static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
        return true;
    }
    // The range is checked while the value is still 64 bits wide, and v is left alone on failure.
    template <class T>
    bool Int(T& v) {
        int64_t wide = 0;
        if (!Signed(wide) || wide < INT32_MIN || wide > INT32_MAX)
            return false;
        v = static_cast<T>(wide);
        return true;
    }
    bool Float(float& f) {
        uint64_t u = 0;
        if (!Unsigned(u) || u > UINT32_MAX)
            return false;
        f = std::bit_cast<float>(static_cast<uint32_t>(u));
        return true;
    }
    bool Bytes(std::string& s) {
        uint64_t n = 0;
        // The length is compared with what is left before anything is copied, so a garbled one
        // cannot ask for a huge string. Comparing n itself, not pos + n, leaves no sum to
        // overflow.
        if (!Unsigned(n) || n > Left())
            return false;
        s.assign(data.substr(pos, n));
        pos += n;
        return true;
    }
    // A count of items each at least `itemBytes` long, and at most `most` of them.
    bool Count(uint64_t& n, size_t itemBytes = 1, uint64_t most = UINT64_MAX) {
        // Left() is taken after the count has been read. Dividing avoids overflow in n *
        // itemBytes: with 10 bytes left and items of 2, a count of 5 passes and 6 fails.
        return Unsigned(n) && n <= Left() / itemBytes && n <= most;
    }
    // Adds a stored difference to the running step, which must start between 0 and kMaxSteps. The
    // difference is held against the room left before it is added, so the sum cannot overflow.
    // Zero is allowed, as several entries may share a step.
    bool Step(int64_t& step) {
        uint64_t delta = 0;
        if (!Unsigned(delta) || delta > static_cast<uint64_t>(Recording::kMaxSteps - step))
            return false;
        step += static_cast<int64_t>(delta);
        return true;
    }
    size_t Left() const { return data.size() - pos; }
    size_t Pos() const { return pos; }

private:
    std::string_view data;
    size_t pos = 0;
};

void WritePairs(Writer& w, const std::vector<std::pair<std::string, std::string>>& pairs) {
    w.Unsigned(pairs.size());
    for (const auto& [key, value] : pairs) {
        w.Bytes(key);
        w.Bytes(value);
    }
}

// Appends to `pairs` and may leave some behind on failure.
bool ReadPairs(Reader& r, std::vector<std::pair<std::string, std::string>>& pairs, uint64_t most) {
    uint64_t n = 0;
    // Each pair is two lengths at least.
    if (!r.Count(n, 2, most))
        return false;
    for (uint64_t i = 0; i < n; ++i) {
        std::string key;
        std::string value;
        if (!r.Bytes(key) || !r.Bytes(value))
            return false;
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

// Every reading is one a clock could give and every step one a run could reach, so nothing
// computed from them overflows.
bool SaneReadings(const ReadingTrack& track, ClockReading kind) {
    ReadingTrack::Cursor cursor(track);
    int64_t step = 0;
    int64_t value = 0;
    while (cursor.Next(step, value)) {
        if (step > Recording::kMaxSteps || !ClockService::IsSaneReading(kind, value))
            return false;
    }
    return true;
}

std::string EncodeBody(const Recording& rec) {
    Writer w;
    WritePairs(w, rec.Meta);
    WritePairs(w, rec.Files);
    // A flag byte tells a seed of 0 from no seed.
    w.Byte(rec.SeedOverride ? 1 : 0);
    if (rec.SeedOverride)
        w.Signed(*rec.SeedOverride);
    w.Unsigned(static_cast<uint64_t>(rec.Steps));
    w.Unsigned(rec.Inputs.Count());
    w.Bytes(rec.Inputs.Bytes());
    // The kinds are written without names, so the order of the ClockReading values is part of the
    // format.
    for (size_t k = 0; k < ClockTracks::kKinds; ++k) {
        const ReadingTrack& track = rec.Readings.Of(static_cast<ClockReading>(k));
        w.Unsigned(track.Count());
        w.Bytes(track.Bytes());
    }
    int64_t last = 0;
    w.Unsigned(rec.Deliveries.size());
    for (const RecordedDelivery& d : rec.Deliveries) {
        // Steps must not go backwards in either list, or the unsigned difference turns huge and
        // Reader::Step refuses it. Steps 5, 5, 9 are stored as 5, 0, 4.
        w.Unsigned(static_cast<uint64_t>(d.Step - last));
        last = d.Step;
        w.Signed(d.Queue);
    }
    last = 0;
    w.Unsigned(rec.FocusLosses.size());
    for (int64_t step : rec.FocusLosses) {
        w.Unsigned(static_cast<uint64_t>(step - last));
        last = step;
    }
    // A member of a local is not moved from implicitly; without the move the whole body would be
    // copied.
    return std::move(w.out);
}

// Needs a fresh `rec`, since lists are appended to, and leaves it half filled on failure; Decode
// then drops it.
bool DecodeBody(std::string_view body, Recording& rec) {
    Reader r(body);
    if (!ReadPairs(r, rec.Meta, Recording::kMaxMeta) || !ReadPairs(r, rec.Files, Recording::kMaxFiles))
        return false;
    uint8_t seeded = 0;
    if (!r.Byte(seeded) || seeded > 1)
        return false;
    if (seeded == 1) {
        int32_t seed = 0;
        if (!r.Int(seed))
            return false;
        rec.SeedOverride = seed;
    }
    uint64_t steps = 0;
    // Compared as unsigned before the cast, so a number past INT64_MAX cannot slip through as a
    // negative step count.
    if (!r.Unsigned(steps) || steps > static_cast<uint64_t>(Recording::kMaxSteps))
        return false;
    rec.Steps = static_cast<int64_t>(steps);

    uint64_t n = 0;
    std::string inputs;
    if (!r.Count(n) || !r.Bytes(inputs))
        return false;
    std::optional<InputTrack> track = InputTrack::FromBytes(std::move(inputs), n);
    // LastStep is asked only of a track that has events.
    if (!track || (!track->Empty() && track->LastStep() > Recording::kMaxSteps))
        return false;
    rec.Inputs = std::move(*track);
    for (size_t k = 0; k < ClockTracks::kKinds; ++k) {
        std::string readings;
        // A byte may hold a run of readings, so their count is bounded by the track's bytes
        // times the longest run, which FromBytes holds it to.
        if (!r.Unsigned(n) || !r.Bytes(readings))
            return false;
        const auto kind = static_cast<ClockReading>(k);
        std::optional<ReadingTrack> read = ReadingTrack::FromBytes(std::move(readings), n);
        if (!read || !SaneReadings(*read, kind))
            return false;
        rec.Readings.Of(kind) = std::move(*read);
    }
    int64_t step = 0;
    // A delivery takes at least two bytes, one for the step and one for the queue, which also
    // bounds the reserve below.
    if (!r.Count(n, 2))
        return false;
    rec.Deliveries.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        RecordedDelivery d;
        if (!r.Step(step) || !r.Int(d.Queue) || d.Queue < 0 || d.Queue >= RecordedDelivery::kMaxQueues)
            return false;
        d.Step = step;
        rec.Deliveries.push_back(d);
    }
    // Focus losses count their differences from zero again, as EncodeBody resets `last` between
    // the lists.
    step = 0;
    if (!r.Count(n))
        return false;
    rec.FocusLosses.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        if (!r.Step(step))
            return false;
        rec.FocusLosses.push_back(step);
    }
    // Bytes left over mean the body is not one EncodeBody would write.
    return r.Left() == 0;
}

// A version worth showing: a short run of printable characters.
bool Printable(std::string_view version) {
    if (version.empty() || version.size() > 40)
        return false;
    for (unsigned char c : version) {
        // The range leaves out the space, control characters and all bytes past ASCII.
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

constexpr const char* kNotAReplay = "not a replay of this game, or damaged";

ReplayReadResult Fail(ReplayReadResult::Status status, std::string message) {
    ReplayReadResult result;
    result.State = status;
    result.Message = std::move(message);
    return result;
}

}  // namespace

std::string ReplayFile::Encode(const Recording& recording) {
    return Seal(recording.Version, EncodeBody(recording));
}

std::string ReplayFile::Seal(std::string_view version, std::string_view body) {
    Writer w;
    w.out.append(kMagic);
    w.Byte(kFormat);
    w.Bytes(version);
    w.Bytes(body);
    // The hash is worked out before Fixed32 appends to the string, so it covers everything but
    // itself.
    w.Fixed32(Fnv1a(w.out));
    return std::move(w.out);
}

ReplayReadResult ReplayFile::Decode(std::string_view bytes, std::string_view expectedVersion) {
    using Status = ReplayReadResult::Status;
    // substr shortens itself to what is there, so input shorter than the magic compares unequal
    // instead of throwing.
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return Fail(Status::Damaged, kNotAReplay);
    Reader r(bytes.substr(kMagic.size()));
    uint8_t format = 0;
    std::string version;
    // A version that is not text is damage, and is not shown.
    if (!r.Byte(format) || !r.Bytes(version) || !Printable(version))
        return Fail(Status::Damaged, kNotAReplay);
    // The same program version with another format gets its own message, because naming two equal
    // versions would explain nothing. Both tests come after the version is read, so the format
    // byte and version must keep their place in every format.
    if (format != kFormat && version == expectedVersion) {
        return Fail(Status::OtherVersion, "the replay was written in replay format " + std::to_string(format) +
                                              ", which version " + version + " no longer plays (it plays format " +
                                              std::to_string(kFormat) + ")");
    }
    if (format != kFormat || version != expectedVersion) {
        return Fail(Status::OtherVersion, "the replay was recorded by version " + version + " and cannot be played by version " +
                                              std::string(expectedVersion));
    }
    std::string body;
    const bool bodyRead = r.Bytes(body);
    // The reader started after the magic, so its length is added back. With a 3-byte version and a
    // 10-byte body this is 13 + 1 + 4 + 11 = 29, and the checksum fills bytes 29 to 32.
    const size_t checked = kMagic.size() + r.Pos();
    if (!bodyRead || r.Left() != 4)
        return Fail(Status::Damaged, kNotAReplay);
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[checked + i])) << (8 * i);
    Recording rec;
    rec.Version = version;
    // The checksum is compared first, so a body that fails it is not decoded.
    if (stored != Fnv1a(bytes.substr(0, checked)) || !DecodeBody(body, rec))
        return Fail(Status::Damaged, kNotAReplay);
    ReplayReadResult result;
    result.Rec = std::move(rec);
    return result;
}

ReplayReadResult ReplayFile::Read(const std::filesystem::path& file, std::string_view expectedVersion) {
    std::string bytes;
    const RegularFileRead read = ReadRegularFile(file, kMaxFileBytes, bytes);
    if (read.Outcome == FileReadOutcome::Missing)
        return Fail(ReplayReadResult::Status::Unreadable,
                    "cannot read the replay file " + file.string() + ": no such file");
    if (!read.Ok())
        return Fail(ReplayReadResult::Status::Unreadable,
                    "cannot read the replay file " + file.string() + ": " + read.Reason);
    ReplayReadResult result = Decode(bytes, expectedVersion);
    // Decode does not know the file, so its messages get the name here.
    if (!result.Ok())
        result.Message = file.string() + ": " + result.Message;
    return result;
}

}  // namespace sortie::engine
