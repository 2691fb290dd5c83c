#include "game/persistence/SaveFiles.h"

#include <cstring>
#include <system_error>

#include "engine/app/RegularFile.h"

namespace sortie {

namespace fs = std::filesystem;

FileReadResult ReadWholeFile(const fs::path& path) {
    FileReadResult result;
    const engine::RegularFileRead read = engine::ReadRegularFile(path, kMaxSaveFileBytes, result.Bytes);
    if (read.Ok())
        result.Status = FileReadStatus::Read;
    else if (read.Outcome == engine::FileReadOutcome::Missing)
        result.Status = FileReadStatus::Missing;
    else
        result.Error = read.Reason;
    return result;
}

std::optional<fs::path> WriteTemporarySibling(const fs::path& path, std::span<const uint8_t> bytes,
                                              FileWriteError& error) {
    fs::path temporary = path;
    temporary += ".tmp";
    if (!WriteFileDurably(temporary, bytes, error))
        return std::nullopt;
    return temporary;
}

bool RenameReplacing(const fs::path& from, const fs::path& to, std::string& error) {
    FileWriteError failure;
    if (!ReplaceFile(from, to, failure)) {
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(failure.Code);
        return false;
    }
    return true;
}

std::optional<fs::path> FreeName(const fs::path& base) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(base, ec))) {
        return base;
    }
    for (int n = 2; n <= 999; ++n) {
        fs::path candidate = base;
        candidate += "-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace sortie
