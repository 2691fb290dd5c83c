#pragma once
// The replay file: a recording in a compact binary form with the program version up front and a
// checksum at the end, so another version's file and a damaged one are both told apart.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/Recording.h"

namespace sortie::engine {

// What reading a replay gave: the recording, or why there is none.
struct ReplayReadResult {
    enum class Status { Ok, Unreadable, Damaged, OtherVersion };
    Status State = Status::Ok;
    std::optional<Recording> Rec;
    // A sentence for the player; empty when Ok.
    std::string Message;
    bool Ok() const { return State == Status::Ok; }
};

// File layout: "SORTIE-REPLAY" and a format byte, the version (length-prefixed), the body's
// length, the body, and a 32-bit FNV-1a checksum of everything before it. Numbers in the body
// are LEB128 varints (signed ones zigzagged); the input events and each kind of clock reading
// are their tracks' own bytes (InputTrack, ReadingTrack); the other steps are stored as
// differences. A file of an earlier format is refused like another version's.
class ReplayFile {
public:
    static constexpr std::string_view kMagic = "SORTIE-REPLAY";
    static constexpr unsigned char kFormat = 3;
    // Far more than a day of play; a file past it is refused unread.
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

    static std::string Encode(const Recording& recording);
    // The file around an encoded body: what Encode writes, and what a file whose body was
    // written by anyone else looks like (the checksum has no key).
    static std::string Seal(std::string_view version, std::string_view body);
    // Refuses a recording whose version is not `expectedVersion`, checking that before the body:
    // another version may lay the body out differently. A file that is not a replay, or is one
    // cut short or damaged, or holds anything out of bounds (a count past the bytes that hold it
    // or past its maximum, a step past Recording::kMaxSteps, a clock reading no clock gives) is
    // Damaged and says "not a replay of this game, or damaged"; another version's is named only
    // when its version is printable text.
    static ReplayReadResult Decode(std::string_view bytes, std::string_view expectedVersion);

    // The file's messages begin with its name. A folder, FIFO, device or a file past
    // kMaxFileBytes is Unreadable, without a byte read.
    static ReplayReadResult Read(const std::filesystem::path& file, std::string_view expectedVersion);
};

}  // namespace sortie::engine
