/*
 * Asks fontconfig for the font file that best fits a pattern and accepts it only if it is scalable
 * and exists on disk. Every failure ends in an empty result rather than an exception from the file
 * check.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace sortie::sdl {

std::optional<std::filesystem::path> FindFontFile(const std::string& pattern) {
    if (!FcInit())
        return std::nullopt;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr)
        return std::nullopt;
    // Fontconfig expects both substitutions before matching; they add the configured aliases and
    // the default values.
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
        // Copies the name, because the string belongs to the match destroyed below.
        std::filesystem::path path(reinterpret_cast<const char*>(file));
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            found = path;
    }
    FcPatternDestroy(match);
    return found;
}

std::optional<std::filesystem::path> FindInterfaceFont() {
    // Fontconfig returns the nearest font, so this may already yield another family; the generic
    // request follows when no usable file came back.
    if (auto f = FindFontFile("DejaVu Sans:bold"))
        return f;
    return FindFontFile("sans-serif");
}

}  // namespace sortie::sdl
