#pragma once
// The name a pilot shows on the leaderboards: cleaned of what cannot be shown and kept short.

#include <cstddef>
#include <string>
#include <string_view>

namespace sortie {

class PilotName {
public:
    // Characters (code points), enough for a name and short enough for a leaderboard row.
    static constexpr size_t kMaxLength = 20;
    static constexpr const char* kFallback = "Pilot";

    // `raw` as a name: invalid UTF-8 and control characters dropped, runs of spaces made one,
    // trimmed and cut to kMaxLength characters. Empty when nothing is left.
    static std::string Clean(std::string_view raw);
    // The system's name of the user running the game (the account's, else $USER), cleaned;
    // kFallback when there is none.
    static std::string OfSystemUser();
    // Code points in valid UTF-8.
    static size_t Length(std::string_view utf8);
};

}  // namespace sortie
