/*
 * Checks the localizer's text tables: the format they are read from, the order of the lookup and
 * the loading from a folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/Localizer.h"

namespace sortie {
namespace {

TEST(LocalizerTest, LooksUpTheLanguageThenEnglishThenTheKeyItselfLoggedOnce) {
    Localizer texts;
    std::vector<std::string> logged;
    texts.SetLog([&](const std::string& line) { logged.push_back(line); });
    // The valid entries must survive the comment, the blank line and the malformed lines between
    // them; spaces around the equals sign are dropped.
    texts.SetTable("en", "# comment\nNice = Nice!\n\nLevel=Level\nbroken line\n=no key\nEmpty=\n");
    // The carriage return must not end up in the text.
    texts.SetTable("de", "Level=Stufe\r\n");
    texts.SetLanguage("de");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Level", "Stufe"},      // the current language
        {"Nice", "Nice!"},       // English fallback
        {"Empty", ""},           // a key with an empty text is still known
        {"Missing", "Missing"},  // the key itself
        {"Missing", "Missing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts.Get(c.key), c.expected) << c.key;
    }
    // Missing was asked for twice but is logged once; Empty counts as found and is not logged.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Missing"), std::string::npos);
}

TEST(LocalizerTest, LoadsTheShippedEnglishTableAndReportsAMissingOne) {
    Localizer texts;
    ASSERT_TRUE(texts.Load(SORTIE_SOURCE_ASSETS "/strings"));
    // Asks Has and not Get, since Get returns the key for an unknown text and would hide a gap.
    for (const char* key :
         {"Nice", "Great", "Sweet", "Perfect", "Level", "Complete", "Demo", "HitAndRun", "EliminateAll",
          "KillTheBoss", "DestroyBases", "EscortTheJeep", "GoodJob", "NiceFlying", "Amazing", "Bullseye"}) {
        EXPECT_TRUE(texts.Has(key)) << key;
    }
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("sortie-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    Localizer none;
    EXPECT_FALSE(none.Load(empty, "fr"));
    EXPECT_FALSE(none.Has("Nice"));
    EXPECT_EQ(none.Get("Nice"), "Nice");
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace sortie
