#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/PersistantState.h"

namespace sortie {

// The state format this program writes and the newest it reads.
constexpr int32_t kStateVersion = 33;
// Versions above this are not a future format but damage (random bytes, a foreign file): no
// version of the game will ever get there.
constexpr int32_t kMaxPlausibleStateVersion = 1000;

// What reading a state file or cloud blob gave.
struct StateReadResult {
    enum class Outcome { Read, NewerVersion, Unreadable };

    Outcome Status = Outcome::Unreadable;
    // The file's version number when it had one (four bytes or more).
    std::optional<int32_t> Version;
    // Set when Status is Read.
    std::optional<PersistantState> State;
    // Why the data is unreadable or refused, for logs and messages.
    std::string Error;

    bool Ok() const { return Status == Outcome::Read; }
};

// Reads the version and then the record of that version. Damaged data of any kind (short, a count or
// string longer than what remains, duplicate levels, a version of 0 or less or past
// kMaxPlausibleStateVersion) gives Unreadable; a version from 34 to kMaxPlausibleStateVersion gives
// NewerVersion. Bytes after the record are ignored; values out of their range are brought into it
// (PersistantState::KeepInRange).
StateReadResult ReadStateFile(std::span<const uint8_t> bytes);

// The version number 33 followed by the record.
std::vector<uint8_t> WriteStateFile(const PersistantState& state);

}  // namespace sortie
