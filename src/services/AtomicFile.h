#pragma once
// Whole-file reads with a size bound and writes that never leave a half-written file behind.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sortie {

// Why a write failed: the errno (ENOSPC for a full disk, EROFS or EACCES for a folder that
// cannot be written) and a line naming the file.
struct FileWriteError {
    int Code = 0;
    std::string Text;
};

// Writes `bytes` to a new file of a unique name beside `target` (".<name>.XXXXXX", made with
// mkstemp, so a leftover of any kind under any name never stands in the way) and flushes it to
// disk; the caller renames it into place. Its path, or nullopt with `error` set (nothing is left
// behind then, unless the write seam killed the process).
std::optional<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& target,
                                                          std::span<const uint8_t> bytes,
                                                          FileWriteError& error);
// Renames `from` over `to` in one step and flushes the folder, so the rename survives a crash.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, FileWriteError& error);
// Gives the file `from` the second name `to` (a hard link), replacing `to` in one step; the file
// itself stays where it is. False where the folder has no hard links.
bool LinkReplacing(const std::filesystem::path& from, const std::filesystem::path& to, FileWriteError& error);
// Removes a file; a missing one is no error.
bool RemoveFile(const std::filesystem::path& file);
// Removes the temporary files that interrupted writes of `target` left beside it: regular files
// named as WriteTemporaryBeside and LinkReplacing name them, and the fixed names earlier versions
// used. Anything else of such a name (a folder, a link, a device) is left alone. Only for a
// writer that knows no other process writes `target` now (it holds the folder's lock).
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so readers see the old content or the new one, never a mix. False with `error` set
// when anything fails; the target is then untouched and the temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         FileWriteError& error);
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string& error);

// Reads a whole regular file of at most maxBytes. A missing file is not an error: it gives true
// with `exists` false. False with `error` set for anything unreadable or too large, and for
// anything that is not a regular file (a folder, a FIFO, a device, a link to one): those are
// opened without blocking and never read.
bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                     bool& exists, std::string& error);

}  // namespace sortie
