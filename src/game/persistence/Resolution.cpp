#include "game/persistence/Resolution.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

void Resolution::Serialize(ByteWriter& writer) const {
    writer.WriteInt32(kFormat);
    writer.WriteInt32(Width);
    writer.WriteInt32(Height);
    writer.WriteBoolean(Windowed);
    writer.WriteInt32(RefreshRate);
}

std::optional<Resolution> Resolution::Read(ByteReader& reader) {
    if (reader.ReadInt32() != kFormat || reader.Failed()) {
        return std::nullopt;
    }
    Resolution resolution;
    resolution.Width = reader.ReadInt32();
    resolution.Height = reader.ReadInt32();
    resolution.Windowed = reader.ReadBoolean();
    resolution.RefreshRate = reader.ReadInt32();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return resolution;
}

}  // namespace sortie
