#pragma once
// The game service the game talks to: sign-in, leaderboards and saved-game slots. Every request
// answers through a completion callback that runs on the main thread during a later Pump(),
// never inside the call that made the request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>
#include <vector>

namespace sortie {

// Outcome of a game-service request; ToString gives the name used in log lines.
enum class ServiceStatus : int32_t {
    Success = 0,
    NotSignedIn = 1,    // the request needs a signed-in player
    InvalidName = 2,    // a slot or leaderboard name that is empty, too long or unsafe
    InvalidHandle = 3,  // a slot handle that this service did not open
    StorageError = 4,   // the profile store or the slot folder could not be read or written
    Busy = 5,           // a sign-in attempt is already running
    Unavailable = 6,    // nothing is set up to serve the request (no leaderboard screen)
};

const char* ToString(ServiceStatus status);

// How OpenSlot settles two differing copies of one slot.
enum class ConflictPolicy : int32_t {
    LongestPlayedTime = 0,  // keep the copy with the longer played time
    MostRecentlySaved = 1,  // keep the copy saved last
};

// Played time of a saved game, in 100 ns ticks like the game's dates.
using PlayedTime = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// The metadata of an opened saved-game slot; pass it back to ReadSlot and CommitSlot.
struct SavedGame {
    std::string Name;
    std::string Description;
    PlayedTime Played{0};
    int64_t ModifiedUtcTicks = 0;  // 0 when the slot has never been written
    uint64_t OpenId = 0;           // set by the service that opened it; 0 = not opened
    bool IsOpen() const { return OpenId != 0; }
};

// One ranked row of a leaderboard.
struct LeaderboardEntry {
    int Rank = 0;  // 1 = best
    std::string PlayerId;
    int64_t Score = 0;
    int64_t ReportedUtcTicks = 0;
    // The name the player is shown by; empty when the service does not know it.
    std::string PlayerName;
};

// The ranked rows of one leaderboard, best score first.
struct LeaderboardTable {
    std::string Id;
    std::vector<LeaderboardEntry> Entries;
};

// The platform's game service as the game uses it.
class IGameService {
public:
    using StatusCallback = std::function<void(ServiceStatus)>;
    using SlotCallback = std::function<void(ServiceStatus, const SavedGame&)>;
    using ReadCallback = std::function<void(ServiceStatus, const std::vector<uint8_t>&)>;
    using LeaderboardCallback = std::function<void(ServiceStatus, const LeaderboardTable&)>;
    using LeaderboardPresenter = std::function<void(const std::vector<LeaderboardTable>&)>;

    virtual ~IGameService() = default;

    // Authenticates the local player. The callback (may be empty) gets Success or the failure.
    virtual void SignIn(StatusCallback onDone) = 0;
    // Signs the player out; the callback (may be empty) gets the outcome.
    virtual void SignOut(StatusCallback onDone) = 0;
    virtual bool IsSignedIn() const = 0;
    // The local player's stable id; empty while signed out.
    virtual std::string PlayerId() const = 0;
    // The name the local player is shown by on the leaderboards; empty when the service has none.
    virtual std::string PlayerName() const { return {}; }
    // Changes it (the service may clean and shorten it; empty brings its default back). Success,
    // or why not.
    virtual ServiceStatus SetPlayerName(const std::string& name) {
        (void)name;
        return ServiceStatus::Unavailable;
    }

    // Records a score on a leaderboard; every report is kept with its date.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback onDone) = 0;
    // Ranked rows of one leaderboard, best first, ties sharing a rank; at most maxEntries rows
    // (all of them when maxEntries <= 0).
    virtual void LoadLeaderboard(const std::string& leaderboardId, int maxEntries,
                                 LeaderboardCallback onDone) = 0;
    // Shows every leaderboard through the presenter set below; Success once it was handed over.
    virtual void ShowLeaderboards(StatusCallback onDone) = 0;
    // The screen that draws the leaderboards (set by the interface layer).
    virtual void SetLeaderboardPresenter(LeaderboardPresenter presenter) = 0;

    // Opens a named slot, settling differing copies by the policy. A slot never written opens
    // with empty bytes. Needs a signed-in player.
    virtual void OpenSlot(const std::string& name, ConflictPolicy policy, SlotCallback onDone) = 0;
    // The slot's bytes (possibly empty).
    virtual void ReadSlot(const SavedGame& game, ReadCallback onDone) = 0;
    // Replaces the slot's bytes, description and played time; the callback gets the new metadata.
    virtual void CommitSlot(const SavedGame& game, std::vector<uint8_t> bytes, std::string description,
                            PlayedTime played, SlotCallback onDone) = 0;

    // Delivers the completions queued before this call, in order. The main loop calls it once per
    // frame; completions queued by these callbacks wait for the next Pump.
    virtual void Pump() = 0;
};

}  // namespace sortie
