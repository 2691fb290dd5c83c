/*
 * Frames a record with its leading version number. Reading tests that number before a byte of the
 * record is decoded, and the result starts as Unreadable, so the returns for damaged data only add
 * the reason.
 */
#include "game/persistence/StateFile.h"

#include "game/persistence/ByteReader.h"
#include "game/persistence/ByteWriter.h"

namespace sortie {

StateReadResult ReadStateFile(std::span<const uint8_t> bytes) {
    StateReadResult result;
    ByteReader reader(bytes);
    const int32_t version = reader.ReadInt32();
    if (reader.Failed()) {
        result.Error = "no version number: " + reader.Error();
        return result;
    }
    // Kept before the range tests, so a refused file still reports its number; StateFileStore puts
    // it in the name of a newer file it moves aside.
    result.Version = version;
    if (version <= 0 || version > kMaxPlausibleStateVersion) {
        result.Error = "not a state file, or damaged: its version number " + std::to_string(version) +
                       " is none the game ever wrote";
        return result;
    }
    if (version > kStateVersion) {
        result.Status = StateReadResult::Outcome::NewerVersion;
        result.Error = "version " + std::to_string(version) + " is newer than this program's " +
                       std::to_string(kStateVersion);
        return result;
    }
    result.State = PersistantState::Read(reader, version);
    if (!result.State) {
        result.Error = reader.Error();
        return result;
    }
    result.Status = StateReadResult::Outcome::Read;
    return result;
}

std::vector<uint8_t> WriteStateFile(const PersistantState& state) {
    ByteWriter writer;
    writer.WriteInt32(kStateVersion);
    state.Serialize(writer);
    return writer.TakeBytes();
}

}  // namespace sortie
