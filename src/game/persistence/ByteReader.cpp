/*
 * Decodes integers, booleans and text from a byte span without going past its end. Lengths are
 * checked before bytes are touched, and the first failure is kept in _error, where it turns later
 * reads into zero, false or empty values. A caller can therefore read a whole record and test Ok
 * once at the end. Text passes through SanitizeUtf8 on its way out.
 */
#include "game/persistence/ByteReader.h"

#include <limits>

namespace sortie {

// Guards the bytes a read is about to take. It returns false after an earlier failure, or records
// a new one when too few bytes remain; the caller must then leave _bytes alone.
bool ByteReader::Need(size_t count, const char* what) {
    if (Failed()) {
        return false;
    }
    if (Remaining() < count) {
        Fail("data ends at byte " + std::to_string(_bytes.size()) + " inside " + what + " at byte " +
             std::to_string(_position));
        return false;
    }
    return true;
}

int32_t ByteReader::ReadInt32() {
    if (!Need(4, "a 32-bit integer")) {
        return 0;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Bytes 2C 01 00 00 give 44 + 1 × 256 = 300 whatever the byte order of the machine. The
        // bits are gathered unsigned so that the top byte can be shifted into place without signed
        // overflow.
        bits |= static_cast<uint32_t>(_bytes[_position + i]) << (8 * i);
    }
    _position += 4;
    return static_cast<int32_t>(bits);
}

int64_t ByteReader::ReadInt64() {
    if (!Need(8, "a 64-bit integer")) {
        return 0;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<uint64_t>(_bytes[_position + i]) << (8 * i);
    }
    _position += 8;
    return static_cast<int64_t>(bits);
}

bool ByteReader::ReadBoolean() {
    if (!Need(1, "a boolean")) {
        return false;
    }
    return _bytes[_position++] != 0;
}

std::string ByteReader::ReadString() {
    const size_t start = _position;
    uint32_t length = 0;
    // At most five groups of 7 bits; the fifth may only carry the top four bits of a 32-bit value.
    for (int group = 0;; ++group) {
        if (!Need(1, "a string length")) {
            return {};
        }
        const uint8_t byte = _bytes[_position++];
        // The fifth group starts at bit 28, where only four bits are left. A set continuation bit
        // is refused here as well, which bounds the loop.
        if (group == 4 && (byte & 0xF0) != 0) {
            Fail("malformed string length at byte " + std::to_string(start));
            return {};
        }
        // A length of 300 is stored as AC 02: 0x2C gives 44, then 2 << 7 adds 256.
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        Fail("negative string length at byte " + std::to_string(start));
        return {};
    }
    // Tested before the text is built, so a false length cannot cause a large allocation.
    if (Remaining() < length) {
        Fail("string of " + std::to_string(length) + " bytes at byte " + std::to_string(start) +
             " runs past the end of the data");
        return {};
    }
    std::string text = SanitizeUtf8(_bytes.subspan(_position, length));
    _position += length;
    return text;
}

bool ByteReader::CheckCount(int32_t count, size_t minEntryBytes) {
    if (Failed()) {
        return false;
    }
    if (count <= 0) {
        return true;
    }
    // Multiplied in 64 bits because a 32-bit product could wrap and pass: 300,000,000 entries of
    // 18 bytes are 5.4 billion.
    if (static_cast<uint64_t>(count) * minEntryBytes > Remaining()) {
        Fail("count " + std::to_string(count) + " before byte " + std::to_string(_position) +
             " needs more data than remains");
        return false;
    }
    return true;
}

void ByteReader::Fail(std::string reason) {
    // Only the first reason is kept, as later ones are mere consequences. An empty reason is
    // replaced because an empty _error means success.
    if (Ok()) {
        _error = reason.empty() ? std::string("unreadable data") : std::move(reason);
    }
}

std::string SanitizeUtf8(std::span<const uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        size_t length = 0;
        // Bounds for the second byte, narrowed for some leads: E0 and F0 would otherwise allow
        // overlong forms, ED surrogates, and F4 values above U+10FFFF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        // C0 and C1 could only begin overlong forms, so they fall through as invalid single bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;
            } else if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F;
            }
        }
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        size_t good = 1;
        while (good < length && i + good < bytes.size()) {
            const uint8_t next = bytes[i + good];
            const uint8_t lo = good == 1 ? low : 0x80;
            const uint8_t hi = good == 1 ? high : 0xBF;
            if (next < lo || next > hi) {
                break;
            }
            ++good;
        }
        if (good == length) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        } else {
            out += kReplacement;
        }
        // Skips only the bytes that fitted, so the one that broke the sequence is looked at again
        // as a lead: E2 82 41 becomes one U+FFFD followed by the letter A.
        i += good;
    }
    return out;
}

}  // namespace sortie
