/*
 * Packs a series of step and value pairs into bytes by storing how much each difference changes
 * from the one before, and unpacks them again. Add and Cursor::Next mirror each other: both start
 * from zero step, value and difference and update them alike, so the arithmetic of one cannot
 * change without the other. FromBytes joins the two, feeding what the cursor decodes back through
 * Add.
 */
#include "engine/replay/ReadingTrack.h"

#include <utility>

#include "engine/replay/Varint.h"

namespace sortie::engine {

namespace {

constexpr uint8_t kRun = 0x80;
constexpr uint8_t kMedium = 0xc0;
constexpr uint8_t kGeneral = 0xe0;
constexpr int kMaxRun = 64;
constexpr uint64_t kShortLimit = 0x80;

// Puts the sign in the lowest bit so small changes of either sign stay small: 0, -1, 1, -2 become
// 0, 1, 2, 3.
uint64_t Zigzag(uint64_t v) {
    const auto s = static_cast<int64_t>(v);
    return (v << 1) ^ (s < 0 ? ~uint64_t{0} : uint64_t{0});
}

uint64_t Unzigzag(uint64_t u) { return (u >> 1) ^ (~(u & 1) + 1); }

}  // namespace

bool ReadingTrack::Add(int64_t step, int64_t value) {
    if (step < lastStep)
        return false;
    const uint64_t gap = static_cast<uint64_t>(step - lastStep);
    // All in unsigned arithmetic, which wraps: any two 64-bit values have a difference.
    const uint64_t delta = static_cast<uint64_t>(value) - lastValue;
    const uint64_t change = Zigzag(delta - lastDelta);
    if (gap == 1 && change == 0) {
        // The low six bits hold the run length minus one. A full run is 0xbf, 64 readings; one
        // more increment would turn it into 0xc0, the kMedium tag.
        if (openRun != std::string::npos && (static_cast<uint8_t>(bytes[openRun]) & 0x3f) + 1 < kMaxRun) {
            bytes[openRun] = static_cast<char>(static_cast<uint8_t>(bytes[openRun]) + 1);
        } else {
            openRun = bytes.size();
            bytes.push_back(static_cast<char>(kRun));
        }
    } else {
        openRun = std::string::npos;
        if (gap == 1 && change < kShortLimit) {
            bytes.push_back(static_cast<char>(static_cast<uint8_t>(change)));
        } else if (gap == 1) {
            // A change of 200 gives 0xc8 (tag plus low bits 8), then the varint 6, since 6 * 32 +
            // 8 = 200.
            bytes.push_back(static_cast<char>(static_cast<uint8_t>(kMedium | (change & 0x1f))));
            PutVarint(bytes, change >> 5);
        } else {
            bytes.push_back(static_cast<char>(kGeneral));
            PutVarint(bytes, gap);
            PutVarint(bytes, change);
        }
    }
    lastStep = step;
    lastValue = static_cast<uint64_t>(value);
    lastDelta = delta;
    ++count;
    return true;
}

bool ReadingTrack::Cursor::Next(int64_t& outStep, int64_t& outValue) {
    uint64_t gap = 1;
    uint64_t change = 0;
    if (runLeft > 0) {
        --runLeft;
    } else {
        if (pos >= data.size())
            return false;
        const auto first = static_cast<uint8_t>(data[pos++]);
        if (first < kRun) {
            change = first;
        } else if (first < kMedium) {
            // This call returns the run's first reading, so 0x83 leaves three for later calls,
            // with gap 1 and change 0 each time.
            runLeft = first & 0x3f;
        } else if (first < kGeneral) {
            uint64_t high = 0;
            if (!GetVarint(data, pos, high) || high > (~uint64_t{0} >> 5))
                return false;
            change = (high << 5) | (first & 0x1f);
        } else if (first == kGeneral) {
            if (!GetVarint(data, pos, gap) || !GetVarint(data, pos, change))
                return false;
        } else {
            return false;
        }
    }
    // Keeps step within int64_t; as step never passes INT64_MAX, the subtraction cannot wrap.
    if (gap > static_cast<uint64_t>(INT64_MAX) - step)
        return false;
    step += gap;
    delta += Unzigzag(change);
    value += delta;
    outStep = static_cast<int64_t>(step);
    outValue = static_cast<int64_t>(value);
    return true;
}

std::optional<ReadingTrack> ReadingTrack::FromBytes(std::string stored, uint64_t expected) {
    ReadingTrack read;
    read.bytes = std::move(stored);
    // Stored again, the readings must give the very same bytes: damage, a short track, anything
    // left over and any longer form than needed all fail that.
    ReadingTrack again;
    // The cursor views the bytes of `read`, which must stay alive and unchanged during the loop.
    Cursor cursor(read);
    int64_t step = 0;
    int64_t value = 0;
    while (again.count < expected && cursor.Next(step, value)) again.Add(step, value);
    if (again.count != expected || again.bytes != read.bytes)
        return std::nullopt;
    // Only `again` has its count, last values and open run set, so it can take further Add calls.
    return again;
}

std::vector<ReadingTrack::Reading> ReadingTrack::Readings() const {
    std::vector<Reading> out;
    out.reserve(count);
    Cursor cursor(*this);
    Reading r;
    while (cursor.Next(r.Step, r.Value)) out.push_back(r);
    return out;
}

}  // namespace sortie::engine
