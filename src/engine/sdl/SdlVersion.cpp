/*
 * Reports the SDL, SDL_ttf and SDL_image versions in use as one line of text.
 */
#include "engine/sdl/SdlVersion.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace sortie::sdl {

namespace {
std::string Format(const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
}  // namespace

std::string LinkedLibraryVersions() {
    SDL_version sdl;
    // Asks the library loaded at run time; the SDL_VERSION macro would give the headers' version.
    SDL_GetVersion(&sdl);
    return "SDL " + Format(sdl) + ", SDL_ttf " + Format(*TTF_Linked_Version()) + ", SDL_image " +
           Format(*IMG_Linked_Version());
}

}  // namespace sortie::sdl
