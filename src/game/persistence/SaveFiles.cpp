/*
 * Reads whole files and supplies the steps for replacing one by rename. WriteTemporarySibling
 * stores the new bytes, RenameReplacing then moves them over the target, and FreeName looks for an
 * unused name.
 */
#include "game/persistence/SaveFiles.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace sortie {

namespace fs = std::filesystem;

FileReadResult ReadWholeFile(const fs::path& path) {
    FileReadResult result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may also be set for a missing file; the other order could report
    // Missing as Failed.
    if (status.type() == fs::file_type::not_found) {
        result.Status = FileReadStatus::Missing;
        return result;
    }
    if (ec) {
        result.Error = ec.message();
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.Error = "not a regular file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Error = "cannot be opened";
        return result;
    }
    // Sized once from the file, so reading never holds more than the file's bytes.
    const std::uintmax_t size = fs::file_size(path, ec);
    // Without a size only the reservation is skipped; the loop below still grows the vector.
    if (!ec) {
        result.Bytes.reserve(static_cast<size_t>(size));
    }
    char chunk[4096];
    // A short last chunk makes read() fail while gcount() still counts it: 5000 bytes arrive as
    // 4096, then 904.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        result.Bytes.insert(result.Bytes.end(), chunk, chunk + in.gcount());
    }
    // Reaching the end sets eof and fail but not bad, so this catches only real read errors.
    if (in.bad()) {
        result.Bytes.clear();
        result.Error = "read error";
        return result;
    }
    result.Status = FileReadStatus::Read;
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
    // symlink_status does not follow links, so a dangling link counts as taken.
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
