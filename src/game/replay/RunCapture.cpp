/*
 * Gathers what a replay needs from a run and writes it out. Construction copies the start files
 * into the recording and makes the capture the current one; the recorder and the completion tap
 * then add to it as the run goes on. The free save functions reach that capture through one
 * file-wide pointer, so they fail when no capture is alive. Saving takes the recording so far,
 * encodes it, checks its limits and writes it.
 */
#include "game/replay/RunCapture.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/app/RegularFile.h"
#include "engine/replay/ReplayFile.h"
#include "engine/time/DateTime.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/SaveFiles.h"
#include "services/AtomicFile.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

// Head of a chain linked through each capture's `previous`; null when nothing is being recorded.
RunCapture* current = nullptr;

// Takes the whole text or nothing: "12" gives 12, while "12x", "+5" and an empty string fail.
// `out` may already hold the leading digits when this returns false, so use it only on success.
bool ParseInt(const std::string* text, int& out) {
    if (text == nullptr)
        return false;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, out);
    return !text->empty() && ec == std::errc{} && ptr == end;
}

}  // namespace

// Playback checks a recording's file names and sizes against this same list, so a change here also
// changes which recordings can be played back.
const std::vector<RunCapture::StartFile>& RunCapture::StartFiles() {
    static const std::vector<StartFile> files{
        {GamePersister::kStateFileName, kMaxSaveFileBytes, true},
        // Read when the state file is damaged; the replay must find it then too.
        {std::string(GamePersister::kStateFileName) + ".bak", kMaxSaveFileBytes, true},
        // The checksums the state and its backup are judged by, where the persister keeps them.
        {std::string(GamePersister::kStateFileName) + ".sum", 4096, true},
        {GamePersister::kSettingsFileName, kMaxSaveFileBytes, true},
        {PreferencesStore::kFileName, PreferencesStore::kMaxFileBytes, false},
    };
    return files;
}

// `completions` holds a reference to `recorder`, so the recorder must stay declared before it.
// `previous` takes the old `current` before the body replaces it.
RunCapture::RunCapture(engine::Engine& engine, const std::filesystem::path& dataRoot, const std::string& runFolder,
                       std::vector<std::pair<std::string, std::string>> meta)
    : recorder(engine), completions(recorder), clock(engine.GetClockService()), previous(current) {
    engine::Recording& rec = recorder.Edit();
    rec.Version = SORTIE_VERSION;
    rec.Meta = std::move(meta);
    for (const StartFile& file : StartFiles()) {
        const std::filesystem::path relative = !file.InRunFolder || runFolder.empty()
                                                   ? std::filesystem::path(file.Name)
                                                   : std::filesystem::path(runFolder) / file.Name;
        std::string bytes;
        // What the reader refuses (a folder, a FIFO, a device, too large) it never sees, and
        // neither does the replay.
        if (engine::ReadRegularFile(dataRoot / relative, file.MaxBytes, bytes).Ok())
            rec.Files.emplace_back(relative.generic_string(), std::move(bytes));
    }
    current = this;
}

RunCapture::~RunCapture() {
    if (current == this)
        current = previous;
}

engine::Recording RunCapture::Take() {
    engine::Recording rec = recorder.Data();
    if (result != nullptr) {
        rec.SetMeta("score", std::to_string(result->Score));
        rec.SetMeta("objects", std::to_string(result->Objects));
        // FlightStart stays -1 until a flight begins; the entry is then left out rather than
        // stored as a negative step.
        if (result->FlightStart >= 0)
            rec.SetMeta("flight", std::to_string(result->FlightStart));
    }
    return rec;
}

bool RunCapture::Save(const std::filesystem::path& file, std::string& error) {
    // The rename would replace a FIFO or a device node itself.
    if (!engine::MayReplaceWithFile(file, error))
        return false;
    // The byte limit can be checked only after encoding, so a refused run has been encoded too.
    const engine::Recording rec = Take();
    const std::string bytes = engine::ReplayFile::Encode(rec);
    // Never written when it could not be read back.
    if (rec.Steps > engine::Recording::kMaxSteps || bytes.size() > engine::ReplayFile::kMaxFileBytes) {
        error = "the run is too long to be kept as a replay";
        return false;
    }
    return WriteFileAtomically(
        file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
}

RunCapture* RunCapture::Current() { return current; }

bool SaveReplay(const std::filesystem::path& file, std::string& error) {
    if (current == nullptr) {
        error = "nothing has been recorded";
        return false;
    }
    return current->Save(file, error);
}

std::string RunCapture::FileStem() const {
    const engine::CivilDateTime t = engine::DateFromTicks(clock.LocalNowTicks());
    // The stem is 24 characters for a four-digit year, well within the buffer.
    char stem[48];
    std::snprintf(stem, sizeof stem, "replay-%04d-%02d-%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return stem;
}

std::optional<std::filesystem::path> SaveReplayInto(const std::filesystem::path& folder, std::string& error) {
    if (current == nullptr) {
        error = "nothing has been recorded";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder makes create_directories return false without an error, so the code is
    // tested and not the return value.
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Taken once, so every numbered name tried below shares the same second.
    const std::string stem = current->FileStem();
    for (int n = 1; n < 1000; ++n) {
        const std::string suffix = n == 1 ? "" : "-" + std::to_string(n);
        const std::filesystem::path file = folder / (stem + suffix + ".replay");
        // A name whose existence cannot be determined counts as taken. The names tried run from
        // the bare stem through "-2" to "-999".
        if (std::filesystem::exists(file, ec) || ec)
            continue;
        // A failed write ends the search; a further name is tried only when one is taken.
        if (!SaveReplay(file, error))
            return std::nullopt;
        return file;
    }
    error = "no free replay name in " + folder.string();
    return std::nullopt;
}

// Both figures must parse or there is no result. The "flight" entry is not read, so FlightStart
// stays -1, which RunResult's comparison ignores.
std::optional<RunResult> RecordedResult(const engine::Recording& recording) {
    RunResult result;
    if (!ParseInt(recording.FindMeta("score"), result.Score) || !ParseInt(recording.FindMeta("objects"), result.Objects))
        return std::nullopt;
    return result;
}

}  // namespace sortie
