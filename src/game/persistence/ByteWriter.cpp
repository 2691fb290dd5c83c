/*
 * Appends values in the byte layout that ByteReader takes apart. No tags or padding are added, so
 * the order of the calls alone fixes the layout and a reader has to repeat it.
 */
#include "game/persistence/ByteWriter.h"

namespace sortie {

void ByteWriter::WriteInt32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        _bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void ByteWriter::WriteInt64(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) {
        _bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void ByteWriter::WriteBoolean(bool value) {
    _bytes.push_back(value ? 1 : 0);
}

void ByteWriter::WriteString(std::string_view utf8) {
    auto length = static_cast<uint64_t>(utf8.size());
    while (length >= 0x80) {
        // The high bit says that another group follows: 300 goes out as AC (the low seven bits,
        // 2C, with that bit set) and then 02.
        _bytes.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), utf8.begin(), utf8.end());
}

void ByteWriter::WriteBytes(const uint8_t* data, size_t size) {
    _bytes.insert(_bytes.end(), data, data + size);
}

}  // namespace sortie
