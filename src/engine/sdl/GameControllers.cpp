/*
 * Opens controllers as SDL reports them and keeps each handle in `pads` under its joystick
 * instance id, which both event handlers hand back as the pad id. Rumble and CloseAll walk that
 * same map. The map owns the handles, so a handle is closed just before its entry goes, and SDL
 * must still be up when the destructor runs.
 */
#include "engine/sdl/GameControllers.h"

#include <algorithm>
#include <system_error>

namespace sortie::sdl {

namespace {
Uint16 Strength(float s) {
    // The added half rounds to nearest: 0.5 gives 32767.5 + 0.5 = 32768, and 1.0 gives 65535.
    return Uint16(std::clamp(s, 0.0f, 1.0f) * 65535.0f + 0.5f);
}
}  // namespace

int GameControllers::LoadMappings(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return -1;
    }
    return added;
}

GameControllers::~GameControllers() {
    CloseAll();
}

std::optional<GameControllers::Added> GameControllers::OnDeviceAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return std::nullopt;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL returns -1 for a device index that is no longer valid.
    if (instance < 0 || IsOpen(instance))
        return std::nullopt;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr)
        return std::nullopt;
    instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    pads[instance] = pad;
    const char* name = SDL_GameControllerName(pad);
    return Added{int(instance), name != nullptr ? name : "Game controller"};
}

std::optional<int> GameControllers::OnDeviceRemoved(SDL_JoystickID instance) {
    auto it = pads.find(instance);
    if (it == pads.end())
        return std::nullopt;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    return int(instance);
}

bool GameControllers::Rumble(float lowStrength, float highStrength, int milliseconds) {
    bool any = false;
    // A negative duration becomes 0 instead of wrapping to a huge unsigned one.
    Uint32 ms = Uint32(std::max(0, milliseconds));
    for (auto& [id, pad] : pads) {
        if (SDL_GameControllerRumble(pad, Strength(lowStrength), Strength(highStrength), ms) == 0)
            any = true;
    }
    return any;
}

void GameControllers::CloseAll() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    // Emptied so that the destructor closes nothing twice after an explicit call.
    pads.clear();
}

}  // namespace sortie::sdl
