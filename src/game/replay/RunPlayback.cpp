#include "game/replay/RunPlayback.h"

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "game/replay/RunCapture.h"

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

// The start file `p` names (a file of the data folder, or of one folder under it), or none.
const RunCapture::StartFile* KnownStartFile(const std::filesystem::path& p) {
    const auto parts = std::distance(p.begin(), p.end());
    for (const RunCapture::StartFile& file : RunCapture::StartFiles()) {
        if (p.filename() == file.Name && (parts == 1 || (parts == 2 && file.InRunFolder)))
            return &file;
    }
    return nullptr;
}

}  // namespace

bool RunPlayback::WriteStartFiles(const engine::Recording& recording, const std::filesystem::path& dataRoot,
                                  std::string& error) {
    std::set<std::string> written;
    for (const auto& [name, bytes] : recording.Files) {
        const std::filesystem::path relative(name);
        if (!SafeRelative(relative)) {
            error = "the replay names a data file outside the data folder: '" + name + "'";
            return false;
        }
        // Only what the game starts from, within what its reader takes: nothing else in the
        // folder is read, and nothing larger would be.
        const RunCapture::StartFile* known = KnownStartFile(relative);
        if (known == nullptr || !written.insert(relative.generic_string()).second) {
            error = "the replay carries a data file the game does not start from: '" + name + "'";
            return false;
        }
        if (bytes.size() > known->MaxBytes) {
            error = "the replay's " + name + " is larger than " + std::to_string(known->MaxBytes) + " bytes";
            return false;
        }
        const std::filesystem::path target = dataRoot / relative;
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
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
