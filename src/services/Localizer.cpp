/*
 * Parses "Key=Text" tables and answers lookups, trying the current language before English. Load
 * reads the files and hands their text to SetTable, which fills `tables`; Get and Has search them,
 * and Get also remembers its latest hit. KeyOf goes the other way, from a shown text to its key,
 * through that hit or the reverse index `byText`. Whatever changes the tables or the language must
 * call Changed, or the index answers from old texts.
 */
#include "services/Localizer.h"

#include <vector>

#include "engine/app/RegularFile.h"

namespace sortie {

namespace {

constexpr const char* kFallback = "en";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

Localizer& Localizer::Shared() {
    static Localizer shared;
    return shared;
}

void Localizer::Clear() {
    tables.clear();
    loggedMissing.clear();
    current = kFallback;
    lastKey.clear();
    lastText.clear();
    Changed();
}

void Localizer::SetTable(const std::string& language, std::string_view text) {
    Changed();
    auto& table = tables[language];
    table.clear();
    size_t start = 0;
    int number = 0;
    // A text ending in a newline gets one more pass with an empty line; after the last line
    // `start` is size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        if (end - start > kMaxLineBytes) {
            if (log)
                log("String table " + language + " line " + std::to_string(number) +
                    " skipped: longer than " + std::to_string(kMaxLineBytes) + " bytes");
            start = end + 1;
            continue;
        }
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        // The first '=' splits the line, so "Hint=a=b" has the text "a=b". "Key=" stores an empty
        // text, and a repeated key keeps its last one.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        table[std::string(Trim(line.substr(0, eq)))] = std::string(Trim(line.substr(eq + 1)));
    }
}

bool Localizer::Load(const std::filesystem::path& folder, const std::string& language) {
    // Set before the files are read, so the language switches even when its file fails; Get then
    // finds in English what that language lacks.
    current = language;
    Changed();
    bool ok = true;
    std::vector<std::string> languages{kFallback};
    if (language != kFallback)
        languages.push_back(language);
    for (const std::string& lang : languages) {
        const std::filesystem::path file = folder / (lang + ".txt");
        std::string text;
        const engine::RegularFileRead read = engine::ReadRegularFile(file, kMaxTableBytes, text);
        if (!read.Ok()) {
            if (log)
                log(read.Outcome == engine::FileReadOutcome::Missing
                        ? "No string table " + file.string()
                        : "String table " + file.string() + " not used: " + read.Reason);
            ok = false;
            continue;
        }
        SetTable(lang, text);
    }
    return ok;
}

std::string Localizer::Get(std::string_view key) {
    for (const std::string& lang : {current, std::string(kFallback)}) {
        const auto table = tables.find(lang);
        if (table == tables.end())
            continue;
        const auto found = table->second.find(key);
        if (found != table->second.end()) {
            lastKey = found->first;
            lastText = found->second;
            return found->second;
        }
    }
    // The insert succeeds once per key, so a text asked for on every frame logs one line until
    // Clear. The key is marked even while no log is set.
    if (loggedMissing.insert(std::string(key)).second && log)
        log("No text for key " + std::string(key));
    return std::string(key);
}

}  // namespace sortie

namespace sortie {

std::string Localizer::Lines(std::string_view text) {
    std::string lines(text);
    for (size_t at = lines.find("\\n"); at != std::string::npos; at = lines.find("\\n", at + 1))
        lines.replace(at, 2, "\n");
    return lines;
}

std::string Localizer::KeyOf(std::string_view shown) const {
    if (shown.empty())
        return {};
    // Tried first because several keys may share a text, and the latest Get tells which was meant.
    // SetLanguage leaves this pair alone, so a text read before the switch can still be traced.
    if (!lastKey.empty() && (shown == lastText || shown == Lines(lastText)))
        return lastKey;
    if (byText.empty()) {
        // The current language's texts, English where it has none.
        std::map<std::string, std::string, std::less<>> keys;
        for (const std::string& lang : {std::string(kFallback), current}) {
            const auto table = tables.find(lang);
            if (table == tables.end())
                continue;
            for (const auto& [key, text] : table->second) keys[key] = text;
        }
        const auto note = [this](const std::string& text, const std::string& key) {
            // With "Back" under two keys, the second emplace meets the first entry and blanks its
            // key, so the lookup gives empty instead of a guess. A key whose two forms are equal
            // meets itself, which is no clash.
            const auto [at, fresh] = byText.emplace(text, key);
            if (!fresh && at->second != key)
                at->second.clear();
        };
        for (const auto& [key, text] : keys) {
            note(text, key);
            note(Lines(text), key);
        }
        // Never empty once built, so it is built once per change.
        byText.emplace(std::string(), std::string());
    }
    const auto found = byText.find(shown);
    return found != byText.end() ? found->second : std::string();
}

// Logs nothing and leaves the latest hit alone, unlike Get, so a caller can test a key first.
bool Localizer::Has(std::string_view key) const {
    for (const std::string& lang : {current, std::string(kFallback)}) {
        const auto table = tables.find(lang);
        if (table != tables.end() && table->second.find(key) != table->second.end())
            return true;
    }
    return false;
}

}  // namespace sortie
