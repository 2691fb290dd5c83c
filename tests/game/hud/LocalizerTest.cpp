/*
 * Feeds key=text tables to the localizer, from strings and from files, and checks what comes back
 * for a key, for a shown text and for input it cannot use. A lookup falls from the current
 * language to English and then to the key itself, so a caller gets some text in each case. Lookups
 * also leave a trace that the reverse search from text to key relies on, so the order of calls
 * matters there. Problems are reported through a log callback, which the tests set before loading
 * anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/Localizer.h"
#include "support/HostileFiles.h"

namespace sortie {
namespace {

TEST(LocalizerTest, LooksUpTheLanguageThenEnglishThenTheKeyItselfLoggedOnce) {
    Localizer texts;
    std::vector<std::string> logged;
    texts.SetLog([&](const std::string& line) { logged.push_back(line); });
    // Spaces around the equals sign are trimmed, as "Nice = Nice!" shows. The comment, the blank
    // line, the line without an equals sign and the one without a key add no entry.
    texts.SetTable("en", "# comment\nNice = Nice!\n\nLevel=Level\nbroken line\n=no key\nEmpty=\n");
    // The carriage return must go too, or the text would come back as "Stufe" with a stray
    // character behind it.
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
    // "Missing" is looked up twice and logged once. The log was set before the tables, so the
    // count also shows that the malformed lines pass silently.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Missing"), std::string::npos);
}

// A shown text names the key it came from: the latest lookup's, else the only key with that
// text; words two keys share name neither. Texts with "\n" match with their lines broken.
TEST(LocalizerTest, AShownTextNamesTheKeyItCameFrom) {
    Localizer texts;
    // The doubled backslash puts a backslash and an n into the table, as a file would hold them,
    // not a real line break.
    texts.SetTable("en", "Back=Back\nPadBack=Back\nTwoLines=One\\nTwo\nOnly=Only in English\nPlay=Play\n");
    texts.SetTable("de", "Back=Zurück\nPadBack=Zurück\nPlay=Spielen\n");
    texts.SetLanguage("de");
    const struct {
        const char* Shown;
        const char* Key;
    } cases[] = {
        {"Spielen", "Play"},      {"Only in English", "Only"},
        {"One\nTwo", "TwoLines"}, {"One\\nTwo", "TwoLines"},
        {"Zurück", ""},           {"Play", ""},  // English, while the language is German
        {"Score 120", ""},        {"", ""},
    };
    // No lookup has happened yet, so "Zurück" could be Back or PadBack and gets no key.
    for (const auto& c : cases) EXPECT_EQ(texts.KeyOf(c.Shown), c.Key) << c.Shown;
    // This lookup is what settles the tie checked next; without it the answer would still be
    // empty.
    EXPECT_EQ(texts.Get("PadBack"), "Zurück");
    EXPECT_EQ(texts.KeyOf("Zurück"), "PadBack") << "just looked up";
    EXPECT_EQ(texts.KeyOf(Localizer::Lines("One\\nTwo")), "TwoLines");
    texts.SetLanguage("en");
    EXPECT_EQ(texts.KeyOf("Play"), "Play");
}

TEST(LocalizerTest, LoadsTheShippedEnglishTableAndReportsAMissingOne) {
    Localizer texts;
    ASSERT_TRUE(texts.Load(SORTIE_SOURCE_ASSETS "/strings"));
    for (const char* key :
         {"Nice", "Great", "Sweet", "Perfect", "Level", "Complete", "Demo", "HitAndRun", "EliminateAll",
          "KillTheBoss", "DestroyBases", "EscortTheJeep", "GoodJob", "NiceFlying", "Amazing", "Bullseye"}) {
        EXPECT_TRUE(texts.Has(key)) << key;
    }
    // The process id keeps test runs that share the temporary folder apart.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("sortie-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    Localizer none;
    EXPECT_FALSE(none.Load(empty, "fr"));
    EXPECT_FALSE(none.Has("Nice"));
    EXPECT_EQ(none.Get("Nice"), "Nice");
    std::filesystem::remove_all(empty);
}

TEST(LocalizerTest, AnOverlongLineIsSkippedAndTheRestOfTheTableKept) {
    Localizer texts;
    std::vector<std::string> logged;
    texts.SetLog([&](const std::string& line) { logged.push_back(line); });
    // "Long=" takes 5 bytes, so this line is exactly kMaxLineBytes long and must still be
    // accepted: the limit is inclusive.
    const std::string longest = "Long=" + std::string(Localizer::kMaxLineBytes - 5, 'x');
    texts.SetTable(
        "en", "Nice=Nice!\nHuge=" + std::string(5 * 1024 * 1024, 'x') + "\n" + longest + "\nLevel=Level");
    EXPECT_EQ(texts.Get("Nice"), "Nice!");
    EXPECT_EQ(texts.Get("Level"), "Level");
    EXPECT_EQ(texts.Get("Long").size(), Localizer::kMaxLineBytes - 5);
    EXPECT_FALSE(texts.Has("Huge"));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("line 2 skipped"), std::string::npos) << logged[0];
}

// Whatever stands where a table should be, loading ends at once with the table left out.
TEST(LocalizerTest, HostileTableFilesAreLeftOutWithoutBeingRead) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sortie-strings-hostile-" + std::to_string(::getpid()));
    for (const sortie::testing::Hostile& hostile : sortie::testing::HostileFiles()) {
        // The folder is rebuilt for each kind of file, so nothing left by the one before can
        // affect the result.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "en.txt") << "Nice=Nice!\n";
        hostile.Make(folder / "de.txt", Localizer::kMaxTableBytes + 1);
        Localizer texts;
        std::vector<std::string> logged;
        texts.SetLog([&](const std::string& line) { logged.push_back(line); });
        // The result is false although English did load: it reports on the requested language, and
        // the English texts stay usable.
        EXPECT_FALSE(texts.Load(folder, "de")) << hostile.Name;
        EXPECT_EQ(texts.Get("Nice"), "Nice!") << hostile.Name;
        ASSERT_EQ(logged.size(), 1u) << hostile.Name;
        EXPECT_NE(logged[0].find("de.txt not used"), std::string::npos) << logged[0];
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sortie
