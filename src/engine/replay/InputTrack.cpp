/*
 * Packs input events into a byte string and reads them back. Add writes each event as its
 * differences from the last event of the same kind, and Cursor::Next undoes this by keeping the
 * same table of last events, so both must start from FreshLast and handle the fields in the same
 * order. A change to what one writes or accepts needs the matching change in the other. FromBytes
 * checks stored bytes by decoding them and encoding the events again, which relies on Add having a
 * single form for any given sequence.
 */
#include "engine/replay/InputTrack.h"

#include <bit>
#include <optional>
#include <utility>

#include "engine/replay/Varint.h"

namespace sortie::engine {

namespace {

constexpr size_t kKinds = static_cast<size_t>(InputEvent::Type::Count);
static_assert(kKinds <= 16, "the kind must fit the header's low four bits");

constexpr uint8_t kKindBits = 0x0f;
// Header layout: kind in bits 0 to 3, this flag for "no field changed" in bit 4, step gap in bits
// 5 to 7.
constexpr uint8_t kSame = 0x10;
constexpr int kGapShift = 5;
constexpr uint64_t kInlineGaps = 7;  // gaps 0..6 sit in the header; 7 says a varint follows

// Changed fields follow the mask in the order of these bits. Bit 7 is unused, and Next refuses a
// mask that has it.
enum Field : uint8_t {
    kId = 1 << 0,
    kCode = 1 << 1,
    kFlag = 1 << 2,
    kValue = 1 << 3,
    kX = 1 << 4,
    kY = 1 << 5,
    kName = 1 << 6,
    kAllFields = 0x7f,
};

// The first event of a kind is stored against these defaults. Kind is set because the reader hands
// out entries of this table as events and never fills it in separately.
std::vector<InputEvent> FreshLast() {
    std::vector<InputEvent> last(kKinds);
    for (size_t k = 0; k < kKinds; ++k) last[k].Kind = static_cast<InputEvent::Type>(k);
    return last;
}

// Comparing bits instead of values keeps 0 and -0 apart and lets a NaN equal itself, so floats
// come back exactly.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Small differences of either sign become small numbers: 0, -1, 1, -2 give 0, 1, 2, 3.
uint64_t Zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ (v < 0 ? ~uint64_t{0} : uint64_t{0});
}

int64_t Unzigzag(uint64_t u) { return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1)); }

// Whether a stored difference lies within ±limit, tested before it is added to anything.
bool Within(int64_t delta, int64_t limit) {
    return delta >= -limit && delta <= limit;
}

// An int32 field moved by a stored difference; false when it leaves the int32 range.
bool Moved(int32_t& field, uint64_t stored) {
    const int64_t delta = Unzigzag(stored);
    // Two int32 values differ by less than 2^32, so a larger difference cannot be genuine, and the
    // sum below cannot overflow.
    if (!Within(delta, int64_t{1} << 32))
        return false;
    const int64_t moved = static_cast<int64_t>(field) + delta;
    if (moved < INT32_MIN || moved > INT32_MAX)
        return false;
    field = static_cast<int32_t>(moved);
    return true;
}

bool MovedFloat(float& field, uint64_t stored) {
    // A zero XOR would mean an unchanged field, which the mask leaves out.
    if (stored == 0 || stored > UINT32_MAX)
        return false;
    field = std::bit_cast<float>(Bits(field) ^ static_cast<uint32_t>(stored));
    return true;
}

// Pointer positions are mostly whole pixels: a float that is exactly a whole number well inside
// float's exact range (and not -0) stores as that number.
std::optional<int32_t> Whole(float f) {
    // Written as a negated test so that NaN fails it too; the cast below is then always in range.
    if (!(f > -16777216.0f && f < 16777216.0f))
        return std::nullopt;
    const auto i = static_cast<int32_t>(f);
    if (Bits(static_cast<float>(i)) != Bits(f))
        return std::nullopt;
    return i;
}

// A changed coordinate: the difference of the two whole numbers (low bit 0), else the XOR of
// the bits (low bit 1).
uint64_t StoredCoordinate(float now, float before) {
    const std::optional<int32_t> a = Whole(now);
    const std::optional<int32_t> b = Whole(before);
    // From 100 to 103 the difference 3 becomes 6 by zigzag and 12 after the shift; from 100 to
    // 100.5 the XOR is stored with the low bit set.
    if (a && b)
        return Zigzag(static_cast<int64_t>(*a) - *b) << 1;
    return (static_cast<uint64_t>(Bits(now) ^ Bits(before)) << 1) | 1;
}

bool MovedCoordinate(float& field, uint64_t stored) {
    if ((stored & 1) != 0)
        return MovedFloat(field, stored >> 1);
    const std::optional<int32_t> before = Whole(field);
    const int64_t delta = Unzigzag(stored >> 1);
    // Add uses the difference form only when both coordinates are whole, so the old one must be
    // whole here, and the new one must stay within the range Whole accepts.
    if (!before || stored == 0 || !Within(delta, int64_t{1} << 25))
        return false;
    const int64_t moved = static_cast<int64_t>(*before) + delta;
    if (moved <= -16777216 || moved >= 16777216)
        return false;
    field = static_cast<float>(moved);
    return true;
}

}  // namespace

InputTrack::InputTrack(std::initializer_list<RecordedInput> events) {
    for (const RecordedInput& e : events) Add(e.Step, e.Event);
}

bool InputTrack::Add(int64_t step, const InputEvent& e) {
    const auto kind = static_cast<size_t>(e.Kind);
    // lastStep starts at 0, so negative steps are refused as well, and the gap below is never
    // negative.
    if (step < lastStep || kind >= kKinds)
        return false;
    if (last.empty())
        last = FreshLast();
    InputEvent& before = last[kind];
    uint8_t mask = 0;
    if (e.Id != before.Id)
        mask |= kId;
    if (e.Code != before.Code)
        mask |= kCode;
    if (e.Flag != before.Flag)
        mask |= kFlag;
    if (Bits(e.Value) != Bits(before.Value))
        mask |= kValue;
    if (Bits(e.Position.x) != Bits(before.Position.x))
        mask |= kX;
    if (Bits(e.Position.y) != Bits(before.Position.y))
        mask |= kY;
    if (e.Name != before.Name)
        mask |= kName;

    const uint64_t gap = static_cast<uint64_t>(step - lastStep);
    const uint64_t inlineGap = gap < kInlineGaps ? gap : kInlineGaps;
    // Kind 1, gap 3 and no change give 0x01 + 0x10 + 0x60 = 0x71, the whole event in one byte. A
    // gap of 9 puts 7 in the header and a varint 2 after it.
    bytes.push_back(static_cast<char>(static_cast<uint8_t>(kind | (mask == 0 ? kSame : 0) | (inlineGap << kGapShift))));
    if (inlineGap == kInlineGaps)
        PutVarint(bytes, gap - kInlineGaps);
    if (mask != 0) {
        bytes.push_back(static_cast<char>(mask));
        // Subtracted as unsigned because two 64-bit ids can differ by more than int64 holds; the
        // wrapped result is undone by the wrapping addition in Next.
        if (mask & kId)
            PutVarint(bytes, Zigzag(static_cast<int64_t>(static_cast<uint64_t>(e.Id) - static_cast<uint64_t>(before.Id))));
        if (mask & kCode)
            PutVarint(bytes, Zigzag(static_cast<int64_t>(e.Code) - before.Code));
        if (mask & kFlag)
            PutVarint(bytes, Zigzag(static_cast<int64_t>(e.Flag) - before.Flag));
        if (mask & kValue)
            PutVarint(bytes, Bits(e.Value) ^ Bits(before.Value));
        if (mask & kX)
            PutVarint(bytes, StoredCoordinate(e.Position.x, before.Position.x));
        if (mask & kY)
            PutVarint(bytes, StoredCoordinate(e.Position.y, before.Position.y));
        if (mask & kName) {
            PutVarint(bytes, e.Name.size());
            bytes.append(e.Name);
        }
        before = e;
    }
    lastStep = step;
    ++count;
    return true;
}

// Only a view of the track's bytes is held, so the track must outlive the cursor and not be added
// to while it reads.
InputTrack::Cursor::Cursor(const InputTrack& track) : data(track.bytes), last(FreshLast()) {}

// False means the end or malformed bytes alike. Malformed bytes can leave an event half updated in
// the table, so reading stops at the first false.
bool InputTrack::Cursor::Next(RecordedInput& out) {
    if (pos >= data.size())
        return false;
    const auto header = static_cast<uint8_t>(data[pos++]);
    const size_t kind = header & kKindBits;
    if (kind >= kKinds)
        return false;
    uint64_t gap = header >> kGapShift;
    if (gap == kInlineGaps) {
        uint64_t more = 0;
        if (!GetVarint(data, pos, more) || more > UINT64_MAX - kInlineGaps)
            return false;
        gap += more;
    }
    // step is never negative, so the subtraction cannot overflow, and passing this test keeps the
    // addition at the end in range.
    if (gap > static_cast<uint64_t>(INT64_MAX - step))
        return false;
    InputEvent& e = last[kind];
    if ((header & kSame) == 0) {
        if (pos >= data.size())
            return false;
        const auto mask = static_cast<uint8_t>(data[pos++]);
        // A mask of nothing is written as the header's flag, so it is never stored.
        if (mask == 0 || (mask & ~kAllFields) != 0)
            return false;
        uint64_t v = 0;
        if (mask & kId) {
            if (!GetVarint(data, pos, v))
                return false;
            e.Id = static_cast<int64_t>(static_cast<uint64_t>(e.Id) + static_cast<uint64_t>(Unzigzag(v)));
        }
        if ((mask & kCode) && (!GetVarint(data, pos, v) || !Moved(e.Code, v)))
            return false;
        if ((mask & kFlag) && (!GetVarint(data, pos, v) || !Moved(e.Flag, v)))
            return false;
        if ((mask & kValue) && (!GetVarint(data, pos, v) || !MovedFloat(e.Value, v)))
            return false;
        if ((mask & kX) && (!GetVarint(data, pos, v) || !MovedCoordinate(e.Position.x, v)))
            return false;
        if ((mask & kY) && (!GetVarint(data, pos, v) || !MovedCoordinate(e.Position.y, v)))
            return false;
        if (mask & kName) {
            // The length is compared with what remains instead of being added to pos, where a huge
            // value could wrap round.
            if (!GetVarint(data, pos, v) || v > data.size() - pos)
                return false;
            e.Name.assign(data.substr(pos, v));
            pos += v;
        }
    }
    step += static_cast<int64_t>(gap);
    out.Step = step;
    out.Event = e;
    return true;
}

std::optional<InputTrack> InputTrack::FromBytes(std::string stored, uint64_t expected) {
    InputTrack read;
    read.bytes = std::move(stored);
    // Read back and stored again, the events must give the very same bytes: damage, a short
    // track, anything left over and any non-canonical form all fail that.
    InputTrack again;
    // Made after the bytes are in place, since the cursor takes its view of them on construction.
    Cursor cursor(read);
    RecordedInput e;
    while (again.count < expected && cursor.Next(e)) again.Add(e.Step, e.Event);
    if (again.count != expected || again.bytes != read.bytes)
        return std::nullopt;
    // The rebuilt track is returned because Add has filled in its count, last step and table of
    // last events, so more events can be added to it.
    return again;
}

std::vector<RecordedInput> InputTrack::Events() const {
    std::vector<RecordedInput> out;
    out.reserve(count);
    Cursor cursor(*this);
    RecordedInput e;
    while (cursor.Next(e)) out.push_back(e);
    return out;
}

}  // namespace sortie::engine
