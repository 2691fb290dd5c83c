#pragma once
// preferences.json in the data folder: loading, changing and saving the player's preferences.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/Preferences.h"

namespace sortie {

// Keeps the file's keys it does not know, so a newer or older game's additions survive a save,
// within bounds: values nested deeper than kMaxDepth are dropped as the file is read, and the
// largest unknown keys go when the file would grow past what the next start reads. A damaged
// file gives the defaults and stays as it is until the player changes a preference; then it is
// moved aside ("preferences.json.bad") before the new file is written atomically.
class PreferencesStore {
public:
    static constexpr const char* kFileName = "preferences.json";
    // Larger files are not read (the defaults apply); no file written is larger.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Containers nesting this deep are dropped at load; the game's own keys go four deep.
    static constexpr int kMaxDepth = 16;

    enum class LoadStatus { Missing, Loaded, Damaged };

    // What a file's bytes hold: Loaded or Damaged.
    struct Parsed {
        LoadStatus Status = LoadStatus::Damaged;
        Preferences Prefs;
        nlohmann::json Document = nlohmann::json::object();
        // Why the file is damaged.
        std::string Error;
        // Values nested past kMaxDepth were dropped.
        bool Trimmed = false;
    };
    static Parsed Parse(std::span<const uint8_t> bytes);
    // The file's text: `prefs` written over `document`, pretty-printed when small, compact when
    // not, and with unknown keys dropped (largest first) when even that would pass
    // kMaxFileBytes. `document` is left as written. nullopt only when the game's own keys alone
    // would not fit.
    static std::optional<std::string> Render(nlohmann::json& document, const Preferences& prefs);

    explicit PreferencesStore(std::filesystem::path file);
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder) {
        return dataFolder / kFileName;
    }

    // Reads the file; anything unreadable leaves the defaults and a message in LastError().
    LoadStatus Load();
    LoadStatus Status() const { return status; }
    bool Damaged() const { return status == LoadStatus::Damaged; }

    const Preferences& Get() const { return prefs; }
    const std::filesystem::path& File() const { return file; }

    // Applies `edit`; when it changed anything, saves and tells the listeners. False only when
    // saving failed (the change is kept in memory, LastError() says why).
    bool Change(const std::function<void(Preferences&)>& edit);
    // Writes the current preferences now (the damaged file, if any, is moved aside first).
    bool Save();

    const std::string& LastError() const { return error; }
    // Where the damaged file went on the first save, once it has been moved.
    const std::filesystem::path& MovedAsideTo() const { return movedAside; }

    // Called after every change, with the new preferences. The id removes it again.
    int AddListener(std::function<void(const Preferences&)> listener);
    void RemoveListener(int id);

private:
    bool MoveDamagedAside();

    std::filesystem::path file;
    Preferences prefs;
    nlohmann::json document = nlohmann::json::object();
    LoadStatus status = LoadStatus::Missing;
    std::string error;
    std::filesystem::path movedAside;
    std::vector<std::pair<int, std::function<void(const Preferences&)>>> listeners;
    int nextListener = 1;
};

}  // namespace sortie
