/*
 * Tests how the game settles on a language and whether the German table is complete.
 * LanguageOfLocale turns a system locale name into a language code, and ChooseLanguage weighs the
 * preference and the system's language against the tables in a folder. The first two tests are
 * lists of cases with expected results; the last compares the keys of the shipped tables.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/run/SystemLanguage.h"

namespace sortie {
namespace {

TEST(SystemLanguageTest, TheLanguageOfALocaleNameOrEnglish) {
    // Region, encoding and capitals make no difference: "de_DE.UTF-8" and "DE" both give "de".
    // Names that do not start with a two-letter code, such as "C", "x" or "deutsch", give English.
    const std::pair<std::string, std::string> cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_FR", "fr"},   {"en_GB.utf8", "en"}, {"DE", "de"}, {"pt-BR", "pt"},
        {"C", "en"},           {"C.UTF-8", "en"}, {"POSIX", "en"},      {"", "en"},   {"x", "en"},
        {"../../etc", "en"},   {"deutsch", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// A preference wins when its table exists, then the system's language, then English.
TEST(SystemLanguageTest, ThePreferredLanguageNeedsItsTable) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("sortie-language-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // sub.txt is a directory, not a table. The case that prefers "sub" must therefore not be
    // satisfied by the mere existence of the name; with no table for "pt" either, it ends at "en".
    fs::create_directories(folder / "sub.txt");
    for (const char* table : {"en.txt", "de.txt", "fr.txt"}) std::ofstream(folder / table) << "Back=x\n";
    struct Case {
        std::string Preferred, System, Chosen;
    };
    const Case cases[] = {{"de", "fr", "de"},  {"", "fr", "fr"},      {"it", "fr", "fr"},
                          {"it", "pt", "en"},  {"", "", "en"},        {"../de", "fr", "fr"},
                          {"sub", "pt", "en"}, {"fr.txt", "de", "de"}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.Preferred, c.System, folder), c.Chosen) << c.Preferred << " " << c.System;
    fs::remove_all(folder);
}

// Both shipped tables carry the same keys.
TEST(SystemLanguageTest, TheGermanTableHasEveryEnglishKey) {
    const auto keys = [](const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // The key is the text before the first '=', so "Back=x" gives "Back". Lines starting
            // with '#' and lines without '=' hold no key.
            if (!line.empty() && line[0] != '#' && line.find('=') != std::string::npos)
                out.push_back(line.substr(0, line.find('=')));
        }
        return out;
    };
    const std::filesystem::path strings = std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings";
    const std::vector<std::string> english = keys(strings / "en.txt");
    const std::vector<std::string> german = keys(strings / "de.txt");
    // A file that cannot be opened yields no keys, and the loop below would then pass without
    // comparing anything.
    ASSERT_FALSE(english.empty());
    for (const std::string& key : english)
        EXPECT_NE(std::find(german.begin(), german.end(), key), german.end()) << key << " is not in de.txt";
}

}  // namespace
}  // namespace sortie
