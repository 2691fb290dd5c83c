#pragma once
// The language of the player's system, for choosing the string table.

#include <string>

namespace sortie {

// The two-letter language of LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "de"); "en" when
// none is set or it names the C locale.
std::string SystemLanguage();
// The same rule for one locale name.
std::string LanguageOfLocale(const std::string& locale);

}  // namespace sortie
