/*
 * Fills in HOME from the user's password entry; a value already there is left alone.
 */
#include "engine/app/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sortie::engine {

namespace {

std::optional<std::filesystem::path> FromPasswordDatabase() {
    // sysconf gives -1 when the system names no limit, and 16384 bytes are used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0')
        return std::nullopt;
    // The path copies the text, since pw_dir points into `buffer`, which goes when this returns.
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

bool EnsureHomeVariable() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return true;
    const std::optional<std::filesystem::path> home = FromPasswordDatabase();
    return home && ::setenv("HOME", home->c_str(), 1) == 0;
}

}  // namespace sortie::engine
