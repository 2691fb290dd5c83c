#include <gtest/gtest.h>

#include <string>

#include "content/run/SystemLanguage.h"

namespace sortie {
namespace {

TEST(SystemLanguageTest, TheLanguageOfALocaleNameOrEnglish) {
    const std::pair<std::string, std::string> cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_FR", "fr"},   {"en_GB.utf8", "en"}, {"DE", "de"}, {"pt-BR", "pt"},
        {"C", "en"},           {"C.UTF-8", "en"}, {"POSIX", "en"},      {"", "en"},   {"x", "en"},
        {"../../etc", "en"},   {"deutsch", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

}  // namespace
}  // namespace sortie
