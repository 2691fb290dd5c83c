/*
 * Turns a folder path typed by the player into one that can hold slot copies, then reads and
 * writes those copies as pairs of files. The static half expands the typed text and tests the
 * resulting path; the instance half keeps the folder and the last error, and looks for the folder
 * again before each read or write. A checksum and size stored in the metadata tie it to one exact
 * set of slot bytes, so a pair that does not match is noticed on reading.
 */
#include "services/SlotFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "services/AtomicFile.h"

namespace sortie {

namespace {

std::filesystem::path MetaPath(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".meta");
}

// Zero-padded to 16 digits, so 255 gives "00000000000000ff"; the 17th char holds the terminator.
// Read compares this text exactly, so the width and lower case must stay as they are.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

SlotFolder::SlotFolder(std::filesystem::path path) : folder(std::move(path)) {}

std::filesystem::path SlotFolder::FromTyped(std::string_view typed, const std::string& home) {
    constexpr std::string_view kSpaces = " \t";
    const size_t first = typed.find_first_not_of(kSpaces);
    // Blank input becomes an empty path, which Check reports as Empty.
    if (first == std::string_view::npos)
        return {};
    typed = typed.substr(first, typed.find_last_not_of(kSpaces) - first + 1);
    // With home "/home/p", "~/saves" drops two characters and gives "/home/p/saves", while a lone
    // "~" drops one and leaves nothing to append. "~bob" is not expanded.
    if (!home.empty() && (typed == "~" || typed.starts_with("~/")))
        return std::filesystem::path(home) / std::string(typed.substr(typed.size() > 1 ? 2 : 1));
    return std::string(typed);
}

SlotFolderCheck SlotFolder::Check(const std::filesystem::path& given,
                                  const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    SlotFolderCheck check;
    // The message starts with the path as given, not the normalised one, so the player recognises
    // it.
    const auto fail = [&](SlotFolderProblem problem, const std::string& why) {
        check.Problem = problem;
        check.Message = given.string() + ": " + why;
        check.Folder.clear();
        return check;
    };
    if (given.empty())
        return fail(SlotFolderProblem::Empty, "no folder given");
    // A "~/" path that FromTyped left unexpanded for want of a home folder also ends here, since
    // it is relative.
    if (!given.is_absolute())
        return fail(SlotFolderProblem::NotAbsolute, "give the whole path, from / or ~/");
    fs::path folder = given.lexically_normal();
    // Normalising keeps a trailing slash, which shows as an empty file name: "/a/b/" becomes
    // "/a/b".
    if (folder.has_parent_path() && folder.filename().empty())
        folder = folder.parent_path();
    std::error_code code;
    const fs::file_status status = fs::status(folder, code);
    if (!fs::exists(status))
        return fail(SlotFolderProblem::Missing, "not an existing folder");
    if (!fs::is_directory(status))
        return fail(SlotFolderProblem::NotAFolder, "a file, not a folder");
    // Both paths are resolved so that a symbolic link leading into the data folder is still
    // caught. The weak form also accepts a data folder that does not exist yet.
    const fs::path real = fs::canonical(folder, code);
    const fs::path data = fs::weakly_canonical(dataFolder, code);
    if (!real.empty() && !data.empty()) {
        // Compares whole path components, not characters: against "/g/data", the folder
        // "/g/data/run" uses up all of the data path and is inside, while "/g/database" differs at
        // the second name and is not.
        const auto [inData, inReal] = std::mismatch(data.begin(), data.end(), real.begin(), real.end());
        // Equality is tested first because an equal path also satisfies the inside test below.
        if (inData == data.end() && inReal == real.end())
            return fail(SlotFolderProblem::DataFolder,
                        "the game's data folder cannot also be the slot folder");
        if (inData == data.end())
            return fail(SlotFolderProblem::InsideDataFolder, "inside the game's data folder");
    }
    // The copies are written as a temporary file renamed over the old one: both need this.
    std::string probe = (folder / ".sortie-probe.XXXXXX").string();
    // mkstemp fills in the X's within the string itself, so the probe cannot hit an existing file
    // and unlink below gets the real name.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return fail(SlotFolderProblem::NotWritable,
                    std::string("cannot write in it (") + std::strerror(errno) + ")");
    ::close(fd);
    if (::unlink(probe.c_str()) != 0)
        return fail(SlotFolderProblem::NotWritable,
                    std::string("cannot remove a file from it (") + std::strerror(errno) + ")");
    check.Folder = folder;
    return check;
}

// FNV-1a, 64 bits: xor the byte in, then multiply, wrapping modulo 2^64. No bytes gives the
// starting value, "cbf29ce484222325" in hex. The results are stored in metadata files, so changing
// the constants or the order would make existing metadata stop matching.
uint64_t SlotFolder::Checksum(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SlotFolder::CheckFolder() {
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        // An unmounted or deleted synced folder is not recreated: the copy there would be lost.
        lastError = folder.string() + ": the slot folder is missing";
        return false;
    }
    return true;
}

// A missing copy is a success with an empty slot; false is kept for a missing folder or a failed
// read of the bytes.
bool SlotFolder::Read(const std::string& name, std::optional<SlotRecord>& slot) {
    slot.reset();
    if (!CheckFolder()) {
        return false;
    }
    std::vector<uint8_t> bytes;
    bool exists = false;
    if (!ReadFileBounded(folder / name, kMaxSlotBytes, bytes, exists, lastError)) {
        return false;
    }
    if (!exists) {
        return true;
    }
    SlotRecord record;
    record.Name = name;
    record.Bytes = std::move(bytes);

    std::vector<uint8_t> metaBytes;
    bool metaExists = false;
    // Kept apart from lastError, because unreadable metadata does not fail the read.
    std::string metaError;
    if (ReadFileBounded(MetaPath(folder, name), kMaxMetaBytes, metaBytes, metaExists, metaError) &&
        metaExists) {
        // With exceptions turned off, malformed text gives a discarded value, which fails the
        // is_object test below.
        auto meta = nlohmann::json::parse(metaBytes.begin(), metaBytes.end(), nullptr, false);
        // Presence and type are checked before any get, so a wrong type drops the metadata instead
        // of throwing.
        bool wellFormed = meta.is_object() && meta.contains("Size") && meta["Size"].is_number_unsigned() &&
                          meta.contains("Checksum") && meta["Checksum"].is_string() &&
                          meta.contains("PlayedTicks") && meta["PlayedTicks"].is_number_integer() &&
                          meta.contains("ModifiedUtcTicks") && meta["ModifiedUtcTicks"].is_number_integer() &&
                          meta.contains("Description") && meta["Description"].is_string();
        // Catches bytes and metadata from different saves, for instance when only one file of the
        // pair was replaced. The size goes first, which spares hashing when the lengths differ.
        if (wellFormed && meta["Size"].get<uint64_t>() == record.Bytes.size() &&
            meta["Checksum"].get<std::string>() == Hex(Checksum(record.Bytes))) {
            record.Description = meta["Description"].get<std::string>();
            record.PlayedTicks = meta["PlayedTicks"].get<int64_t>();
            record.ModifiedUtcTicks = meta["ModifiedUtcTicks"].get<int64_t>();
        }
    }
    slot = std::move(record);
    return true;
}

bool SlotFolder::Write(const SlotRecord& slot) {
    if (!CheckFolder()) {
        return false;
    }
    // The same limit that Read passes for the slot bytes; exactly 16777216 bytes still pass.
    if (slot.Bytes.size() > kMaxSlotBytes) {
        lastError = slot.Name + ": larger than " + std::to_string(kMaxSlotBytes) + " bytes";
        return false;
    }
    nlohmann::json meta = {
        {"Slot", slot.Name},
        {"Description", slot.Description},
        {"PlayedTicks", slot.PlayedTicks},
        {"ModifiedUtcTicks", slot.ModifiedUtcTicks},
        {"Size", static_cast<uint64_t>(slot.Bytes.size())},
        {"Checksum", Hex(Checksum(slot.Bytes))},
    };
    // Invalid UTF-8 in a string is replaced with U+FFFD, where the default handler would throw.
    std::string text = meta.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::span<const uint8_t> metaBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // If the first write fails, the old metadata is not touched. If only the second fails, the
    // result is false although the new bytes are in place, and Read then finds that the old
    // metadata does not match them.
    return WriteFileAtomically(folder / slot.Name, slot.Bytes, lastError) &&
           WriteFileAtomically(MetaPath(folder, slot.Name), metaBytes, lastError);
}

}  // namespace sortie
