/*
 * Moves five counters between memory and the save record as untagged 32-bit values; the
 * constructor and Serialize must keep the same order, or saved counters would land in the wrong
 * fields.
 */
#include "game/persistence/PlayerStats.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

PlayerStats::PlayerStats(ByteReader& reader) {
    Deaths = reader.ReadInt32();
    SecondsPlayed = reader.ReadInt32();
    ReservedCount1 = reader.ReadInt32();
    ReservedCount2 = reader.ReadInt32();
    AdsWatched = reader.ReadInt32();
}

void PlayerStats::Serialize(ByteWriter& writer) const {
    writer.WriteInt32(Deaths);
    writer.WriteInt32(SecondsPlayed);
    writer.WriteInt32(ReservedCount1);
    writer.WriteInt32(ReservedCount2);
    writer.WriteInt32(AdsWatched);
}

}  // namespace sortie
