#pragma once
// File primitives of the persister: whole-file reads, atomic replacement and free names for files
// moved aside. None of them throws; failures come back as text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/AtomicFile.h"

namespace sortie {

enum class FileReadStatus { Read, Missing, Failed };

struct FileReadResult {
    FileReadStatus Status = FileReadStatus::Failed;
    std::vector<uint8_t> Bytes;
    std::string Error;
};

// Far beyond any real progress record or settings file; keeps a wrong file (a disk image, a link to
// a device) from being read whole.
constexpr size_t kMaxSaveFileBytes = 16 * 1024 * 1024;

// A regular file of at most maxBytes; anything else (a folder, a FIFO, a device) is Failed
// without being read or waited on.
FileReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = kMaxSaveFileBytes);

// Writes the bytes to a temporary file beside `path` and flushes it to disk; the caller renames it
// into place. Returns the temporary file's path, or nullopt with `error` set (no temporary file
// is left behind).
std::optional<std::filesystem::path> WriteTemporarySibling(const std::filesystem::path& path,
                                                           std::span<const uint8_t> bytes,
                                                           FileWriteError& error);

// Renames `from` to `to`, replacing `to`; false with `error` set on failure.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// `base` when no such file exists, else `base` followed by "-2", "-3", ...; nullopt when every
// candidate up to a bound is taken.
std::optional<std::filesystem::path> FreeName(const std::filesystem::path& base);

}  // namespace sortie
