/*
 * Keeps the preferences in memory next to the JSON document they were read from, and writes both
 * back as one file. Load fills prefs, document and status; Change edits a copy, then saves and
 * calls the listeners. The status steers Save: while it is Damaged, the old file must be moved
 * aside before anything is written, and a successful write turns it to Loaded.
 */
#include "services/PreferencesStore.h"

#include <system_error>
#include <utility>

#include "services/AtomicFile.h"

namespace sortie {

using nlohmann::json;

PreferencesStore::PreferencesStore(std::filesystem::path file) : file(std::move(file)) {}

PreferencesStore::LoadStatus PreferencesStore::Load() {
    prefs = Preferences();
    document = json::object();
    error.clear();
    std::vector<uint8_t> bytes;
    bool exists = false;
    if (!ReadFileBounded(file, kMaxFileBytes, bytes, exists, error)) {
        status = LoadStatus::Damaged;
        return status;
    }
    if (!exists) {
        status = LoadStatus::Missing;
        return status;
    }
    json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is damaged (not a JSON object); using the default preferences";
        status = LoadStatus::Damaged;
        return status;
    }
    prefs = Preferences::FromJson(doc);
    document = std::move(doc);
    status = LoadStatus::Loaded;
    return status;
}

bool PreferencesStore::Change(const std::function<void(Preferences&)>& edit) {
    Preferences next = prefs;
    edit(next);
    if (next == prefs)
        return true;
    prefs = std::move(next);
    const bool saved = Save();
    // Iterates over a copy, so a listener may add or remove listeners during its call; one removed
    // in this round is still called. A failed save does not stop the calls, as the change stays in
    // memory.
    for (const auto& [id, listener] : std::vector(listeners)) {
        if (listener)
            listener(prefs);
    }
    return saved;
}

bool PreferencesStore::MoveDamagedAside() {
    std::error_code ec;
    // Nothing is left to move when an earlier Save moved the file but then failed to write, since
    // the status is still Damaged.
    if (!std::filesystem::exists(file, ec))
        return true;
    // An earlier damaged copy is kept as well: pick the first free name.
    std::filesystem::path target = file;
    target += ".bad";
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        // Rebuilt from the plain name on each turn, so suffixes do not pile up:
        // preferences.json.bad, then .bad.1, then .bad.2.
        target = file;
        target += ".bad." + std::to_string(n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move the damaged " + file.string() + " aside: " + ec.message();
        return false;
    }
    movedAside = target;
    return true;
}

bool PreferencesStore::Save() {
    if (status == LoadStatus::Damaged && !MoveDamagedAside())
        return false;
    prefs.WriteJson(document);
    const std::string text = document.dump(2) + "\n";
    std::string writeError;
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!WriteFileAtomically(file, std::span<const uint8_t>(data, text.size()), writeError)) {
        error = "cannot save " + file.string() + ": " + writeError;
        return false;
    }
    status = LoadStatus::Loaded;
    error.clear();
    return true;
}

int PreferencesStore::AddListener(std::function<void(const Preferences&)> listener) {
    const int id = nextListener++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void PreferencesStore::RemoveListener(int id) {
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace sortie
