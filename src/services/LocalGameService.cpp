/*
 * Provides sign-in, leaderboards and saved games from a store in the data folder, with an optional
 * slot folder holding a second copy of each committed save. Requests that take a callback are
 * queued and carried out from Pump, while the player name and slot folder settings act at once.
 * Score, board and save requests check the sign-in first, then their arguments, then call
 * EnsureOpen, so a store that was locked at the start can still come up later. Saves go through a
 * handle: opening a slot hands out an id that reading and committing must present, and signing out
 * voids the ids given so far. Failures come back as a status, mostly with the reason in lastError.
 */
#include "services/LocalGameService.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/time/ClockService.h"
#include "game/core/Random.h"
#include "services/PilotName.h"
#include "services/SlotFolder.h"
#include "services/SlotName.h"

namespace sortie {

namespace {

// These keys name values already saved in the store. With a changed key the old value is no longer
// found, as if it had never been set.
constexpr const char* kSlotFolderSetting = "slot_folder";
constexpr const char* kPilotNameSetting = "pilot_name";
constexpr size_t kPlayerIdBytes = 16;
// Each waits the store's busy timeout.
constexpr int kFirstOpenAttempts = 5;

// Writes two digits per byte, high half first, so 0x3f becomes "3f" and leading zeros are kept.
std::string HexBytes(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// True when `candidate` should replace `current` under the policy; ties keep `current`.
bool Wins(const SlotRecord& candidate, const SlotRecord& current, ConflictPolicy policy) {
    // Playing time decides here and the date only breaks a tie: 300 played ticks beat 200 even
    // when the 200 were saved later.
    if (policy == ConflictPolicy::LongestPlayedTime) {
        if (candidate.PlayedTicks != current.PlayedTicks) {
            return candidate.PlayedTicks > current.PlayedTicks;
        }
        return candidate.ModifiedUtcTicks > current.ModifiedUtcTicks;
    }
    // Any other policy puts the newer save first and uses playing time for the tie. Equal in both,
    // the comparison is false and the current record stays.
    if (candidate.ModifiedUtcTicks != current.ModifiedUtcTicks) {
        return candidate.ModifiedUtcTicks > current.ModifiedUtcTicks;
    }
    return candidate.PlayedTicks > current.PlayedTicks;
}

}  // namespace

// Members are initialised in the order of their declaration, so dataFolder must be declared before
// profilePath, and profilePath before store. A failed open does not fail the construction; later
// requests try again.
LocalGameService::LocalGameService(std::filesystem::path folder, const engine::ClockService& clockService,
                                   Log logLines)
    : dataFolder(std::move(folder)),
      profilePath(dataFolder / kProfileFileName),
      clock(clockService),
      store(profilePath),
      log(std::move(logLines)) {
    // At the start another program's lock is waited out a little longer than at a request.
    EnsureOpen(kFirstOpenAttempts);
}

void LocalGameService::Say(const std::string& line) {
    // Only a repeat of the line just said is dropped, so a store that stays locked does not fill
    // the log with one message per request. A, A, B, A is written as A, B, A.
    if (line == lastSaid)
        return;
    lastSaid = line;
    if (log)
        log(line);
    else
        std::fprintf(stderr, "sortie: %s\n", line.c_str());
}

LocalGameService::~LocalGameService() = default;

std::string LocalGameService::NewPlayerId() const {
    uint8_t bytes[kPlayerIdBytes];
    bool filled = false;
    if (std::FILE* source = std::fopen("/dev/urandom", "rb")) {
        filled = std::fread(bytes, 1, sizeof bytes, source) == sizeof bytes;
        std::fclose(source);
    }
    // Reached when the device cannot be opened or gives fewer than 16 bytes. All the bytes are
    // then drawn again from the generator, including those already read.
    if (!filled) {
        Random generator = Random::FromClock(clock);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(generator.Next(256));
        }
    }
    // The prefix and 32 hex digits make an id of 38 characters. It is made once, when the store
    // has no profile, and is read back from there afterwards.
    return "local-" + HexBytes(bytes, sizeof bytes);
}

// Opens the store if needed and brings the player's id, sign-in state and name into memory. It is
// cheap when already open, so requests call it each time. On false, lastError is set, and callers
// return StorageError directly.
bool LocalGameService::EnsureOpen(int attempts) {
    if (store.IsOpen()) {
        return true;
    }
    if (!store.Open(attempts)) {
        lastError = store.LastError();
        Say("the local game service is off: " + lastError);
        return false;
    }
    if (!store.Notice().empty())
        Say(store.Notice());
    std::optional<ProfileRecord> profile;
    bool ok = store.LoadProfile(profile);
    if (ok && !profile) {
        // A new profile is loaded back rather than assumed, so the fields used below are those the
        // store really holds.
        ok = store.CreateProfile(NewPlayerId()) && store.LoadProfile(profile);
    }
    std::optional<std::string> name;
    ok = ok && profile && store.GetSetting(kPilotNameSetting, name);
    if (!ok) {
        lastError = store.LastError();
        // A store left open here would make the next call return true at the first check, without
        // an id or name in memory. Closing it makes that call start over.
        store.Close();
        return false;
    }
    // An empty id means no open has succeeded in this run. Should the store open again later, the
    // saved flag is not taken over, because the state in memory may be newer than what could be
    // stored.
    bool firstOpen = playerId.empty();
    playerId = profile->PlayerId;
    if (firstOpen) {
        signedIn = profile->SignedIn;
    }
    // A name edited in the file by hand is shown as cleanly as a typed one.
    pilotName = name ? PilotName::Clean(*name) : std::string();
    return true;
}

std::string LocalGameService::PlayerName() const {
    // An empty pilotName stands for the default, which is looked up at each call.
    return pilotName.empty() ? PilotName::OfSystemUser() : pilotName;
}

ServiceStatus LocalGameService::SetPlayerName(const std::string& name) {
    std::string clean = PilotName::Clean(name);
    // The default is not stored, so it follows the account it runs under.
    if (clean == PilotName::OfSystemUser())
        clean.clear();
    if (!EnsureOpen())
        return ServiceStatus::StorageError;
    // Stored before it is taken into memory, so after a failure the old name stays in both places.
    if (!store.SetSetting(kPilotNameSetting, clean))
        return StorageFailure(store.LastError());
    pilotName = clean;
    return ServiceStatus::Success;
}

void LocalGameService::NameRows(std::vector<LeaderboardEntry>& entries) const {
    const std::string name = PlayerName();
    for (LeaderboardEntry& entry : entries) {
        // Scores are stored under the player's id without a name, so renaming also changes the
        // rows of earlier scores. Rows of other ids are left as the store filled them.
        if (entry.PlayerId == playerId)
            entry.PlayerName = name;
    }
}

// Notes the reason and gives back the matching status, so a failing step can end its method in one
// return.
ServiceStatus LocalGameService::StorageFailure(const std::string& why) {
    lastError = why;
    return ServiceStatus::StorageError;
}

void LocalGameService::Pump() {
    queue.Run();
}

void LocalGameService::SignIn(StatusCallback onDone) {
    // The flag is set when the request is made, not when it runs, so a second call before the next
    // Pump is answered with Busy.
    if (signInPending) {
        queue.Post([onDone] {
            if (onDone) {
                onDone(ServiceStatus::Busy);
            }
        });
        return;
    }
    signInPending = true;
    queue.Post([this, onDone] {
        // Cleared before the callback, which may therefore ask for another sign-in, for example to
        // retry after an error.
        signInPending = false;
        ServiceStatus status = ServiceStatus::Success;
        if (!EnsureOpen()) {
            status = ServiceStatus::StorageError;
        } else if (!store.SetSignedIn(true)) {
            status = StorageFailure(store.LastError());
        } else {
            // Set only once the store has taken the flag, so a failed write does not sign the
            // player in.
            signedIn = true;
        }
        if (onDone) {
            onDone(status);
        }
    });
}

void LocalGameService::SignOut(StatusCallback onDone) {
    queue.Post([this, onDone] {
        // Signed out for this run in any case; only remembering it can fail.
        signedIn = false;
        // Handles from before stay invalid after a new sign-in. nextOpenId is not set back, so an
        // old id cannot meet a newly opened slot by chance.
        openSlots.clear();
        ServiceStatus status = ServiceStatus::Success;
        if (!EnsureOpen()) {
            status = ServiceStatus::StorageError;
        } else if (!store.SetSignedIn(false)) {
            status = StorageFailure(store.LastError());
        }
        if (onDone) {
            onDone(status);
        }
    });
}

ServiceStatus LocalGameService::CheckLeaderboardId(const std::string& id) {
    if (id.empty() || id.size() > kMaxLeaderboardIdLength) {
        lastError =
            "a leaderboard id must have 1 to " + std::to_string(kMaxLeaderboardIdLength) + " characters";
        return ServiceStatus::InvalidName;
    }
    for (char c : id) {
        // Accepts '!' to '~'; a space is 0x20 and falls just below. Bytes of non-ASCII text are
        // refused whether char is signed, where they are negative, or unsigned, where they lie
        // above 0x7e.
        if (c < 0x21 || c > 0x7e) {
            lastError = "a leaderboard id may hold only printable characters without spaces";
            return ServiceStatus::InvalidName;
        }
    }
    return ServiceStatus::Success;
}

ServiceStatus LocalGameService::DoReport(const std::string& leaderboardId, int64_t score) {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    // Checked before the store is touched, so a bad id is reported as InvalidName even while the
    // store cannot be opened.
    if (ServiceStatus status = CheckLeaderboardId(leaderboardId); status != ServiceStatus::Success) {
        return status;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    if (!store.AddScore(leaderboardId, playerId, score, clock.UtcNowTicks())) {
        return StorageFailure(store.LastError());
    }
    return ServiceStatus::Success;
}

void LocalGameService::ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback onDone) {
    // The id is captured by value, because the caller's string may be gone when Pump runs the
    // request. The other requests copy their arguments for the same reason.
    queue.Post([this, leaderboardId, score, onDone] {
        ServiceStatus status = DoReport(leaderboardId, score);
        if (onDone) {
            onDone(status);
        }
    });
}

ServiceStatus LocalGameService::DoLoadLeaderboard(const std::string& leaderboardId, int maxEntries,
                                                  LeaderboardTable& table) {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    if (ServiceStatus status = CheckLeaderboardId(leaderboardId); status != ServiceStatus::Success) {
        return status;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    if (!store.RankedScores(leaderboardId, maxEntries, table.Entries)) {
        return StorageFailure(store.LastError());
    }
    NameRows(table.Entries);
    return ServiceStatus::Success;
}

void LocalGameService::LoadLeaderboard(const std::string& leaderboardId, int maxEntries,
                                       LeaderboardCallback onDone) {
    queue.Post([this, leaderboardId, maxEntries, onDone] {
        // The table carries its id from the start, so the callback can tell which board an answer
        // belongs to even when the request fails.
        LeaderboardTable table{leaderboardId, {}};
        ServiceStatus status = DoLoadLeaderboard(leaderboardId, maxEntries, table);
        if (onDone) {
            onDone(status, table);
        }
    });
}

void LocalGameService::SetLeaderboardPresenter(LeaderboardPresenter newPresenter) {
    presenter = std::move(newPresenter);
}

ServiceStatus LocalGameService::DoShowLeaderboards() {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    // Checked ahead of the store, since without a screen there is no use in reading the boards.
    if (!presenter) {
        lastError = "no leaderboard screen is set";
        return ServiceStatus::Unavailable;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    std::vector<std::string> boards;
    if (!store.Boards(boards)) {
        return StorageFailure(store.LastError());
    }
    std::vector<LeaderboardTable> tables;
    for (const std::string& board : boards) {
        LeaderboardTable table{board, {}};
        if (!store.RankedScores(board, kShownEntries, table.Entries)) {
            // One unreadable board ends the whole request. The presenter is called after the loop,
            // so it gets all boards or is not called; with no boards yet it gets an empty list.
            return StorageFailure(store.LastError());
        }
        NameRows(table.Entries);
        tables.push_back(std::move(table));
    }
    presenter(tables);
    return ServiceStatus::Success;
}

void LocalGameService::ShowLeaderboards(StatusCallback onDone) {
    queue.Post([this, onDone] {
        ServiceStatus status = DoShowLeaderboards();
        if (onDone) {
            onDone(status);
        }
    });
}

// Builds the handle a caller sees. The slot's bytes are left out on purpose of size: they are
// fetched through ReadSlot.
SavedGame LocalGameService::Opened(const SlotRecord& slot, uint64_t openId) const {
    SavedGame game;
    game.Name = slot.Name;
    game.Description = slot.Description;
    game.Played = PlayedTime(slot.PlayedTicks);
    game.ModifiedUtcTicks = slot.ModifiedUtcTicks;
    game.OpenId = openId;
    return game;
}

ServiceStatus LocalGameService::CheckHandle(const SavedGame& game) {
    auto found = openSlots.find(game.OpenId);
    // Both the id and the name must match. Read and commit go by game.Name, so without the second
    // test an id given for one slot would open the way to another by a changed name.
    if (found == openSlots.end() || found->second != game.Name) {
        lastError = "the saved game \"" + game.Name + "\" was not opened by this service";
        return ServiceStatus::InvalidHandle;
    }
    return ServiceStatus::Success;
}

ServiceStatus LocalGameService::DoOpen(const std::string& name, ConflictPolicy policy, SavedGame& game) {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    if (std::string problem = SlotNameProblem(name); !problem.empty()) {
        lastError = problem;
        return ServiceStatus::InvalidName;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    std::optional<SlotRecord> local;
    if (!store.LoadSlot(name, local)) {
        return StorageFailure(store.LastError());
    }
    std::optional<SlotFolder> slotFolder;
    if (ServiceStatus status = CurrentSlotFolder(slotFolder); status != ServiceStatus::Success) {
        return status;
    }
    std::optional<SlotRecord> remote;
    if (slotFolder && !slotFolder->Read(name, remote)) {
        return StorageFailure(slotFolder->LastError());
    }
    // With no copy anywhere the slot opens as new: no bytes, no playing time and a date of 0.
    // Nothing is stored for it until a commit.
    SlotRecord chosen = local ? *local : SlotRecord{name, {}, {}, 0, 0};
    // With 100 played ticks here and 250 in the folder, LongestPlayedTime takes the folder copy.
    // If the local one wins, the folder keeps its older copy until the next commit.
    if (remote && (!local || Wins(*remote, *local, policy))) {
        chosen = std::move(*remote);
        // A folder copy without a date gets the present time only after the comparison. During it
        // the date counts as 0, so it does not pass for the newest save.
        if (chosen.ModifiedUtcTicks == 0) {
            chosen.ModifiedUtcTicks = clock.UtcNowTicks();
        }
        // The winning folder copy becomes the local one, so a read returns what the open chose.
        if (!store.SaveSlot(chosen)) {
            return StorageFailure(store.LastError());
        }
    }
    // The id is given out after everything that can fail. Opening a slot twice gives two ids, and
    // both remain valid.
    uint64_t openId = nextOpenId++;
    openSlots[openId] = name;
    game = Opened(chosen, openId);
    return ServiceStatus::Success;
}

void LocalGameService::OpenSlot(const std::string& name, ConflictPolicy policy, SlotCallback onDone) {
    queue.Post([this, name, policy, onDone] {
        SavedGame game;
        // Filled in before the attempt, so a failed open still tells the callback which slot was
        // meant.
        game.Name = name;
        ServiceStatus status = DoOpen(name, policy, game);
        if (onDone) {
            onDone(status, game);
        }
    });
}

ServiceStatus LocalGameService::DoRead(const SavedGame& game, std::vector<uint8_t>& bytes) {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    if (ServiceStatus status = CheckHandle(game); status != ServiceStatus::Success) {
        return status;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    std::optional<SlotRecord> slot;
    if (!store.LoadSlot(game.Name, slot)) {
        return StorageFailure(store.LastError());
    }
    // A slot opened but never committed has no record. That is no error: the answer is Success
    // with empty bytes. The slot folder is not consulted, since the open has already settled which
    // copy counts.
    if (slot) {
        bytes = std::move(slot->Bytes);
    }
    return ServiceStatus::Success;
}

void LocalGameService::ReadSlot(const SavedGame& game, ReadCallback onDone) {
    queue.Post([this, game, onDone] {
        std::vector<uint8_t> bytes;
        ServiceStatus status = DoRead(game, bytes);
        if (onDone) {
            onDone(status, bytes);
        }
    });
}

ServiceStatus LocalGameService::DoCommit(const SavedGame& game, std::vector<uint8_t> bytes,
                                         std::string description, PlayedTime played, SavedGame& written) {
    if (!signedIn) {
        return ServiceStatus::NotSignedIn;
    }
    if (ServiceStatus status = CheckHandle(game); status != ServiceStatus::Success) {
        return status;
    }
    // The slot folder's limit holds even when no folder is set, and it is tested before anything
    // is written.
    if (bytes.size() > SlotFolder::kMaxSlotBytes) {
        return StorageFailure("the saved game is larger than " + std::to_string(SlotFolder::kMaxSlotBytes) +
                              " bytes");
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    std::optional<SlotFolder> slotFolder;
    // Settled before the save, so a folder setting that is refused fails the commit while the
    // stored slot is still unchanged.
    if (ServiceStatus status = CurrentSlotFolder(slotFolder); status != ServiceStatus::Success) {
        return status;
    }
    SlotRecord record{game.Name, std::move(bytes), std::move(description), played.count(),
                      clock.UtcNowTicks()};
    if (!store.SaveSlot(record)) {
        return StorageFailure(store.LastError());
    }
    // The store is written first. If the folder write then fails, the answer is StorageError
    // although the store already holds the new record.
    if (slotFolder && !slotFolder->Write(record)) {
        return StorageFailure(slotFolder->LastError());
    }
    // The id is kept, so the caller can go on committing with the handle it gets back.
    written = Opened(record, game.OpenId);
    return ServiceStatus::Success;
}

void LocalGameService::CommitSlot(const SavedGame& game, std::vector<uint8_t> bytes, std::string description,
                                  PlayedTime played, SlotCallback onDone) {
    // The lambda is mutable because it moves its captured bytes and text on into DoCommit, which
    // spares a copy of the save. It can therefore do its work only once.
    queue.Post([this, game, bytes = std::move(bytes), description = std::move(description), played,
                onDone]() mutable {
        // Starts as the handle passed in, which is what the callback receives if the commit fails.
        SavedGame written = game;
        ServiceStatus status = DoCommit(game, std::move(bytes), std::move(description), played, written);
        if (onDone) {
            onDone(status, written);
        }
    });
}

// Success with an empty optional means that no folder is set. Callers must test both the status
// and the optional. The store must already be open.
ServiceStatus LocalGameService::CurrentSlotFolder(std::optional<SlotFolder>& folder) {
    folder.reset();
    std::optional<std::string> setting;
    if (!store.GetSetting(kSlotFolderSetting, setting)) {
        return StorageFailure(store.LastError());
    }
    if (!setting || setting->empty()) {
        return ServiceStatus::Success;
    }
    // The setting may have been written by hand: a copy there would replace the game's own state.
    std::error_code code;
    // Compares the folders themselves rather than their spelling, so a link to the data folder is
    // caught too. With the error code, a path that does not exist gives false instead of throwing
    // and passes on to SlotFolder.
    if (std::filesystem::equivalent(*setting, dataFolder, code)) {
        return StorageFailure(*setting + ": the game's data folder cannot also be the slot folder");
    }
    folder.emplace(*setting);
    return ServiceStatus::Success;
}

ServiceStatus LocalGameService::SetSlotFolder(const std::filesystem::path& folder,
                                              SlotFolderProblem* problem) {
    if (problem != nullptr) {
        *problem = SlotFolderProblem::None;
    }
    if (!EnsureOpen()) {
        return ServiceStatus::StorageError;
    }
    // An empty path switches the folder off. Files already in it are not touched here.
    if (folder.empty()) {
        if (!store.SetSetting(kSlotFolderSetting, "")) {
            return StorageFailure(store.LastError());
        }
        return ServiceStatus::Success;
    }
    const SlotFolderCheck check = SlotFolder::Check(folder, dataFolder);
    if (check.Problem != SlotFolderProblem::None) {
        if (problem != nullptr) {
            *problem = check.Problem;
        }
        // InvalidName covers each refusal of the folder; the caller learns the exact cause from
        // problem. After a storage error that stays None.
        lastError = check.Message;
        return ServiceStatus::InvalidName;
    }
    // Stores the path that the check gave back, not the one passed in.
    if (!store.SetSetting(kSlotFolderSetting, check.Folder.string())) {
        return StorageFailure(store.LastError());
    }
    return ServiceStatus::Success;
}

std::optional<std::filesystem::path> LocalGameService::SlotFolderPath() {
    std::optional<std::string> setting;
    // A folder that is not set and a setting that cannot be read both give nullopt. The path is
    // returned as stored, without the comparison CurrentSlotFolder makes.
    if (!EnsureOpen() || !store.GetSetting(kSlotFolderSetting, setting) || !setting || setting->empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(*setting);
}

}  // namespace sortie
