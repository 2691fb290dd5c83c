#pragma once
// The game program's command-line options.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace sortie::engine {

// One key event of --keys: pressed or released as the step of that number (counted from 1)
// begins, through the same event queue as the player's keys.
struct ScriptedKey {
    int64_t Step = 1;
    engine::Key Key = engine::Key::Unknown;
    bool Down = true;
    bool operator==(const ScriptedKey&) const = default;
};

// The highest level --play starts a run from.
constexpr int32_t kMaxPlayLevel = 9999;

struct Options {
    bool Headless = false;
    bool Fullscreen = false;
    bool Windowed = false;
    bool Log = false;
    bool Mute = false;
    bool Help = false;
    bool Version = false;
    // "software" or "accelerated" (checked here); unset: the stored preference.
    std::optional<std::string> Renderer{};
    std::optional<int64_t> Frames{};
    std::optional<std::string> Screenshot{};
    std::optional<std::string> DataDir{};
    std::optional<int32_t> ClockSeed{};
    // The window's size in pixels at start (both set or neither), e.g. for screenshots at 4:3.
    std::optional<int32_t> WindowWidth{};
    std::optional<int32_t> WindowHeight{};
    // What to run instead of the game's normal start: at most one of these.
    bool Gallery = false;
    // With --gallery: the effect shown at the start, fired when the run begins.
    std::optional<int32_t> GalleryEffect{};
    std::optional<int32_t> ViewLevel{};
    std::optional<int32_t> FlyLevel{};
    std::optional<int32_t> PlayLevel{};
    // Names checked by the game, not here: the engine knows no campaigns or aircraft.
    std::optional<std::string> Campaign{};
    std::optional<std::string> Mode{};
    std::optional<std::string> Aircraft{};
    std::optional<std::string> Control{};
    // The texts' language for this run, over the stored choice (checked by the game).
    std::optional<std::string> Language{};
    // With --play: the automatic test pilot flies the run.
    bool Bot = false;
    // The engine's test scene instead of the game.
    bool TestScene = false;
    // Demo aircraft flying over a landscape, without the menus.
    bool Demo = false;
    // Interface controls to click in turn, comma separated (scripted runs).
    std::optional<std::string> Clicks{};
    // Key presses and releases at given steps (scripted runs), in step order.
    std::vector<ScriptedKey> Keys{};
    // Record the run into this file, or play one back from it.
    std::optional<std::string> Record{};
    std::optional<std::string> Replay{};
};

struct ParseResult {
    Options Opts;
    // Empty on success; otherwise names the offending flag or value.
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

// argv[0] is the program name. Accepts "--flag value" and "--flag=value".
ParseResult ParseCommandLine(int argc, const char* const* argv);
// One line per flag.
std::string Usage(std::string_view program);
// The line a misused command line gets on stderr: the problem, and where the options are told.
std::string MisuseMessage(std::string_view program, std::string_view error);

}  // namespace sortie::engine
