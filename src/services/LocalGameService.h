#pragma once
// The game service of our own: a local profile in "<data folder>/profile.sqlite" and, when the
// player chooses one, a slot folder (for example a synced directory) that holds the cloud copy of
// each saved-game slot. Requests run on the main thread when Pump delivers them, like the
// replies of a network service arriving on a later frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "services/CompletionQueue.h"
#include "services/IGameService.h"
#include "services/ProfileStore.h"
#include "services/SlotFolder.h"

namespace sortie::engine {
class ClockService;
}

namespace sortie {

// IGameService on a local SQLite profile. A damaged profile, or one of another schema, is moved
// aside and made anew. One that cannot be opened (locked, newer, unreadable) makes every request
// fail with StorageError and LastError() saying why; it is retried on each request and never
// overwritten. What the player should know of (a file moved aside, the service off and why) goes
// to the log, once.
class LocalGameService : public IGameService {
public:
    static constexpr const char* kProfileFileName = "profile.sqlite";
    static constexpr size_t kMaxLeaderboardIdLength = 128;
    static constexpr int kShownEntries = 10;

    using Log = std::function<void(const std::string&)>;

    // An empty log writes its lines to stderr.
    LocalGameService(std::filesystem::path dataFolder, const engine::ClockService& clock, Log log = {});
    ~LocalGameService() override;

    void SignIn(StatusCallback onDone) override;
    void SignOut(StatusCallback onDone) override;
    bool IsSignedIn() const override { return signedIn; }
    std::string PlayerId() const override { return signedIn ? playerId : std::string(); }
    // The profile's "pilot_name" setting; the system's user name until the player sets one.
    std::string PlayerName() const override;
    ServiceStatus SetPlayerName(const std::string& name) override;

    void ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback onDone) override;
    void LoadLeaderboard(const std::string& leaderboardId, int maxEntries,
                         LeaderboardCallback onDone) override;
    void ShowLeaderboards(StatusCallback onDone) override;
    void SetLeaderboardPresenter(LeaderboardPresenter presenter) override;

    void OpenSlot(const std::string& name, ConflictPolicy policy, SlotCallback onDone) override;
    void ReadSlot(const SavedGame& game, ReadCallback onDone) override;
    void CommitSlot(const SavedGame& game, std::vector<uint8_t> bytes, std::string description,
                    PlayedTime played, SlotCallback onDone) override;

    void Pump() override;

    // The slot folder, kept in the profile's "slot_folder" setting; an empty path stops using one.
    // The folder must pass SlotFolder::Check (`problem`, when given, says what it failed). Returns
    // Success, or the failure with LastError() set.
    ServiceStatus SetSlotFolder(const std::filesystem::path& folder, SlotFolderProblem* problem = nullptr);
    // Read from the profile each time, so a change made to the setting elsewhere shows at once.
    std::optional<std::filesystem::path> SlotFolderPath();
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // Why the last failed request failed.
    const std::string& LastError() const { return lastError; }
    const std::filesystem::path& ProfilePath() const { return profilePath; }

private:
    // Opens the store, creates the profile on first use and reads the saved sign-in.
    bool EnsureOpen(int attempts = 1);
    // Tells the log, unless the same line was the last it heard.
    void Say(const std::string& line);
    ServiceStatus StorageFailure(const std::string& why);
    ServiceStatus CheckLeaderboardId(const std::string& id);
    ServiceStatus CheckHandle(const SavedGame& game);
    std::string NewPlayerId() const;
    // Names the rows of this profile's player.
    void NameRows(std::vector<LeaderboardEntry>& entries) const;
    SavedGame Opened(const SlotRecord& slot, uint64_t openId) const;
    // The slot folder the profile names now, or none; a failure when the setting cannot be read
    // or names the data folder.
    ServiceStatus CurrentSlotFolder(std::optional<SlotFolder>& folder);

    ServiceStatus DoReport(const std::string& leaderboardId, int64_t score);
    ServiceStatus DoLoadLeaderboard(const std::string& leaderboardId, int maxEntries,
                                    LeaderboardTable& table);
    ServiceStatus DoShowLeaderboards();
    ServiceStatus DoRead(const SavedGame& game, std::vector<uint8_t>& bytes);
    ServiceStatus DoOpen(const std::string& name, ConflictPolicy policy, SavedGame& game);
    ServiceStatus DoCommit(const SavedGame& game, std::vector<uint8_t> bytes, std::string description,
                           PlayedTime played, SavedGame& written);

    std::filesystem::path dataFolder;
    std::filesystem::path profilePath;
    const engine::ClockService& clock;
    ProfileStore store;
    CompletionQueue queue;
    LeaderboardPresenter presenter;
    std::map<uint64_t, std::string> openSlots;
    uint64_t nextOpenId = 1;
    std::string playerId;
    // The stored name, empty for the default.
    std::string pilotName;
    bool signedIn = false;
    bool signInPending = false;
    std::string lastError;
    Log log;
    std::string lastSaid;
};

}  // namespace sortie
