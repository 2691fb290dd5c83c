/*
 * Keeps the player's state in three files: the current record, the one before it as a backup, and
 * the SHA-256 checksums of both. Load judges the current file, falls back to the backup and moves
 * aside what it cannot use. Save writes the new bytes beside the target, turns the current file
 * into the backup, replaces the checksums and only then puts the new file in place. That order
 * matters, because an interrupted save must leave a file that the checksums on disk still accept.
 */
#include "game/persistence/StateFileStore.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/persistence/SaveFiles.h"
#include "services/WriteFaults.h"

namespace sortie {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSumsHeader = "sortie-state-sums 1";
constexpr std::string_view kDigestTag = "sha256 ";
// The header and two digest lines, with room to spare.
constexpr size_t kMaxSumsBytes = 4096;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::optional<Sha256Digest> ParseHex(std::string_view hex) {
    if (hex.size() != 64)
        return std::nullopt;
    Sha256Digest digest{};
    for (size_t i = 0; i < 32; ++i) {
        uint8_t value = 0;
        for (char c : hex.substr(2 * i, 2)) {
            // The high digit comes first: "a7" takes value from 0 to 10, then 160, then 167.
            // Uppercase digits are refused.
            value = static_cast<uint8_t>(value << 4);
            if (c >= '0' && c <= '9')
                value = static_cast<uint8_t>(value | (c - '0'));
            else if (c >= 'a' && c <= 'f')
                value = static_cast<uint8_t>(value | (c - 'a' + 10));
            else
                return std::nullopt;
        }
        digest[i] = value;
    }
    return digest;
}

}  // namespace

// The digests carry no role: a file passes if it equals either one. Between the writing of new
// checksums and the final replacement the state file still holds the old bytes, which then pass by
// the backup's digest.
bool StateSums::Matches(std::span<const uint8_t> bytes) const {
    const Sha256Digest digest = Sha256(bytes);
    return std::find(Digests.begin(), Digests.end(), digest) != Digests.end();
}

std::string StateSums::Format() const {
    std::string text(kSumsHeader);
    text += '\n';
    for (const Sha256Digest& digest : Digests) text += std::string(kDigestTag) + ToHex(digest) + '\n';
    return text;
}

std::optional<StateSums> StateSums::Parse(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            return std::nullopt;  // every line ends; a cut file does not
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The header plus one digest when there is no good backup or it equals the state, plus two
    // otherwise. An empty file yields no lines and is refused here.
    if (lines.size() < 2 || lines.size() > 3 || lines[0] != kSumsHeader)
        return std::nullopt;
    StateSums sums;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].starts_with(kDigestTag))
            return std::nullopt;
        const std::optional<Sha256Digest> digest = ParseHex(lines[i].substr(kDigestTag.size()));
        if (!digest)
            return std::nullopt;
        sums.Digests.push_back(*digest);
    }
    return sums;
}

// True for a new player's record and also for one without any level entries, whose highest level
// is 0. Stars and settings are not looked at, so a record that differs only there still counts as
// new.
bool IsBrandNew(const PersistantState& state) {
    for (Campaign campaign : {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike}) {
        if (state.GetMaxLevel(campaign) > 1)
            return false;
    }
    return state.PilotState.Level <= 1 && state.PilotState.Xp == 0 && state.PlayerStats.SecondsPlayed == 0;
}

StateFileStore::StateFileStore(fs::path file, const engine::ClockService& clock)
    : _file(std::move(file)),
      _clock(clock),
      _reader([](std::span<const uint8_t> bytes) { return ReadStateFile(bytes); }) {}

fs::path StateFileStore::BackupFile() const {
    return WithSuffix(_file, kBackupSuffix);
}

fs::path StateFileStore::SumsFile() const {
    return WithSuffix(_file, kSumsSuffix);
}

void StateFileStore::Info(const std::string& line) const {
    if (_log)
        _log(false, line);
}

void StateFileStore::Warn(const std::string& line) const {
    if (_log)
        _log(true, line);
}

std::optional<StateSums> StateFileStore::ReadSums() const {
    const FileReadResult file = ReadWholeFile(SumsFile(), kMaxSumsBytes);
    // No checksum file is an ordinary case and passes without a warning; a damaged or unreadable
    // one warns, yet both give nullopt.
    if (file.Status == FileReadStatus::Missing)
        return std::nullopt;
    std::optional<StateSums> sums;
    if (file.Status == FileReadStatus::Read)
        sums = StateSums::Parse(file.Bytes);
    if (!sums) {
        // Without trustworthy checksums the files are judged as an older installation's.
        Warn("Checksums " + SumsFile().string() +
             " not used: " + (file.Status == FileReadStatus::Read ? std::string("damaged") : file.Error));
    }
    return sums;
}

StateFileStore::Judged StateFileStore::Judge(const fs::path& path, const std::optional<StateSums>& sums,
                                             bool quiet) const {
    Judged judged;
    FileReadResult file = ReadWholeFile(path);
    if (file.Status == FileReadStatus::Missing)
        return judged;
    judged.Kind = Verdict::Damaged;
    if (file.Status == FileReadStatus::Failed) {
        judged.Why = file.Error;
        return judged;
    }
    judged.Bytes = std::move(file.Bytes);
    // The checksum comes before decoding because damaged bytes may still parse; without checksums
    // the decoder is the only judge here.
    if (sums && !sums->Matches(judged.Bytes)) {
        judged.Why = "damaged: it matches neither checksum in " + SumsFile().filename().string();
        return judged;
    }
    judged.Read = quiet ? ReadStateFile(judged.Bytes) : _reader(judged.Bytes);
    switch (judged.Read.Status) {
        case StateReadResult::Outcome::Read:
            judged.Kind = Verdict::Good;
            break;
        case StateReadResult::Outcome::NewerVersion:
            judged.Kind = Verdict::Newer;
            judged.Why = judged.Read.Error;
            break;
        case StateReadResult::Outcome::Unreadable:
            judged.Why = judged.Read.Error;
            break;
    }
    return judged;
}

std::optional<PersistantState> StateFileStore::Load() {
    for (const fs::path& path : {_file, BackupFile(), SumsFile()}) RemoveLeftoverTemporaries(path);
    const std::optional<StateSums> sums = ReadSums();
    Judged state = Judge(_file, sums);
    std::optional<Judged> backup;
    if (state.Kind == Verdict::Good) {
        // With checksums present the bytes have already matched, so even an empty-looking record
        // is taken as it stands.
        if (sums || !IsBrandNew(*state.Read.State))
            return std::move(state.Read.State);
        // Unchecked, a record with nothing played beside a backup with progress is the trace of
        // damage that happened to parse (a file of zeros once read so), not of a new player.
        backup = Judge(BackupFile(), sums);
        if (backup->Kind != Verdict::Good || IsBrandNew(*backup->Read.State))
            return std::move(state.Read.State);
        state.Kind = Verdict::Damaged;
        state.Why = "damaged: it reads as a new player while the backup holds progress";
    }
    if (state.Kind != Verdict::Missing) {
        Warn("State file " + _file.string() + " not used: " + state.Why);
        MoveAside(_file, state);
    }
    if (!backup)
        backup = Judge(BackupFile(), sums);
    // The backup stays under its own name; if the current file was moved aside, the next save
    // finds none and keeps this backup's digest.
    if (backup->Kind == Verdict::Good) {
        Info("Loaded the backup state file " + BackupFile().string());
        return std::move(backup->Read.State);
    }
    if (backup->Kind != Verdict::Missing) {
        Warn("Backup state file " + BackupFile().string() + " not used: " + backup->Why);
        MoveAside(BackupFile(), *backup);
    }
    // Whatever was present has been moved aside where possible, so a later save does not overwrite
    // it.
    return std::nullopt;
}

bool StateFileStore::Save(std::span<const uint8_t> bytes, FileWriteError& error) {
    // Comes first, so a failure to write the new bytes, such as a full disk, leaves the state,
    // backup and checksums as they were.
    const std::optional<fs::path> temporary = WriteTemporaryBeside(_file, bytes, error);
    if (!temporary)
        return false;
    const auto giveUp = [&] {
        if (!WriteFaults::Dead())
            RemoveFile(*temporary);
        return false;
    };
    const std::optional<StateSums> sums = ReadSums();
    StateSums next;
    next.Digests.push_back(Sha256(bytes));
    // Saving the same bytes twice gives equal digests, and one entry then covers both files. At
    // most two are listed, the limit Parse accepts.
    if (const std::optional<Sha256Digest> backup = RetireCurrentFile(sums);
        backup && *backup != next.Digests[0])
        next.Digests.push_back(*backup);
    // Must precede the replacement. Done after it, an interruption between the two would leave a
    // new state file that matches neither old checksum, and Load would move it aside.
    if (!WriteSums(next)) {
        error.Code = EIO;
        error.Text = SumsFile().string() + ": stale checksums cannot be replaced or removed";
        return giveUp();
    }
    if (!ReplaceFile(*temporary, _file, error))
        return giveUp();
    return true;
}

// Returns the digest of the good file that holds the backup name afterwards, or nullopt if none
// does; Save lists it beside the new one. The checksums passed in are still those of the previous
// save.
std::optional<Sha256Digest> StateFileStore::RetireCurrentFile(const std::optional<StateSums>& sums) {
    Judged current = Judge(_file, sums, true);
    if (current.Kind == Verdict::Good && !sums && IsBrandNew(*current.Read.State)) {
        // The same rule as at load: a "new player" must not push a backup with progress out.
        const Judged backup = Judge(BackupFile(), sums, true);
        if (backup.Kind == Verdict::Good && !IsBrandNew(*backup.Read.State)) {
            current.Kind = Verdict::Damaged;
            current.Why = "damaged: it reads as a new player while the backup holds progress";
        }
    }
    if (current.Kind != Verdict::Good) {
        if (current.Kind != Verdict::Missing) {
            Warn("State file " + _file.string() + " not kept as the backup: " + current.Why);
            MoveAside(_file, current);
        }
        const Judged backup = Judge(BackupFile(), sums, true);
        return backup.Kind == Verdict::Good ? std::optional(Sha256(backup.Bytes)) : std::nullopt;
    }
    // A second name keeps the state file in place until the new one replaces it, so a save cut
    // short at any point still finds a good state file; a folder without links moves it instead.
    FileWriteError linkError;
    if (LinkReplacing(_file, BackupFile(), linkError))
        return Sha256(current.Bytes);
    std::string error;
    // After this the state file's name is empty until Save's replacement; an interruption here
    // leaves Load the backup.
    if (RenameReplacing(_file, BackupFile(), error))
        return Sha256(current.Bytes);
    Warn("Could not keep the previous state as a backup: " + error);
    const Judged backup = Judge(BackupFile(), sums, true);
    return backup.Kind == Verdict::Good ? std::optional(Sha256(backup.Bytes)) : std::nullopt;
}

// True means that no stale checksums stand in the new file's way, not that the new ones were
// written.
bool StateFileStore::WriteSums(const StateSums& sums) {
    const std::string text = sums.Format();
    FileWriteError error;
    if (WriteFileAtomically(SumsFile(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                            error))
        return true;
    if (WriteFaults::Dead())
        return false;
    // Without checksums the files are judged as an older installation's, which trusts the new
    // file; old checksums left in place would condemn it.
    Warn("Could not save the checksums: " + error.Text);
    std::error_code ec;
    if (fs::symlink_status(SumsFile(), ec).type() != fs::file_type::regular)
        return true;
    return RemoveFile(SumsFile());
}

void StateFileStore::MoveAside(const fs::path& path, const Judged& judged) {
    // Version 40 gives ".v40" and damage a timestamp, to which FreeName adds "-2" if the name is
    // taken. The original name is thus freed while the bytes stay available.
    const std::string suffix = judged.Kind == Verdict::Newer
                                   ? ".v" + std::to_string(judged.Read.Version.value_or(0))
                                   : ".unreadable-" + UtcStamp();
    const std::optional<fs::path> target = FreeName(WithSuffix(path, suffix));
    // Stands only if FreeName finds nothing, since the rename is then skipped; a failed rename
    // puts in its own text.
    std::string error = "no free name";
    if (target && RenameReplacing(path, *target, error)) {
        Warn("Moved " + path.string() + " aside to " + target->string());
        return;
    }
    Warn("Could not move " + path.string() + " aside: " + error);
}

std::string StateFileStore::UtcStamp() const {
    const engine::CivilDateTime t = engine::DateFromTicks(_clock.UtcNowTicks());
    char text[32];
    // Zero-padded from the largest unit down, so sorting the names also sorts them by time; a
    // four-digit year makes 15 characters.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

}  // namespace sortie
