#include "services/PreferencesStore.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "services/AtomicFile.h"

namespace sortie {

using nlohmann::json;

PreferencesStore::PreferencesStore(std::filesystem::path file) : file(std::move(file)) {}

namespace {

// Compact output stays under this much before the file is pretty-printed: indentation grows a
// file by at most a few dozen bytes a value, so the pretty text stays within bounds too.
constexpr size_t kPrettyUpTo = 32 * 1024;

std::string Dump(const json& doc, int indent) {
    return doc.dump(indent, ' ', false, json::error_handler_t::replace);
}

// A key of `doc` that the game does not write, and the bytes it takes.
struct UnknownKey {
    json* Parent;
    std::string Key;
    size_t Bytes;
};

// Every key of `doc` that `known` (the game's own keys) lacks, at any depth the two share.
void FindUnknown(json& doc, const json& known, std::vector<UnknownKey>& found) {
    if (!doc.is_object() || !known.is_object())
        return;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto mine = known.find(it.key());
        if (mine == known.end())
            found.push_back({&doc, it.key(), it.key().size() + 4 + Dump(it.value(), -1).size()});
        else
            FindUnknown(it.value(), *mine, found);
    }
}

}  // namespace

PreferencesStore::Parsed PreferencesStore::Parse(std::span<const uint8_t> bytes) {
    Parsed parsed;
    bool trimmed = false;
    // Deep values are dropped as they are read, so neither memory nor a later write grows with them.
    const json::parser_callback_t bounded = [&trimmed](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            trimmed = true;
            return false;
        }
        return true;
    };
    json doc = json::parse(bytes.begin(), bytes.end(), bounded, false);
    if (doc.is_discarded() || !doc.is_object()) {
        parsed.Error = "damaged (not a JSON object)";
        return parsed;
    }
    parsed.Status = LoadStatus::Loaded;
    parsed.Prefs = Preferences::FromJson(doc);
    parsed.Document = std::move(doc);
    parsed.Trimmed = trimmed;
    return parsed;
}

std::optional<std::string> PreferencesStore::Render(json& document, const Preferences& prefs) {
    prefs.WriteJson(document);
    std::string compact = Dump(document, -1);
    if (compact.size() + 1 > kMaxFileBytes) {
        json known = json::object();
        prefs.WriteJson(known);
        std::vector<UnknownKey> unknown;
        FindUnknown(document, known, unknown);
        std::stable_sort(unknown.begin(), unknown.end(),
                         [](const UnknownKey& a, const UnknownKey& b) { return a.Bytes > b.Bytes; });
        size_t estimate = compact.size();
        for (const UnknownKey& key : unknown) {
            if (estimate + 1 <= kMaxFileBytes)
                break;
            key.Parent->erase(key.Key);
            estimate -= std::min(estimate, key.Bytes);
        }
        compact = Dump(document, -1);
        // The estimate counts each key's separators; should it fall short, the rest go too.
        for (const UnknownKey& key : unknown) {
            if (compact.size() + 1 <= kMaxFileBytes)
                break;
            if (key.Parent->erase(key.Key) > 0)
                compact = Dump(document, -1);
        }
        if (compact.size() + 1 > kMaxFileBytes)
            return std::nullopt;
    }
    if (compact.size() <= kPrettyUpTo) {
        std::string pretty = Dump(document, 2) + "\n";
        if (pretty.size() <= kMaxFileBytes)
            return pretty;
    }
    return compact + "\n";
}

PreferencesStore::LoadStatus PreferencesStore::Load() {
    prefs = Preferences();
    document = json::object();
    error.clear();
    // What a save cut short left beside the file goes first: one game writes here at a time.
    RemoveLeftoverTemporaries(file);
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
    Parsed parsed = Parse(bytes);
    if (parsed.Status == LoadStatus::Damaged) {
        error = file.string() + " is " + parsed.Error + "; using the default preferences";
        status = LoadStatus::Damaged;
        return status;
    }
    prefs = std::move(parsed.Prefs);
    document = std::move(parsed.Document);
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
    const std::optional<std::string> text = Render(document, prefs);
    if (!text) {
        error = "cannot save " + file.string() + ": the preferences do not fit in " +
                std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::string writeError;
    const auto* data = reinterpret_cast<const uint8_t*>(text->data());
    if (!WriteFileAtomically(file, std::span<const uint8_t>(data, text->size()), writeError)) {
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
