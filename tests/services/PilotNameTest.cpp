/*
 * Checks the cleaning of pilot names against a table of raw and expected strings, then the name
 * derived from the system account. Both tests go through PilotName::Clean, so the second test's
 * expectation follows the same cleaning rules that the first one pins down.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "services/PilotName.h"

namespace sortie {
namespace {

TEST(PilotNameTest, CleaningKeepsWhatCanBeShownAndCutsToTheLimit) {
    // Dropped bytes leave no gap: in the overlong row both bad bytes vanish and the spaces on
    // either side merge into one. They don't count towards the limit either, so "late" survives
    // behind kMaxLength zero bytes.
    const struct {
        std::string Raw;
        std::string Clean;
    } cases[] = {
        {"Jörg", "Jörg"},
        {"  Ace   of\tSpades  ", "Ace of Spades"},
        {"bell\aand\nline", "bellandline"},
        {"broken\xff\xfe utf8 \xc3", "broken utf8"},
        {"overlong \xc0\xaf slash", "overlong slash"},
        {"surrogate \xed\xa0\x80 half", "surrogate half"},
        {"\xc2\x85\xe2\x80\xa8", ""},
        {"", ""},
        {std::string(40, 'x'), std::string(PilotName::kMaxLength, 'x')},
        {std::string(PilotName::kMaxLength, 0) + "late", "late"},
        // Twenty letters kept, each of them two bytes.
        {"äääääääääääääääääääääää", "ääääääääääääääääääää"},
        // No space is kept at the limit with nothing after it.
        {std::string(PilotName::kMaxLength - 1, 'a') + " b", std::string(PilotName::kMaxLength - 1, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PilotName::Clean(c.Raw), c.Clean) << c.Raw;
        EXPECT_LE(PilotName::Length(PilotName::Clean(c.Raw)), PilotName::kMaxLength);
    }
}

TEST(PilotNameTest, TheSystemUserNameIsTheDefault) {
    const passwd* account = getpwuid(geteuid());
    // Copied into a string at once, because getpwuid returns static storage that a later lookup
    // may overwrite.
    const std::string expected =
        account != nullptr && account->pw_name != nullptr && !PilotName::Clean(account->pw_name).empty()
            ? PilotName::Clean(account->pw_name)
            : std::string();
    const std::string name = PilotName::OfSystemUser();
    // A name is required even when the account yields nothing usable; its exact value is then left
    // open.
    EXPECT_FALSE(name.empty());
    if (!expected.empty())
        EXPECT_EQ(name, expected);
}

}  // namespace
}  // namespace sortie
