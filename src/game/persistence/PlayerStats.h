/*
 * Declares a block of five play counters that start at zero and can be read from or written to the
 * save record.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace sortie {

class ByteReader;
class ByteWriter;

// Play counters kept with the progress record.
struct PlayerStats {
    int32_t Deaths = 0;
    int32_t SecondsPlayed = 0;
    int32_t ReservedCount1 = 0;
    int32_t ReservedCount2 = 0;
    int32_t AdsWatched = 0;

    PlayerStats() = default;
    explicit PlayerStats(ByteReader& reader);

    void Serialize(ByteWriter& writer) const;

    // Five values of four bytes: 5 × 4 = 20.
    static constexpr size_t kEncodedSize = 20;

    bool operator==(const PlayerStats&) const = default;
};

}  // namespace sortie
