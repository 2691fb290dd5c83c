#pragma once
// Whole-file reads with a size bound and writes that never leave a half-written file behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace sortie {

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so readers see the old content or the new one, never a mix. False with `error` set
// when anything fails; the target is then untouched and the temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string& error);

// Reads a whole regular file of at most maxBytes. A missing file is not an error: it gives true
// with `exists` false. False with `error` set for anything unreadable or too large.
bool ReadFileBounded(const std::filesystem::path& file, size_t maxBytes, std::vector<uint8_t>& bytes,
                     bool& exists, std::string& error);

}  // namespace sortie
