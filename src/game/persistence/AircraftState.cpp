/*
 * Writes one aircraft's entry to a save file and reads it back. Both sides must keep the same
 * field order, as the entry carries no field tags. Writing uses the layout of version 7 and later;
 * the older one is only read.
 */
#include "game/persistence/AircraftState.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

AircraftState::AircraftState(AircraftType type, bool unlocked) : Name(ToString(type)), Unlocked(unlocked) {}

AircraftState::AircraftState(ByteReader& reader, int32_t version) {
    Name = reader.ReadString();
    Unlocked = reader.ReadBoolean();
    DeprecatedBombSlots = reader.ReadInt32();
    DeprecatedMgSlots = reader.ReadInt32();
    ShieldLevel = reader.ReadInt32();
    BombDamageLevel = reader.ReadInt32();
    // An older entry ends here, and the three levels keep their default of 0.
    if (version >= 7) {
        MgDamageLevel = reader.ReadInt32();
        RocketDamageLevel = reader.ReadInt32();
        MagnetLevel = reader.ReadInt32();
    }
}

void AircraftState::Serialize(ByteWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteBoolean(Unlocked);
    writer.WriteInt32(DeprecatedBombSlots);
    writer.WriteInt32(DeprecatedMgSlots);
    writer.WriteInt32(ShieldLevel);
    writer.WriteInt32(BombDamageLevel);
    writer.WriteInt32(MgDamageLevel);
    writer.WriteInt32(RocketDamageLevel);
    writer.WriteInt32(MagnetLevel);
}

size_t AircraftState::MinEncodedSize(int32_t version) {
    // An empty name takes 1 length byte, the flag 1 and four integers 16, which makes 18; three
    // more integers make 30.
    return version >= 7 ? 30 : 18;
}

}  // namespace sortie
