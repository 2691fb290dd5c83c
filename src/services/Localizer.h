#pragma once
// Looks up the game's texts by key in the string table of the current language.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sortie {

// Tables are text files "<lang>.txt": one "Key=Text" per line; blank lines and lines starting
// with '#' are skipped. A key the current language lacks falls back to English; a key neither
// has comes back as itself and is logged once. A table is read only from a regular file of at
// most kMaxTableBytes, and a line longer than kMaxLineBytes is skipped (and logged): no text of
// the game is near either, and a text that long could not be drawn.
class Localizer {
public:
    using LogSink = std::function<void(const std::string& line)>;

    static constexpr size_t kMaxTableBytes = 1024 * 1024;
    static constexpr size_t kMaxLineBytes = 1024;

    // The process-wide table the interface reads through GetString.
    static Localizer& Shared();
    static std::string GetString(std::string_view key) { return Shared().Get(key); }

    // Reads "<folder>/en.txt" and, unless the language is English, "<folder>/<language>.txt".
    // A missing or unreadable file (a folder, a FIFO, too large) leaves that table empty and is
    // logged; returns false then.
    bool Load(const std::filesystem::path& folder, const std::string& language = "en");
    // Parses one table from text; used by Load and by tests.
    void SetTable(const std::string& language, std::string_view text);
    void SetLanguage(const std::string& language) {
        current = language;
        Changed();
    }
    const std::string& Language() const { return current; }
    void SetLog(LogSink sink) { log = std::move(sink); }
    void Clear();

    std::string Get(std::string_view key);
    // Whether the current language or English has a text for the key.
    bool Has(std::string_view key) const;

    // A table's text as the screen shows it: the two characters "\n" break the line.
    static std::string Lines(std::string_view text);
    // The key `shown` (a text of the current language, maybe with its lines broken) came from,
    // so it can be read again in another language: the key of the latest Get when that is the
    // text, else the one key whose text it is; empty when none is, or several are.
    std::string KeyOf(std::string_view shown) const;

private:
    void Changed() { byText.clear(); }

    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables;
    std::set<std::string, std::less<>> loggedMissing;
    std::string current = "en";
    LogSink log;
    // The latest Get, and the keys of the texts in both forms (an empty key: several share it).
    std::string lastKey;
    std::string lastText;
    mutable std::map<std::string, std::string, std::less<>> byText;
};

}  // namespace sortie
