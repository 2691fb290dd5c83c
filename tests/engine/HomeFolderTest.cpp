/*
 * Checks that HOME is filled in from the password database when it is missing or empty, and left
 * alone when set. The test changes the real environment of the process, so a guard object restores
 * it.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/HomeFolder.h"

namespace sortie::engine {
namespace {

// HOME put back as it was, whatever the test did to it.
class HomeVariable {
public:
    HomeVariable() {
        // Copied, because a later setenv may invalidate the pointer. An empty HOME is saved as an
        // empty string, distinct from no value.
        if (const char* home = std::getenv("HOME"))
            saved = home;
    }
    ~HomeVariable() {
        if (saved)
            ::setenv("HOME", saved->c_str(), 1);
        else
            ::unsetenv("HOME");
    }

private:
    std::optional<std::string> saved;
};

TEST(HomeFolderTest, AMissingOrEmptyHomeComesFromThePasswordDatabase) {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0')
        GTEST_SKIP() << "this user has no entry in the password database";
    // Copied, since a later getpwuid may overwrite the entry.
    const std::string fromDatabase = entry->pw_dir;
    HomeVariable keep;
    for (const bool empty : {false, true}) {
        if (empty)
            ::setenv("HOME", "", 1);
        else
            ::unsetenv("HOME");
        ASSERT_TRUE(EnsureHomeVariable());
        ASSERT_NE(std::getenv("HOME"), nullptr);
        EXPECT_EQ(std::string(std::getenv("HOME")), fromDatabase);
    }
    // A HOME that is set is the user's choice and stays.
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_TRUE(EnsureHomeVariable());
    EXPECT_EQ(std::string(std::getenv("HOME")), "/somewhere/else");
}

}  // namespace
}  // namespace sortie::engine
