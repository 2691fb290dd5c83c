/*
 * Converts the pilot block to and from twelve untagged 32-bit values. Only position tells them
 * apart, so the reading constructor and Serialize must list the same fields in the same order, and
 * kEncodedSize must follow any change.
 */
#include "game/persistence/PilotState.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

PilotState::PilotState(ByteReader& reader) {
    Level = reader.ReadInt32();
    Xp = reader.ReadInt32();
    UpgradeLevel = reader.ReadInt32();
    for (PilotUpgradeType& option : UpgradeOption) {
        // The number is cast without a range check, so the data can yield a value that matches no
        // enumerator.
        option = static_cast<PilotUpgradeType>(reader.ReadInt32());
    }
    BombReloadUpgrade = reader.ReadInt32();
    MgReloadUpgrade = reader.ReadInt32();
    RepairUpgrade = reader.ReadInt32();
    MgFireRateUpgrade = reader.ReadInt32();
    TurnRateUpgrade = reader.ReadInt32();
    SpeedUpgrade = reader.ReadInt32();
}

void PilotState::Serialize(ByteWriter& writer) const {
    writer.WriteInt32(Level);
    writer.WriteInt32(Xp);
    writer.WriteInt32(UpgradeLevel);
    for (PilotUpgradeType option : UpgradeOption) {
        writer.WriteInt32(static_cast<int32_t>(option));
    }
    writer.WriteInt32(BombReloadUpgrade);
    writer.WriteInt32(MgReloadUpgrade);
    writer.WriteInt32(RepairUpgrade);
    writer.WriteInt32(MgFireRateUpgrade);
    writer.WriteInt32(TurnRateUpgrade);
    writer.WriteInt32(SpeedUpgrade);
}

}  // namespace sortie
