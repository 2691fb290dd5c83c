/*
 * Turns the argument list into Options by way of one table, kFlags, which holds each flag's
 * spellings, help text and a function that checks and stores its value. ParseCommandLine passes
 * the arguments after the program name to ParseInto, which finds each flag, settles where its
 * value comes from and calls the table's function. Errors travel as text, empty meaning success,
 * and the first one ends the parse. Combinations of flags are judged after the whole list is read,
 * so the order of the flags does not matter to them. Usage walks the same table, so a new row
 * appears in the help by itself.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <vector>

namespace sortie::engine {

namespace {

// Applies a flag's value to the options; returns an error text, empty when fine.
using Apply = std::string (*)(Options&, std::string_view value);

// ValueName does two jobs: the help prints it, and ParseInto takes a value only for flags where it
// is not empty. Set is a plain function pointer, so the lambdas in the table cannot capture
// anything; for a flag without a value it gets an empty string.
struct Flag {
    std::string_view Name;
    std::string_view Alias;      // a short spelling, or empty
    std::string_view ValueName;  // empty when the flag takes no value
    std::string_view Help;
    Apply Set;
};

// The whole text must be the number: "12x", " 12" and "+12" fail, as does a number too large for
// T. With "12x" `out` has already become 12 when false is returned, so callers parse into a local
// and store it only after success.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// `most` is both the limit and the number shown in the message. On an error `out` keeps what it
// had.
std::string SetLevel(std::optional<int32_t>& out, std::string_view flag, std::string_view v,
                     int32_t most = std::numeric_limits<int32_t>::max()) {
    int32_t n = 0;
    if (!ParseInteger(v, n) || n <= 0 || n > most) {
        return std::string(flag) + " needs a level number from 1 to " + std::to_string(most) + ", got " +
               Quoted(v);
    }
    out = n;
    return {};
}

// Checks only that something was given; "--mode=" is one way to arrive here with nothing. Whether
// the name exists is not decided here.
std::string SetName(std::optional<std::string>& out, std::string_view flag, std::string_view v) {
    if (v.empty()) return std::string(flag) + " needs a name";
    out = std::string(v);
    return {};
}

// "STEP:KEY[:down|up]", comma separated; a bare key is pressed at STEP and let go a step later.
std::string SetKeys(Options& o, std::string_view v) {
    const std::string form =
        "--keys needs STEP:KEY[:down|up] entries, comma separated (e.g. 300:Down:down,450:Down:up,600:B)";
    if (v.empty())
        return form;
    // Collected apart from the options, so a bad entry late in the list leaves o.Keys as it was. A
    // second --keys replaces the first one's events and does not add to them.
    std::vector<ScriptedKey> keys;
    while (!v.empty()) {
        const size_t comma = v.find(',');
        const std::string_view entry = v.substr(0, comma);
        v = comma == std::string_view::npos ? std::string_view() : v.substr(comma + 1);
        // The second test catches a trailing comma: in "300:B," the entry is fine but nothing
        // follows, and the loop would otherwise end without complaint. A leading or doubled comma
        // gives an empty entry.
        if (entry.empty() || (comma != std::string_view::npos && v.empty()))
            return form + "; an entry is empty";
        const size_t first = entry.find(':');
        if (first == std::string_view::npos)
            return form + "; " + Quoted(entry) + " has no step";
        // In "300:Down:down" the colons are at 3 and 8, so the step is "300", the name is the 8 -
        // 3 - 1 = 4 characters "Down", and the action is "down". Any further colon stays in the
        // action, which is then refused.
        const size_t second = entry.find(':', first + 1);
        const std::string_view step = entry.substr(0, first);
        const std::string_view name = entry.substr(
            first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        const std::string_view action =
            second == std::string_view::npos ? std::string_view() : entry.substr(second + 1);
        int64_t n = 0;
        if (!ParseInteger(step, n) || n <= 0)
            return "--keys needs a step number from 1 in " + Quoted(entry) + ", got " + Quoted(step);
        // The name Unknown is refused as well, even if ParseKey accepts it.
        const std::optional<Key> key = ParseKey(name);
        if (!key || *key == Key::Unknown)
            return "--keys names no key " + Quoted(name) + " in " + Quoted(entry) +
                   " (keys are named as in A, Num1, Left, Space, Enter, Escape, LeftShift, F1)";
        // Tests for the colon and not for an empty action, so "300:Down:" is an error and not a
        // bare key. A bare "600:B" becomes a press at 600 and a release at 601. This is why the
        // events need sorting even when the entries are in order: "600:A,600:B" yields steps 600,
        // 601, 600, 601.
        if (second == std::string_view::npos) {
            keys.push_back({n, *key, true});
            keys.push_back({n + 1, *key, false});
        } else if (action == "down" || action == "up") {
            keys.push_back({n, *key, action == "down"});
        } else {
            return "--keys needs 'down' or 'up' after the key in " + Quoted(entry) + ", got " +
                   Quoted(action);
        }
    }
    // By step; the order given within a step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.Step < b.Step; });
    o.Keys = std::move(keys);
    return {};
}

// The order of the rows is the order of the help. Each lambda must return exactly std::string to
// convert to Apply, so even fixed texts and empty results are wrapped in one.
constexpr Flag kFlags[] = {
    {"--headless", "", "", "run without a visible window (offscreen rendering)",
     [](Options& o, std::string_view) { o.Headless = true; return std::string(); }},
    {"--frames", "", "N", "stop after N simulation steps (a positive whole number)",
     [](Options& o, std::string_view v) {
         int64_t n = 0;
         // Zero is refused too; a run without a limit is asked for by leaving the flag out.
         if (!ParseInteger(v, n) || n <= 0) {
             return "--frames needs a positive whole number, got " + Quoted(v);
         }
         o.Frames = n;
         return std::string();
     }},
    {"--screenshot", "", "FILE", "save a screenshot of the last frame to FILE on exit",
     [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("--screenshot needs a file name");
         o.Screenshot = std::string(v);
         return std::string();
     }},
    {"--data-dir", "", "DIR", "keep saves, settings and preferences in DIR",
     [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("--data-dir needs a folder");
         o.DataDir = std::string(v);
         return std::string();
     }},
    {"--clock-seed", "", "N", "seed unseeded random generators with N (a 32-bit integer)",
     [](Options& o, std::string_view v) {
         int32_t n = 0;
         // Zero and negative seeds are fine; only text that is no number or does not fit 32 bits
         // is refused.
         if (!ParseInteger(v, n)) return "--clock-seed needs a 32-bit whole number, got " + Quoted(v);
         o.ClockSeed = n;
         return std::string();
     }},
    {"--window-size", "", "WxH", "open the window at W x H pixels (from 320x180 to 16384x16384)",
     [](Options& o, std::string_view v) {
         // "1280x720" splits at index 4. The test for a missing x has to come first, because npos
         // + 1 is 0 and the height would be read from the start of the text. With a second x, as
         // in "640x480x2", the height part "480x2" is no whole number and is refused.
         const size_t x = v.find('x');
         int32_t w = 0;
         int32_t h = 0;
         if (x == std::string_view::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) ||
             w < 320 || h < 180 || w > 16384 || h > 16384) {
             return "--window-size needs WIDTHxHEIGHT from 320x180 to 16384x16384, got " + Quoted(v);
         }
         // Stored together once both have passed, so neither is ever set alone.
         o.WindowWidth = w;
         o.WindowHeight = h;
         return std::string();
     }},
    {"--log", "", "", "write log lines to stderr",
     [](Options& o, std::string_view) { o.Log = true; return std::string(); }},
    {"--mute", "", "", "start with all sound off",
     [](Options& o, std::string_view) { o.Mute = true; return std::string(); }},
    {"--fullscreen", "", "", "start in full screen",
     [](Options& o, std::string_view) { o.Fullscreen = true; return std::string(); }},
    {"--windowed", "", "", "start in a window",
     [](Options& o, std::string_view) { o.Windowed = true; return std::string(); }},
    {"--language", "", "CODE",
     "show the texts in this language for this run (en, de, fr, es, it, pt_BR, pl, ru)",
     [](Options& o, std::string_view v) { return SetName(o.Language, "--language", v); }},
    {"--renderer", "", "NAME", "draw with the 'accelerated' (GPU, the default) or the 'software' renderer",
     [](Options& o, std::string_view v) {
         if (v != "software" && v != "accelerated")
             return "--renderer needs 'software' or 'accelerated', got " + Quoted(v);
         o.Renderer = std::string(v);
         return std::string();
     }},
    {"--gallery", "", "", "show every effect, sound and music track (keys choose and fire)",
     [](Options& o, std::string_view) { o.Gallery = true; return std::string(); }},
    {"--effect", "", "N", "with --gallery: start on effect N (from 0) and fire it",
     [](Options& o, std::string_view v) {
         int32_t n = 0;
         // Effects count from 0, unlike levels. How many there are is not checked here.
         if (!ParseInteger(v, n) || n < 0) return "--effect needs an effect number from 0, got " + Quoted(v);
         o.GalleryEffect = n;
         return std::string();
     }},
    {"--view-level", "", "N", "show the terrain of level N; arrows pan, a click cuts a crater",
     [](Options& o, std::string_view v) { return SetLevel(o.ViewLevel, "--view-level", v); }},
    {"--fly", "", "N", "fly level N with the chosen aircraft and control method",
     [](Options& o, std::string_view v) { return SetLevel(o.FlyLevel, "--fly", v); }},
    {"--play", "", "N", "play a run from level N (1 to 9999) with the whole in-game interface",
     [](Options& o, std::string_view v) { return SetLevel(o.PlayLevel, "--play", v, kMaxPlayLevel); }},
    {"--campaign", "", "NAME", "campaign for --view-level, --fly and --play (Easy, Normal, DesertStrike, DailyMission)",
     [](Options& o, std::string_view v) { return SetName(o.Campaign, "--campaign", v); }},
    {"--mode", "", "NAME", "game mode for --view-level and --play (Levels, Endless)",
     [](Options& o, std::string_view v) { return SetName(o.Mode, "--mode", v); }},
    {"--aircraft", "", "NAME", "aircraft for --fly (F35, F16, B52, ...)",
     [](Options& o, std::string_view v) { return SetName(o.Aircraft, "--aircraft", v); }},
    {"--control", "", "NAME", "control method for --fly, or for the run of --play (Keyboard, TapToFly, Joystick, LeftJoystick, MovingJoystick, GamePad)",
     [](Options& o, std::string_view v) { return SetName(o.Control, "--control", v); }},
    {"--bot", "", "", "the automatic test pilot flies the runs (--play N, or every run started from the menus)",
     [](Options& o, std::string_view) { o.Bot = true; return std::string(); }},
    {"--test-scene", "", "", "show the engine's test scene instead of the game",
     [](Options& o, std::string_view) { o.TestScene = true; return std::string(); }},
    {"--demo", "", "", "demo aircraft fly over a landscape; a click blows up what is near it",
     [](Options& o, std::string_view) { o.Demo = true; return std::string(); }},
    {"--clicks", "", "NAMES", "click these interface controls one after another (comma separated), as a mouse would",
     [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("--clicks needs control names");
         // Kept as one string: it is not split at the commas here, and the names in it are not
         // checked.
         o.Clicks = std::string(v);
         return std::string();
     }},
    {"--keys", "", "STEP:KEY[:down|up],...",
     "press and release keys at these steps (a bare key is pressed and let go), as the keyboard would",
     SetKeys},
    {"--record", "", "FILE", "record the run (its start files, clock, input and service answers) into FILE",
     [](Options& o, std::string_view v) { return SetName(o.Record, "--record", v); }},
    {"--replay", "", "FILE", "play a recorded run back from a scratch data folder; with --headless print its score",
     [](Options& o, std::string_view v) { return SetName(o.Replay, "--replay", v); }},
    {"--help", "-h", "", "show this help and exit",
     [](Options& o, std::string_view) { o.Help = true; return std::string(); }},
    {"--version", "", "", "show the version and exit",
     [](Options& o, std::string_view) { o.Version = true; return std::string(); }},
};

// Matches whole names only, so an abbreviation such as "--head" is unknown. Without the test for
// an empty alias, an empty argument would match the first row that has none. The pointer leads
// into the static table and stays valid.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& f : kFlags) {
        if (f.Name == name || (!f.Alias.empty() && f.Alias == name)) return &f;
    }
    return nullptr;
}

// Options set before an error stay set in `opts`, so the caller has to look at the returned text
// first. When a flag with a value is repeated, the last value wins.
std::string ParseInto(Options& opts, std::span<const char* const> args) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A null pointer is read as an empty argument, which no flag matches, so it is reported as
        // unexpected.
        const std::string_view arg = args[i] != nullptr ? args[i] : "";
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Splits at the first '=', so the value may contain more of them: "--data-dir=a=b"
            // gives "a=b". Only arguments with two dashes are split; "-h=1" is looked up whole and
            // is unknown.
            const size_t eq = arg.find('=');
            if (eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        const Flag* flag = FindFlag(name);
        if (flag == nullptr) {
            if (arg.starts_with("-")) return "unknown option " + Quoted(name);
            return "unexpected argument " + Quoted(arg);
        }
        std::string_view value;
        if (flag->ValueName.empty()) {
            // inlineValue is set even when nothing follows the '=', so "--mute=" is refused as
            // well.
            if (inlineValue) return std::string(flag->Name) + " takes no value";
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && args[i + 1] != nullptr &&
                   !std::string_view(args[i + 1]).starts_with("--")) {
            // Steps over the argument it takes, so the loop does not read it again as a flag. An
            // argument starting with two dashes is never taken as a value; such a value needs the
            // '=' form. One dash is allowed, so "--clock-seed -5" works.
            value = args[++i];
        } else {
            return std::string(flag->Name) + " needs a value (" + std::string(flag->ValueName) + ")";
        }
        if (std::string error = flag->Set(opts, value); !error.empty()) return error;
    }
    // From here on the flags are judged together. --help and --version get no exception: with a
    // clashing pair elsewhere on the line the result is still an error.
    if (opts.Fullscreen && opts.Windowed) return "--fullscreen and --windowed cannot be used together";
    // Adds the choices up as zeros and ones, so more than 1 means that at least two ways to start
    // were asked for.
    if (int(opts.Gallery) + int(opts.ViewLevel.has_value()) + int(opts.FlyLevel.has_value()) +
            int(opts.PlayLevel.has_value()) + int(opts.TestScene) + int(opts.Demo) >
        1) {
        return "--gallery, --view-level, --fly, --play, --test-scene and --demo cannot be used together";
    }
    if (opts.GalleryEffect && !opts.Gallery) return "--effect needs --gallery";
    // --play is missing from this list on purpose of the rule: the bot may fly its run, or those
    // started from the menus when --bot stands alone.
    if (opts.Bot && (opts.Gallery || opts.ViewLevel || opts.FlyLevel || opts.TestScene || opts.Demo))
        return "--bot flies the game's runs; it cannot go with --gallery, --view-level, --fly, --test-scene or --demo";
    if (opts.Record && opts.Replay) return "--record and --replay cannot be used together";
    // Refuses whatever would choose or steer the run, because the recording already holds that.
    // Flags such as --headless or --mute still go with a replay.
    if (opts.Replay && (opts.Gallery || opts.ViewLevel || opts.FlyLevel || opts.PlayLevel || opts.TestScene ||
                        opts.Demo || opts.Clicks || !opts.Keys.empty() || opts.Campaign || opts.Mode)) {
        return "--replay plays the recorded run as it was started; leave out what to run";
    }
    // --play, --clicks and --keys may be combined with --record.
    if (opts.Record && (opts.Gallery || opts.ViewLevel || opts.FlyLevel || opts.TestScene || opts.Demo))
        return "--record records the game (the menus or --play N)";
    return {};
}

}  // namespace

// With no arguments or a null `argv` the result is the default options and no error. The test also
// keeps argc - 1 from going below zero, which as a size_t would be a huge length.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    if (argc > 1 && argv != nullptr) {
        result.Error = ParseInto(result.Opts, std::span(argv + 1, static_cast<size_t>(argc - 1)));
    }
    return result;
}

// Goes over the table twice, because the widest left column has to be known before the first line
// can be padded.
std::string Usage(std::string_view program) {
    std::vector<std::string> left;
    for (const Flag& f : kFlags) {
        std::string l = f.Alias.empty() ? std::string(f.Name) : std::string(f.Alias) + ", " + std::string(f.Name);
        if (!f.ValueName.empty()) l += " " + std::string(f.ValueName);
        left.push_back(std::move(l));
    }
    size_t width = 0;
    for (const auto& l : left) width = std::max(width, l.size());

    std::string text = "Usage: " + std::string(program) + " [options]\n\nOptions:\n";
    size_t i = 0;
    for (const Flag& f : kFlags) {
        const std::string& l = left[i++];
        // `width` is the largest of these sizes, so the subtraction cannot wrap. If the widest is
        // 20, a flag of 6 characters gets 20 - 6 + 2 = 16 spaces, and the widest itself gets 2.
        text += "  " + l + std::string(width - l.size() + 2, ' ') + std::string(f.Help) + "\n";
    }
    text += "Values may also be given as --flag=value.\n";
    return text;
}

// Ends with a newline, so it can be written out as it is. For "game" and "unknown option '--x'" it
// gives "game: unknown option '--x' (see game --help)".
std::string MisuseMessage(std::string_view program, std::string_view error) {
    return std::string(program) + ": " + std::string(error) + " (see " + std::string(program) + " --help)\n";
}

}  // namespace sortie::engine
