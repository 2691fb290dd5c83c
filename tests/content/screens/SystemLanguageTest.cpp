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
    const std::pair<std::string, std::string> cases[] = {
        {"de_DE.UTF-8", "de"},  {"fr_FR", "fr"},    {"en_GB.utf8", "en"},
        {"DE", "de"},           {"pt-BR", "pt_BR"}, {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT", "pt_BR"},     {"pt", "pt_BR"},    {"es_MX.UTF-8", "es"},
        {"ru_RU.KOI8-R", "ru"}, {"C", "en"},        {"C.UTF-8", "en"},
        {"POSIX", "en"},        {"", "en"},         {"x", "en"},
        {"../../etc", "en"},    {"deutsch", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// With no preference the system's locale picks one of the shipped tables, English for the rest.
TEST(SystemLanguageTest, TheSystemsLocalePicksAShippedTable) {
    const std::filesystem::path strings = std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings";
    const std::pair<std::string, std::string> cases[] = {
        {"fr_CA.UTF-8", "fr"},    {"es_ES.UTF-8", "es"}, {"it_CH", "it"},       {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT.UTF-8", "pt_BR"}, {"pl_PL.UTF-8", "pl"}, {"ru_UA.UTF-8", "ru"}, {"de_AT.UTF-8", "de"},
        {"en_US.UTF-8", "en"},    {"ja_JP.UTF-8", "en"}, {"nl_NL", "en"},       {"C", "en"}};
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(ChooseLanguage("", LanguageOfLocale(locale), strings), language) << locale;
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

// Every shipped table has the English table's keys, no other, in its order, with its comments and
// blank lines in the same places and as many line breaks ("\n") in each text: the screens are laid
// out for those lines.
TEST(SystemLanguageTest, EveryTableHasExactlyTheEnglishKeys) {
    struct Line {
        std::string Key;  // empty for a comment or a blank line
        bool Comment = false;
        size_t Breaks = 0;
    };
    const auto lines = [](const std::filesystem::path& file) {
        std::vector<Line> out;
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);) {
            Line line;
            line.Comment = !text.empty() && text[0] == '#';
            const size_t eq = text.find('=');
            if (!line.Comment && eq != std::string::npos) {
                line.Key = text.substr(0, eq);
                for (size_t at = text.find("\\n", eq); at != std::string::npos; at = text.find("\\n", at + 2))
                    ++line.Breaks;
            }
            out.push_back(line);
        }
        return out;
    };
    const std::filesystem::path strings = std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings";
    const std::vector<Line> english = lines(strings / "en.txt");
    ASSERT_GT(english.size(), 300u);
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(strings))
        if (entry.path().extension() == ".txt")
            tables.push_back(entry.path().filename().string());
    std::sort(tables.begin(), tables.end());
    const std::vector<std::string> shipped{"de.txt", "en.txt", "es.txt",    "fr.txt",
                                           "it.txt", "pl.txt", "pt_BR.txt", "ru.txt"};
    EXPECT_EQ(tables, shipped);
    for (const std::string& table : tables) {
        const std::vector<Line> other = lines(strings / table);
        EXPECT_EQ(other.size(), english.size()) << table;
        for (size_t i = 0; i < std::min(other.size(), english.size()); ++i) {
            const std::string where = table + " line " + std::to_string(i + 1);
            EXPECT_EQ(other[i].Key, english[i].Key) << where;
            EXPECT_EQ(other[i].Comment, english[i].Comment) << where;
            EXPECT_EQ(other[i].Breaks, english[i].Breaks) << where;
        }
    }
}

}  // namespace
}  // namespace sortie
