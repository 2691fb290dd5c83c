/*
 * Checks slot names against SlotNameProblem, which answers an empty string for a name it accepts
 * and a message giving the reason for one it refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/SlotName.h"

namespace sortie {
namespace {

TEST(SlotNameTest, PlainNamesPass) {
    // The 64-character name sits right on the length limit; the 65-character one in the refusal
    // table is the first too long.
    for (const std::string& name : {std::string("state.vsk"), std::string("a"), std::string(64, 'x'),
                                    std::string("Slot 2 (backup)_v1-3+b"), std::string("a.b.c")}) {
        EXPECT_EQ(SlotNameProblem(name), "") << name;
    }
}

TEST(SlotNameTest, NamesThatCouldEscapeOrCollideAreRefused) {
    struct Case {
        std::string Name;
        const char* Reason;  // a word of the expected message
    };
    // The embedded NUL case passes its length, 8, because a plain literal would stop at "nul" and
    // test an ordinary name.
    const Case cases[] = {
        {"", "empty"},
        {std::string(65, 'x'), "longer"},
        {"../state.vsk", "separator"},
        {"a/b", "separator"},
        {"/etc/passwd", "separator"},
        {"a\\b", "separator"},
        {"..", "\"..\""},
        {"a..b", "\"..\""},
        {".hidden", "starts or ends"},
        {"trailing.", "starts or ends"},
        {" lead", "starts or ends"},
        {"trail ", "starts or ends"},
        {"state.vsk.meta", ".meta"},
        {"new\nline", "character"},
        {"tab\there", "character"},
        {std::string("nul\0byte", 8), "character"},
        {"caf\xc3\xa9", "character"},
        {"c:drive", "character"},
        {"star*", "character"},
        {"~home", "character"},
    };
    for (const Case& c : cases) {
        std::string problem = SlotNameProblem(c.Name);
        // A wrongly accepted name fails here too, since no reason is found in an empty string.
        EXPECT_NE(problem.find(c.Reason), std::string::npos) << "name: " << c.Name << ", got: " << problem;
    }
}

}  // namespace
}  // namespace sortie
