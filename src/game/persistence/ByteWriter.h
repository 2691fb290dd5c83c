#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sortie {

// Appends little-endian values to a growing byte buffer in the layout of the save files.
class ByteWriter {
public:
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteBoolean(bool value);
    // Length in bytes as a 7-bit variable-length unsigned integer, then the UTF-8 bytes.
    void WriteString(std::string_view utf8);
    void WriteBytes(const uint8_t* data, size_t size);

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(_bytes); }
    size_t Size() const { return _bytes.size(); }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace sortie
