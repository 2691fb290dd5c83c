/*
 * Stores and restores the display mode as one fixed-order record. Loading runs in stages: LoadFile
 * bounds the file's size, Read decodes the fields, and LoadFile then judges the sides, so a caller
 * of Read alone gets them as stored.
 */
#include "game/persistence/Resolution.h"

#include <algorithm>

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"
#include "game/persistence/SaveFiles.h"
#include "services/AtomicFile.h"

namespace sortie {

// Read takes the fields back in this same order; four 32-bit values and one boolean make the 17
// bytes of kEncodedSize.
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

std::optional<Resolution> Resolution::LoadFile(const std::filesystem::path& file) {
    // The file is 17 bytes; a larger one is something else put under its name.
    const FileReadResult read = ReadWholeFile(file, 4096);
    if (read.Status != FileReadStatus::Read)
        return std::nullopt;
    ByteReader reader(read.Bytes);
    std::optional<Resolution> resolution = Read(reader);
    if (!resolution || resolution->Width <= 0 || resolution->Height <= 0)
        return std::nullopt;
    // Sizes of 0 or less were refused above, so only the upper end is left: a stored width of
    // 20000 becomes 16384. RefreshRate passes as stored.
    resolution->Width = std::min(resolution->Width, kMaxSide);
    resolution->Height = std::min(resolution->Height, kMaxSide);
    return resolution;
}

bool Resolution::SaveFile(const std::filesystem::path& file, std::string& error) const {
    ByteWriter writer;
    Serialize(writer);
    return WriteFileAtomically(file, writer.Bytes(), error);
}

}  // namespace sortie
