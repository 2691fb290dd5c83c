#pragma once
// The versions of the SDL libraries the game runs against, for --version and logs.

#include <string>

namespace sortie::sdl {
std::string LinkedLibraryVersions();
}
