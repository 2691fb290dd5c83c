/*
 * Puts the calls of services/AtomicFile.h behind results the persister can report: a status, an
 * optional path, or a bool with its text. Nothing here keeps state, and FreeName looks for a name
 * without creating it.
 */
#include "game/persistence/SaveFiles.h"

#include <cstring>
#include <system_error>

namespace sortie {

namespace fs = std::filesystem;

FileReadResult ReadWholeFile(const fs::path& path, size_t maxBytes) {
    FileReadResult result;
    bool exists = false;
    std::string error;
    if (!ReadFileBounded(path, maxBytes, result.Bytes, exists, error)) {
        // The reader's message names the file; the callers name it themselves.
        const std::string prefix = path.string() + ": ";
        // For the path "a/b", a message "a/b: reason" becomes "reason"; a message without that
        // prefix is kept whole.
        result.Error = error.starts_with(prefix) ? error.substr(prefix.size()) : error;
        return result;
    }
    result.Status = exists ? FileReadStatus::Read : FileReadStatus::Missing;
    return result;
}

std::optional<fs::path> WriteTemporarySibling(const fs::path& path, std::span<const uint8_t> bytes,
                                              FileWriteError& error) {
    fs::path temporary = path;
    // Appends rather than swapping the extension: "x.dat" gives "x.dat.tmp" in the same folder.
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
    // The link itself is examined, not its target, so a dangling link counts as a taken name.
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
