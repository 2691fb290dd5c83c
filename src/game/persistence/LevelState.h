#pragma once

#include <cstddef>
#include <cstdint>

namespace sortie {

class ByteReader;
class ByteWriter;

// One unlocked level of a campaign and the best stars earned on it (0 to 3).
struct LevelState {
    int32_t Level = 0;
    int32_t Stars = 0;

    LevelState() = default;
    LevelState(int32_t level, int32_t stars) : Level(level), Stars(stars) {}
    explicit LevelState(ByteReader& reader);

    void Serialize(ByteWriter& writer) const;

    static constexpr size_t kEncodedSize = 8;

    bool operator==(const LevelState&) const = default;
};

}  // namespace sortie
