#pragma once
// A folder the player chose (for example one a sync tool shares between machines) holding the
// saved-game slots as plain files: "<name>" holds the bytes, "<name>.meta" a small JSON record
// of description, played time, modification time, size and checksum.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "services/ProfileStore.h"

namespace sortie {

// Reads and atomically writes slot copies in one folder. Names must have passed SlotNameProblem.
class SlotFolder {
public:
    static constexpr size_t kMaxSlotBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxMetaBytes = 64 * 1024;

    explicit SlotFolder(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return folder; }
    const std::string& LastError() const { return lastError; }

    // None when the folder has no copy of the slot. A copy whose metadata is missing, damaged or
    // describes other bytes reads with an empty description and zero played and modified times,
    // so it never wins a conflict on a played time it cannot prove.
    bool Read(const std::string& name, std::optional<SlotRecord>& slot);
    // Writes the bytes, then the metadata; each file is replaced atomically.
    bool Write(const SlotRecord& slot);

    static uint64_t Checksum(std::span<const uint8_t> bytes);

private:
    bool CheckFolder();

    std::filesystem::path folder;
    std::string lastError;
};

}  // namespace sortie
