#pragma once
// Records a run of the game from its start: the data files it starts from, what it was asked to
// run, every input event, clock reading and service completion, and the figures it ended with.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/replay/Recording.h"
#include "engine/replay/ReplayRecorder.h"
#include "game/replay/CompletionRecording.h"
#include "game/replay/RunSummary.h"

namespace sortie {

// Made before the run is built (the run reads the clock and makes its service queues as it is
// built) and kept until it ends. The newest capture alive is the one SaveReplay writes.
class RunCapture {
public:
    // A data file a run starts from, and the most its reader takes: the capture copies what
    // that reader would read (a regular file within the bound) and nothing else.
    struct StartFile {
        std::string Name;
        size_t MaxBytes;
        // Looked for in the run folder; else in the data folder itself (the preferences).
        bool InRunFolder;
    };
    static const std::vector<StartFile>& StartFiles();

    // `dataRoot` is the data folder; `runFolder` the folder under it the run keeps its files in
    // ("" for the root itself). `meta` says what was run.
    RunCapture(engine::Engine& engine, const std::filesystem::path& dataRoot, const std::string& runFolder,
               std::vector<std::pair<std::string, std::string>> meta);
    ~RunCapture();
    RunCapture(const RunCapture&) = delete;
    RunCapture& operator=(const RunCapture&) = delete;

    // The figures stored with the recording, read when it is taken.
    void SetResult(std::shared_ptr<const RunResult> result) { this->result = std::move(result); }
    // The recording up to now.
    engine::Recording Take();
    bool Save(const std::filesystem::path& file, std::string& error);
    // The window lost the focus (between steps); a replay repeats it before the same step.
    void NoteFocusLoss() { recorder.NoteFocusLoss(); }
    // What the recording holds in memory so far.
    size_t MemoryBytes() const { return recorder.Peek().MemoryBytes(); }

    static RunCapture* Current();
    // "replay-" and the local date and time to the second, from the clock service.
    std::string FileStem() const;

private:
    engine::ReplayRecorder recorder;
    CompletionRecording completions;
    std::shared_ptr<const RunResult> result;
    const engine::ClockService& clock;
    RunCapture* previous = nullptr;
};

// Writes the running capture's recording (everything from the start of the run up to now, the last
// flight included) to `file`; false with `error` set when nothing is recorded or the write fails.
bool SaveReplay(const std::filesystem::path& file, std::string& error);

// Saves it in `folder` (made if missing) as "replay-YYYY-MM-DD-HHMMSS.replay" by the local time,
// "-2", "-3", ... added when that name is taken; the file's path, or none with `error` set.
std::optional<std::filesystem::path> SaveReplayInto(const std::filesystem::path& folder, std::string& error);

// The figures a recording ended with, when it has them.
std::optional<RunResult> RecordedResult(const engine::Recording& recording);

}  // namespace sortie
