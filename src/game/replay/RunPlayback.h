#pragma once
// Plays a recorded run back: writes the files it started from into a fresh data folder and feeds
// the engine the recorded input, clock readings and service completions.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/replay/Recording.h"
#include "engine/replay/ReplayPlayer.h"
#include "game/replay/CompletionPlayback.h"

namespace sortie {

// Made before the run is built, like the capture, and kept until it ends.
class RunPlayback {
public:
    // Writes the recording's start files under `dataRoot`; false with `error` set when a file
    // cannot be written or its name would leave the folder (a damaged or hostile file).
    static bool WriteStartFiles(const engine::Recording& recording, const std::filesystem::path& dataRoot,
                                std::string& error);

    RunPlayback(engine::Engine& engine, engine::Recording recording);
    RunPlayback(const RunPlayback&) = delete;
    RunPlayback& operator=(const RunPlayback&) = delete;

    const engine::Recording& Data() const { return recording; }
    bool Finished() const { return player.Finished(); }
    // Readings and completions that did not come as recorded: 0 for a faithful replay.
    int Divergences() const { return player.Divergences(); }
    // What the recorded run did when its window lost the focus, repeated before the same step.
    void SetFocusLossHandler(std::function<void()> handler) { player.SetFocusLossHandler(std::move(handler)); }

private:
    engine::Recording recording;
    engine::ReplayPlayer player;
    CompletionPlayback completions;
};

}  // namespace sortie
