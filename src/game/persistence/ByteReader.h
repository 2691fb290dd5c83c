#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sortie {

// Reads little-endian values from a byte span, checking every read against the bytes that remain.
// The first failure sticks: later reads return zero values and the record being read is discarded.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    int32_t ReadInt32();
    int64_t ReadInt64();
    // Any non-zero byte is true.
    bool ReadBoolean();
    // A 7-bit variable-length length, then that many bytes. Invalid UTF-8 is replaced by U+FFFD so the
    // record only ever holds well-formed text.
    std::string ReadString();

    // True when count entries of at least minEntryBytes each can still follow. A count of 0 or less
    // always fits. Checked before any loop or allocation, so a huge count in a short file fails at once.
    bool CheckCount(int32_t count, size_t minEntryBytes);

    void Fail(std::string reason);
    bool Ok() const { return _error.empty(); }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    size_t Position() const { return _position; }
    size_t Remaining() const { return _bytes.size() - _position; }

private:
    bool Need(size_t count, const char* what);

    std::span<const uint8_t> _bytes;
    size_t _position = 0;
    std::string _error;
};

// Replaces every ill-formed UTF-8 sequence with U+FFFD, one per maximal ill-formed subpart.
std::string SanitizeUtf8(std::span<const uint8_t> bytes);

}  // namespace sortie
