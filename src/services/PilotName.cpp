/*
 * Turns raw bytes into a short printable name. SequenceAt decodes one UTF-8 character at a time
 * for both Clean and Length, so they count the same code points on valid text. OfSystemUser passes
 * the account name, then $USER, through Clean and settles for kFallback when both come out empty.
 */
#include "services/PilotName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sortie {

namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when it is not a valid one (overlong
// forms, surrogates and code points past U+10FFFF are not).
size_t SequenceAt(std::string_view s, size_t at, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = byte(at);
    size_t n = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        n = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + n > s.size())
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // The smallest code each length may carry, indexed by n. The bytes C0 80 decode to 0, below
    // 0x80, and are refused as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

bool Shown(uint32_t code) {
    // C0 and C1 controls, DEL, and the line and paragraph separators.
    return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && code != 0x2028 && code != 0x2029;
}

}  // namespace

std::string PilotName::Clean(std::string_view raw) {
    std::string out;
    size_t length = 0;
    bool space = false;
    for (size_t at = 0; at < raw.size() && length < kMaxLength;) {
        uint32_t code = 0;
        const size_t n = SequenceAt(raw, at, code);
        if (n == 0) {
            // Skips one byte only, so a valid character right after a broken one is still found.
            ++at;
            continue;
        }
        const std::string_view piece = raw.substr(at, n);
        at += n;
        if (code == ' ' || code == '\t' || code == 0xA0) {
            // A space is only noted here and written before the next shown character, which drops
            // spaces at both ends. 0xA0 must be caught before Shown, which lets it through.
            space = !out.empty();
            continue;
        }
        if (!Shown(code))
            continue;
        // With 19 characters kept, a space and a letter would make 21, so the name ends at 19;
        // with 18 both fit.
        if (space) {
            // No space at the end: one goes in only with room for a letter after it.
            if (length + 2 > kMaxLength)
                break;
            out += ' ';
            ++length;
        }
        space = false;
        out += piece;
        ++length;
    }
    return out;
}

std::string PilotName::OfSystemUser() {
    std::string name;
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit. The strings in `entry` point into this
    // buffer, so Clean must copy the name while it lives.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        name = Clean(found->pw_name);
    if (name.empty()) {
        if (const char* user = std::getenv("USER"))
            name = Clean(user);
    }
    return name.empty() ? std::string(kFallback) : name;
}

size_t PilotName::Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t at = 0; at < utf8.size();) {
        uint32_t code = 0;
        const size_t step = SequenceAt(utf8, at, code);
        // An invalid byte counts as one, which also keeps the loop moving.
        at += step == 0 ? 1 : step;
        ++n;
    }
    return n;
}

}  // namespace sortie
