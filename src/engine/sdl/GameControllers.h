#pragma once
// The game controllers SDL has opened, keyed by their joystick instance id, and their rumble.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::sdl {

// Opens a controller when SDL reports it, closes it when it goes; the instance id serves as the
// engine's pad id (unique for the run, never reused).
class GameControllers {
public:
    struct Added {
        int PadId;
        std::string Name;
    };

    static constexpr const char* kMappingFile = "gamecontrollerdb.txt";
    // SDL's own database is well under a megabyte and a few thousand pads.
    static constexpr size_t kMaxMappingFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxMappings = 4096;
    static constexpr size_t kMaxMappingLineBytes = 1024;

    // Adds the controller mappings of a file in SDL's database format on top of the built-in ones;
    // a later line for the same pad wins. The number of pads it maps that had no mapping (0 for a
    // missing file or one without a usable line); -1 with `error` set when the file cannot be read
    // (not a regular file, or larger than kMaxMappingFileBytes). Needs the controller subsystem;
    // pads already plugged in are announced again with their new mapping.
    static int LoadMappings(const std::filesystem::path& file, std::string& error);

    // The lines of a mapping file SDL takes on `platform` (those that say "platform:<it>,"), one
    // per pad and hint (its last line, where the pad first appears), at most kMaxMappings and
    // none longer than kMaxMappingLineBytes. One pass over the text: SDL's own loader looks up
    // every line among all the mappings it holds, so a long file costs it the square of its length.
    static std::vector<std::string> MappingLines(std::string_view text, std::string_view platform);

    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // For SDL_CONTROLLERDEVICEADDED (a device index). Empty when the device cannot be opened or is
    // open already (SDL reports pads present at start-up both ways).
    std::optional<Added> OnDeviceAdded(int deviceIndex);
    // For SDL_CONTROLLERDEVICEREMOVED (an instance id). The pad id, if it was ours.
    std::optional<int> OnDeviceRemoved(SDL_JoystickID instance);

    bool IsOpen(SDL_JoystickID instance) const { return pads.count(instance) != 0; }
    size_t Count() const { return pads.size(); }

    // Rumbles every open controller that can; strengths 0..1. False when none could.
    bool Rumble(float lowStrength, float highStrength, int milliseconds);

    void CloseAll();

private:
    std::map<SDL_JoystickID, SDL_GameController*> pads;
};

}  // namespace sortie::sdl
