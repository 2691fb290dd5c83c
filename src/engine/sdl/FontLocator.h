#pragma once
// Finds a font file on this machine through fontconfig, which is released again after each
// search: the program keeps none of its caches.

#include <filesystem>
#include <optional>
#include <string>

namespace sortie::sdl {

// The file fontconfig picks for `pattern` (e.g. "DejaVu Sans:bold"), if it exists and is a
// scalable font SDL_ttf can open. Empty when fontconfig has no answer.
std::optional<std::filesystem::path> FindFontFile(const std::string& pattern);

// The interface font: bold DejaVu Sans, else any sans-serif.
std::optional<std::filesystem::path> FindInterfaceFont();

}  // namespace sortie::sdl
