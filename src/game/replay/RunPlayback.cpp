/*
 * Puts a recording's start files on disk one by one, stopping at the first refused name or failed
 * write with the earlier files left in place, and ties the recording to the player that feeds the
 * engine.
 */
#include "game/replay/RunPlayback.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace sortie {

namespace {

// Only plain relative names: nothing absolute, no "..", so every file lands inside the folder.
bool SafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // A trailing slash gives an empty last part, so "saves/" is refused as well as "a/../b".
    for (const auto& part : p) {
        if (part == ".." || part == "." || part.empty())
            return false;
    }
    return true;
}

}  // namespace

bool RunPlayback::WriteStartFiles(const engine::Recording& recording, const std::filesystem::path& dataRoot,
                                  std::string& error) {
    for (const auto& [name, bytes] : recording.Files) {
        const std::filesystem::path relative(name);
        if (!SafeRelative(relative)) {
            error = "the replay names a data file outside the data folder: '" + name + "'";
            return false;
        }
        const std::filesystem::path target = dataRoot / relative;
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after the close, so a failed open, write or final flush all end here; a folder
        // that could not be made shows up as a failed open.
        if (!out) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

// The player gets the member, not the moved-from argument, so recording must stay declared before
// player, and player before completions.
RunPlayback::RunPlayback(engine::Engine& engine, engine::Recording rec)
    : recording(std::move(rec)), player(engine, recording), completions(player) {}

}  // namespace sortie
