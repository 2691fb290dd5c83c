#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace sortie::sdl {

namespace {

// Fontconfig held for one search and released after it: nothing else in the program uses it,
// so its caches never outlive the search (and a leak checker finds nothing of it at exit).
class FontConfigSession {
public:
    FontConfigSession() : ready(FcInit() == FcTrue) {}
    ~FontConfigSession() {
        if (ready)
            FcFini();
    }
    FontConfigSession(const FontConfigSession&) = delete;
    FontConfigSession& operator=(const FontConfigSession&) = delete;
    bool Ready() const { return ready; }

private:
    bool ready;
};

std::optional<std::filesystem::path> Match(const std::string& pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr)
        return std::nullopt;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (match == nullptr)
        return std::nullopt;

    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    // Bitmap-only fonts cannot be scaled to the sizes the interface asks for.
    bool isScalable = FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) != FcResultMatch || scalable;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr && isScalable) {
        std::filesystem::path path(reinterpret_cast<const char*>(file));
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            found = path;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::optional<std::filesystem::path> FindFontFile(const std::string& pattern) {
    FontConfigSession session;
    if (!session.Ready())
        return std::nullopt;
    return Match(pattern);
}

std::optional<std::filesystem::path> FindInterfaceFont() {
    FontConfigSession session;
    if (!session.Ready())
        return std::nullopt;
    if (auto f = Match("DejaVu Sans:bold"))
        return f;
    return Match("sans-serif");
}

}  // namespace sortie::sdl
