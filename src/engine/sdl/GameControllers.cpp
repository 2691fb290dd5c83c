/*
 * Feeds controller mappings to SDL and keeps the map of opened pads. The static LoadMappings reads
 * a whole file, lets MappingLines cut it down to one line per pad and hint, and hands those lines
 * to SDL; it doesn't touch the pad map. Device events drive the rest: OnDeviceAdded opens a pad
 * and stores its handle under the instance id, OnDeviceRemoved closes and drops it, and Rumble
 * goes over whatever is open. The map owns its handles, so a handle is closed as its entry goes.
 */
#include "engine/sdl/GameControllers.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "engine/app/RegularFile.h"

namespace sortie::sdl {

namespace {
Uint16 Strength(float s) {
    return Uint16(std::clamp(s, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

// The value of a line's "platform:" field, up to its comma; none without one.
std::optional<std::string_view> PlatformOf(std::string_view line) {
    constexpr std::string_view field = "platform:";
    const size_t at = line.find(field);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t from = at + field.size();
    const size_t comma = line.find(',', from);
    if (comma == std::string_view::npos)
        return std::nullopt;
    return line.substr(from, comma - from);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What tells two lines for one pad apart: its GUID (the first field) and any hint it depends on.
std::string KeyOf(std::string_view line) {
    // The key of "03ab,Pad,a:b0,hint:H:=1,platform:Linux," is "03ab,hint:H:=1", so lines that
    // differ only in name or buttons collide, while a different hint keeps them apart.
    std::string key(line.substr(0, line.find(',')));
    const size_t hint = line.find(",hint:");
    if (hint != std::string_view::npos)
        key.append(line.substr(hint, line.find(',', hint + 1) - hint));
    return key;
}

}  // namespace

// slotOf gives each key's index in `lines`, so a repeated key overwrites its line in place and the
// order of first appearance stays.
std::vector<std::string> GameControllers::MappingLines(std::string_view text, std::string_view platform) {
    std::vector<std::string> lines;
    std::unordered_map<std::string, size_t> slotOf;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > kMaxMappingLineBytes)
            continue;
        const std::optional<std::string_view> linePlatform = PlatformOf(line);
        if (!linePlatform || !SameIgnoringCase(*linePlatform, platform))
            continue;
        // The index offered is the one a new line would take. When `lines` is full the fresh entry
        // is erased again: left in, it would point past the end, and a repeat of that key would
        // write there. Keys already held are still updated at the limit.
        const auto [slot, added] = slotOf.try_emplace(KeyOf(line), lines.size());
        if (!added)
            lines[slot->second] = std::string(line);
        else if (lines.size() < kMaxMappings)
            lines.emplace_back(line);
        else
            slotOf.erase(slot);
    }
    return lines;
}

int GameControllers::LoadMappings(const std::filesystem::path& file, std::string& error) {
    std::string text;
    const engine::RegularFileRead read = engine::ReadRegularFile(file, kMaxMappingFileBytes, text);
    // A missing file is normal and leaves `error` untouched; other read failures set it.
    if (read.Outcome == engine::FileReadOutcome::Missing)
        return 0;
    if (!read.Ok()) {
        error = "cannot read " + file.string() + ": " + read.Reason;
        return -1;
    }
    int added = 0;
    for (const std::string& line : MappingLines(text, SDL_GetPlatform())) {
        // SDL returns 1 for a new mapping, 0 for an updated one and -1 on failure, so updates take
        // effect without being counted.
        if (SDL_GameControllerAddMapping(line.c_str()) > 0)
            ++added;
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
    // Checked before opening because SDL counts opens of the same pad: a second open would need a
    // second close, and the map holds one handle per id.
    if (instance < 0 || IsOpen(instance))
        return std::nullopt;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr)
        return std::nullopt;
    // The id is read again from the opened pad, so the map's key belongs to the very handle stored
    // under it and matches the id a removal event carries.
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
    Uint32 ms = Uint32(std::max(0, milliseconds));
    for (auto& [id, pad] : pads) {
        // SDL returns 0 on success. A pad that fails doesn't stop the loop, so the others still
        // rumble.
        if (SDL_GameControllerRumble(pad, Strength(lowStrength), Strength(highStrength), ms) == 0)
            any = true;
    }
    return any;
}

// Clearing the map makes a second call harmless, as when the destructor runs after an explicit
// CloseAll.
void GameControllers::CloseAll() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
}

}  // namespace sortie::sdl
