#pragma once
// Results of slow work kept on disk between starts: rasterised vector art, painted textures,
// synthesised music.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace sortie::engine {

// One file per entry in a folder of its own. An entry remembers the key it was made for and a
// checksum of its bytes: a read that finds another key (the source changed), a short, long or
// damaged file, or anything but a regular file gives nothing, and the caller makes the entry
// again and writes it over. A write goes to a temporary file of a unique name in the folder and
// is renamed into place, so games starting at once never read half an entry; it is not synced
// to disk, as a write cut by a crash only costs the entry. Reads and writes may come from any
// thread. A default-constructed folder is off: every read misses, every write is dropped.
class CacheFolder {
public:
    // Entries larger than this are neither written nor read.
    static constexpr size_t kMaxEntryBytes = 64u << 20;

    CacheFolder() = default;
    explicit CacheFolder(std::filesystem::path folder);

    bool Enabled() const { return !folder.empty(); }
    const std::filesystem::path& Path() const { return folder; }
    // The file holding the entry `name` (letters, digits, '-', '_' and '.'; anything else is
    // replaced by '_').
    std::filesystem::path EntryPath(std::string_view name) const;

    // The entry's bytes when it was written for `key` and is whole; nullopt otherwise.
    std::optional<std::vector<uint8_t>> Read(std::string_view name, std::string_view key) const;
    // False when the entry could not be written (the folder cannot be made or written, the
    // disk is full); the cache then simply has no such entry.
    bool Write(std::string_view name, std::string_view key, std::span<const uint8_t> bytes) const;

    // A texture kept as its size and pixels; its Smooth flag is the caller's.
    std::shared_ptr<Texture> ReadTexture(std::string_view name, std::string_view key) const;
    bool WriteTexture(std::string_view name, std::string_view key, const Texture& texture) const;

    // A key part that changes with every build of the running program (its file's size and
    // modification time): the key of what the program makes from its own code. Empty when the
    // program's file cannot be looked at; such work is then not cached.
    static const std::string& ProgramStamp();
    // 64 bits of a fast hash, for keys of file contents and checksums of entries (not a
    // defence against anyone: it finds damage, not forgery).
    static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = 0);
    // `value` as 16 lowercase hexadecimal digits.
    static std::string Hex(uint64_t value);

private:
    // The whole file in `file` and where its bytes start, when it is the entry for `key`.
    bool ReadEntry(std::string_view name, std::string_view key, std::vector<uint8_t>& file,
                   size_t& offset) const;

    std::filesystem::path folder;
};

}  // namespace sortie::engine
