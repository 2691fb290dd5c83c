#pragma once
// Reading the files a program finds on disk without trusting what stands under their names:
// only regular files, only up to a size of their kind, never blocking on a FIFO or a device.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sortie::engine {

enum class FileReadOutcome {
    Read,
    // Nothing under that name (or a link to nothing).
    Missing,
    // A folder, FIFO, device or socket, or a link to one.
    NotRegular,
    TooLarge,
    // The file could not be opened or read (permissions, I/O error).
    Failed,
};

struct RegularFileRead {
    FileReadOutcome Outcome = FileReadOutcome::Failed;
    // The errno of a failure to open or read; 0 otherwise.
    int Code = 0;
    // Why it was not read, without the file's name ("not a regular file (a folder)", "larger
    // than 1048576 bytes", "cannot open: Permission denied"); empty when read or missing.
    std::string Reason;
    bool Ok() const { return Outcome == FileReadOutcome::Read; }
};

// Reads the whole of `file` when it is a regular file (a link is followed only to one) of at
// most `maxBytes`; `bytes` is left empty otherwise. The kind is checked before the file is
// opened and again on the open descriptor, and the open never waits (O_NONBLOCK), so a FIFO or
// a device put there (or swapped in between) is refused without a byte read. A file that grows
// past the bound while it is read is refused as too large.
RegularFileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& bytes);
RegularFileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                std::vector<uint8_t>& bytes);

// Whether a new file may be renamed over `file`: true when nothing is there, or a regular file,
// or a link (the rename replaces the link itself, never what it points to). A folder, FIFO,
// device or socket is refused with `error` set, so a write never replaces a device node.
bool MayReplaceWithFile(const std::filesystem::path& file, std::string& error);

}  // namespace sortie::engine
