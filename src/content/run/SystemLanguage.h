#pragma once
// The language of the player's system, for choosing the string table.

#include <filesystem>
#include <string>

namespace sortie {

// The language of LC_ALL, LC_MESSAGES or LANG as a string table's name: its two-letter code
// ("de_DE.UTF-8" gives "de"), "pt_BR" for every Portuguese; "en" when none is set or it names the
// C locale.
std::string SystemLanguage();
// The same rule for one locale name.
std::string LanguageOfLocale(const std::string& locale);
// The language to show: the preferred one when it has a table "<language>.txt" in `strings`,
// else the system's when it has one, else English.
std::string ChooseLanguage(const std::string& preferred, const std::string& system,
                           const std::filesystem::path& strings);

}  // namespace sortie
