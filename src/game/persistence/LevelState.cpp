/*
 * Reads and writes a level entry as two 32-bit integers, Level then Stars, the 8 bytes of
 * kEncodedSize.
 */
#include "game/persistence/LevelState.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

LevelState::LevelState(ByteReader& reader) {
    Level = reader.ReadInt32();
    Stars = reader.ReadInt32();
}

void LevelState::Serialize(ByteWriter& writer) const {
    writer.WriteInt32(Level);
    writer.WriteInt32(Stars);
}

}  // namespace sortie
