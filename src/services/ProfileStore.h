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
// the reason in LastError(); a damaged, locked or newer file never throws.
class ProfileStore {
public:
    static constexpr int kSchemaVersion = 1;

    explicit ProfileStore(std::filesystem::path file);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Opens the file (creating it and its tables when missing); a no-op when already open.
    bool Open();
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
    bool Exec(const char* sql);
    bool Fail(const std::string& what, const std::string& why);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::string lastError;
};

}  // namespace sortie
