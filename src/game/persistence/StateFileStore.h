#pragma once
// The progress record on the device: the state file, the previous good copy beside it and the
// checksums of both, so damage that still parses is told from a file the game wrote.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/PersistantState.h"
#include "game/persistence/StateFile.h"
#include "services/AtomicFile.h"
#include "services/Sha256.h"

namespace sortie {

namespace engine {
class ClockService;
}

// The checksum file ("state.vsk.sum"): the SHA-256 of the last two state files written, newest
// first, as text:
//   sortie-state-sums 1
//   sha256 <64 hex digits>
//   sha256 <64 hex digits>
struct StateSums {
    std::vector<Sha256Digest> Digests;

    bool Matches(std::span<const uint8_t> bytes) const;
    std::string Format() const;
    // nullopt for anything but the layout above with one or two digests.
    static std::optional<StateSums> Parse(std::span<const uint8_t> bytes);
};

// A record with nothing played: no level past the first, no pilot experience, no time played.
bool IsBrandNew(const PersistantState& state);

// Keeps the state file `file`, its backup `file.bak` and its checksums `file.sum`.
//
// Saving writes the new file under a temporary name, makes the current file (when good) the
// backup by a second name, writes the checksums of the new file and of the backup, and only then
// renames the new file into place: a kill at any point leaves a state file or a backup that
// matches a checksum, so nothing is lost.
//
// Loading trusts a file that matches one of the checksums. Without a checksum file (an older
// installation, a file put there by hand) a file that reads is used, unless it reads as a brand-new
// player while the backup holds progress. Files not used are moved aside (".unreadable-<time>", or
// ".v<version>" for a newer game's), never overwritten.
class StateFileStore {
public:
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kSumsSuffix = ".sum";

    enum class Verdict { Missing, Good, Newer, Damaged };
    // What a file holds, judged against the checksums.
    struct Judged {
        Verdict Kind = Verdict::Missing;
        std::vector<uint8_t> Bytes;
        StateReadResult Read;
        // Why the file is not used, for Damaged and Newer.
        std::string Why;
    };

    // The bytes of a state file to a record; the persister's logs the versions.
    using Reader = std::function<StateReadResult(std::span<const uint8_t>)>;
    // warning, line
    using Log = std::function<void(bool, const std::string&)>;

    // The clock names the files moved aside; it must outlive the store.
    StateFileStore(std::filesystem::path file, const engine::ClockService& clock);

    void SetReader(Reader reader) { _reader = std::move(reader); }
    void SetLog(Log log) { _log = std::move(log); }

    // The state file's record, else the backup's, else nullopt (a new player). Files not used are
    // moved aside first, and what interrupted saves left is cleared away.
    std::optional<PersistantState> Load();
    // Replaces the state file with `bytes` as described above. False with `error` set when the
    // new file could not be put in place; the previous one is then untouched.
    bool Save(std::span<const uint8_t> bytes, FileWriteError& error);

    // What each file holds now, without changing anything. Judge reads with the reader set (and
    // its log lines) when `quiet` is false, else with ReadStateFile alone.
    std::optional<StateSums> ReadSums() const;
    Judged Judge(const std::filesystem::path& path, const std::optional<StateSums>& sums,
                 bool quiet = false) const;

    const std::filesystem::path& File() const { return _file; }
    std::filesystem::path BackupFile() const;
    std::filesystem::path SumsFile() const;

private:
    // The current file goes to the backup when good, else aside. The digest of what the backup
    // holds afterwards, when that is good.
    std::optional<Sha256Digest> RetireCurrentFile(const std::optional<StateSums>& sums);
    // Writes the checksums; when that fails, removes the old ones so they cannot condemn the new
    // file. False when stale checksums would remain.
    bool WriteSums(const StateSums& sums);
    void MoveAside(const std::filesystem::path& path, const Judged& judged);
    std::string UtcStamp() const;
    void Info(const std::string& line) const;
    void Warn(const std::string& line) const;

    std::filesystem::path _file;
    const engine::ClockService& _clock;
    Reader _reader;
    Log _log;
};

}  // namespace sortie
