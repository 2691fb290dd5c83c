#pragma once
// The local game service's store: one SQLite file holding the profile, settings, leaderboard
// reports and saved-game slots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/IGameService.h"

struct sqlite3;

namespace sortie {

// A saved-game slot as the store keeps it.
struct SlotRecord {
    std::string Name;
    std::vector<uint8_t> Bytes;
    std::string Description;
    int64_t PlayedTicks = 0;
    int64_t ModifiedUtcTicks = 0;

    bool operator==(const SlotRecord&) const = default;
};

// The profile row: the player's id and whether they chose to be signed in.
struct ProfileRecord {
    std::string PlayerId;
    bool SignedIn = false;
};

// SQLite access for the local game service. Every operation returns false on failure and leaves
// the reason in LastError(); a damaged, locked or newer file never throws. A file that is damaged
// or of another schema (a table or column the game needs is missing) is moved aside, kept, and
// made anew; a newer game's file is left as it is; a locked one is waited for, then given up on.
class ProfileStore {
public:
    static constexpr int kSchemaVersion = 1;

    explicit ProfileStore(std::filesystem::path file);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Opens the file (creating it and its tables when missing); a no-op when already open. A file
    // locked by another program is tried `attempts` times, each waiting a moment, before Open
    // gives up and says so.
    bool Open(int attempts = 1);
    // What the last Open did that the player should hear of (a damaged file moved aside, naming
    // both files); empty when nothing.
    const std::string& Notice() const { return notice; }
    bool IsOpen() const { return db != nullptr; }
    void Close();
    const std::string& LastError() const { return lastError; }

    // The profile row, or none when the profile has not been created yet.
    bool LoadProfile(std::optional<ProfileRecord>& profile);
    bool CreateProfile(const std::string& playerId);
    bool SetSignedIn(bool signedIn);

    bool GetSetting(const std::string& key, std::optional<std::string>& value);
    // An empty value removes the setting.
    bool SetSetting(const std::string& key, const std::string& value);

    bool AddScore(const std::string& board, const std::string& playerId, int64_t score, int64_t utcTicks);
    // Best first; equal scores keep report order and share a rank. maxEntries <= 0 means all.
    bool RankedScores(const std::string& board, int maxEntries, std::vector<LeaderboardEntry>& entries);
    // Every board that has a report, by name.
    bool Boards(std::vector<std::string>& boards);

    bool LoadSlot(const std::string& name, std::optional<SlotRecord>& slot);
    bool SaveSlot(const SlotRecord& slot);

private:
    enum class OpenOutcome { Opened, Locked, Damaged, Foreign, Newer, Failed };
    // One attempt at opening; `why` says what went wrong.
    OpenOutcome TryOpen(std::string& why);
    // Creates the tables of a new file in one transaction.
    OpenOutcome CreateTables(std::string& why);
    // Why the tables the game needs are not all there, or empty when they are.
    std::string SchemaProblem();
    // Moves the file and its journals to a free name beside it; that name, or empty.
    std::filesystem::path MoveAside(std::string& why);
    bool Fail(const std::string& what, const std::string& why);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::string lastError;
    std::string notice;
};

}  // namespace sortie
