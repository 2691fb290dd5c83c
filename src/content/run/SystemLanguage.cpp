/*
 * Turns the environment's locale into a table name and picks the first candidate whose table file
 * exists. The system name is only a candidate: ChooseLanguage still checks it against the folder.
 */
#include "content/run/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "services/Preferences.h"

namespace sortie {

// Reads letters up to the first other character, so "pt_PT.UTF-8" stops at "pt" and becomes
// "pt_BR", while "C.UTF-8" leaves one letter and gives "en".
std::string LanguageOfLocale(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix")
        return "en";
    // The game's Portuguese is Brazil's, and it is the nearest for every other Portuguese.
    if (lang == "pt")
        return "pt_BR";
    return lang;
}

std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C gives "en" even when LANG is de_DE.
        if (value != nullptr && *value != '\0')
            return LanguageOfLocale(value);
    }
    return "en";
}

std::string ChooseLanguage(const std::string& preferred, const std::string& system,
                           const std::filesystem::path& strings) {
    for (const std::string& lang : {preferred, system}) {
        std::error_code ec;
        // The name is checked before it becomes part of a path; with `ec`, a failed lookup counts
        // as no table instead of throwing.
        if (!lang.empty() && Preferences::IsLanguageName(lang) &&
            std::filesystem::is_regular_file(strings / (lang + ".txt"), ec))
            return lang;
    }
    return "en";
}

}  // namespace sortie
