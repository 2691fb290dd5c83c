#pragma once
// A folder the player chose (for example one a sync tool shares between machines) holding the
// saved-game slots as plain files: "<name>" holds the bytes, "<name>.meta" a small JSON record
// of description, played time, modification time, size and checksum.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/ProfileStore.h"

namespace sortie {

// Why a folder cannot hold the slot copies.
enum class SlotFolderProblem {
    None,
    Empty,             // no path given
    NotAbsolute,       // a relative path: relative to what is anyone's guess
    Missing,           // nothing there (or a file on the way to it)
    NotAFolder,        // a file, not a folder
    NotWritable,       // the game cannot make and remove a file in it
    DataFolder,        // the game's own data folder, whose state file a slot copy would replace
    InsideDataFolder,  // a folder of the game's own (a run's data folder has its own state file)
};

struct SlotFolderCheck {
    SlotFolderProblem Problem = SlotFolderProblem::None;
    // The absolute, normalised path to keep when there is no problem.
    std::filesystem::path Folder;
    // What is wrong, for the log.
    std::string Message;
};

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

    // A path as a player types it: surrounding spaces dropped, and a leading "~" or "~/" the
    // home folder `home` (left as it is without one).
    static std::filesystem::path FromTyped(std::string_view typed, const std::string& home);
    // Whether `folder` can hold the slot copies of the game whose data folder is `dataFolder`: an
    // existing folder, given whole, that the game can write in (a probe file is made and removed),
    // neither the data folder nor inside it (symbolic links followed).
    static SlotFolderCheck Check(const std::filesystem::path& folder,
                                 const std::filesystem::path& dataFolder);

private:
    bool CheckFolder();

    std::filesystem::path folder;
    std::string lastError;
};

}  // namespace sortie
