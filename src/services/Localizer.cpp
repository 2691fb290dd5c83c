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
}

void Localizer::SetTable(const std::string& language, std::string_view text) {
    auto& table = tables[language];
    table.clear();
    size_t start = 0;
    int number = 0;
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
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            continue;
        table[std::string(Trim(line.substr(0, eq)))] = std::string(Trim(line.substr(eq + 1)));
    }
}

bool Localizer::Load(const std::filesystem::path& folder, const std::string& language) {
    current = language;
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
        if (found != table->second.end())
            return found->second;
    }
    if (loggedMissing.insert(std::string(key)).second && log)
        log("No text for key " + std::string(key));
    return std::string(key);
}

}  // namespace sortie

namespace sortie {

bool Localizer::Has(std::string_view key) const {
    for (const std::string& lang : {current, std::string(kFallback)}) {
        const auto table = tables.find(lang);
        if (table != tables.end() && table->second.find(key) != table->second.end())
            return true;
    }
    return false;
}

}  // namespace sortie
