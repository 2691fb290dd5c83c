/*
 * Generates one level's terrain from command-line words and writes it as a PNG, and separately
 * sums up a level's height curve as JSON. RunTerrainCommand checks every word first, then settles
 * the seed, builds the level, generates the tiles and writes the file. Its JSON line goes out only
 * after the picture is written, so output on the normal stream means success. Each failure goes
 * through Fail. HeightCurveJson shares no state with the command and works from a level and a seed
 * its caller already has.
 */
#include "app/cli/TerrainCommand.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>

#include "app/cli/CliArgs.h"
#include "content/terrain/LevelTerrain.h"
#include "content/terrain/PngEncoder.h"
#include "engine/time/ClockService.h"
#include "game/core/Enums.h"
#include "game/core/LevelSeed.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/HeightProfile.h"
#include "game/terrain/Sha256.h"

namespace sortie::cli {

namespace {

using Json = nlohmann::ordered_json;

// An upper limit: a curve of 12 entries lists all 12, a longer one its first 20.
constexpr size_t kFirstEntries = 20;

// Returns the exit code along with printing, so a caller can report and leave in one statement.
// Bad arguments and a picture that cannot be written both end in 2.
int Fail(std::ostream& err, const std::string& message) {
    err << "sortie-cli terrain: " << message << "\n";
    return 2;
}

}  // namespace

Json HeightCurveJson(const Level& level, std::optional<int32_t> runSeed) {
    // Tests whether a seed is present, not its value: a seed of 0 still gives a curve. The nullptr
    // becomes a JSON null.
    if (!runSeed)
        return nullptr;
    const std::vector<int32_t> curve = RunHeightCurve(level, *runSeed);
    Json first = Json::array();
    for (size_t i = 0; i < std::min(kFirstEntries, curve.size()); ++i) first.push_back(curve[i]);
    // Length and hash cover the whole curve, so two curves that differ only after the listed
    // entries can still be told apart.
    return Json{{"Length", curve.size()}, {"Sha256", HeightCurveSha256(curve)}, {"First", first}};
}

std::string TerrainUsage() {
    return "usage: sortie-cli terrain N [--campaign Easy|Normal|DesertStrike|DailyMission]\n"
           "                            [--mode Levels|Endless] [--date YYYY-MM-DD] [--clock-seed S]\n"
           "                            --png FILE\n"
           "\n"
           "Generates level N's terrain as its run would and writes the tiles side by side as a PNG\n"
           "(ground in its colours, air transparent); prints {\"Png\", \"Width\", \"Height\", \"Seed\"}.\n"
           "\n"
           "  N              the level number, 1 to 2147483647\n"
           "  --campaign     the campaign (default Normal)\n"
           "  --mode         Levels or Endless (default Levels)\n"
           "  --date         the local date the run starts on (default today); daily missions seed from it\n"
           "  --clock-seed   what a generator seeded from the clock uses; an Endless run without it takes\n"
           "                 the clock's own\n"
           "  --png          the file to write\n";
}

int RunTerrainCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    auto parsed = ParseArgs(args, {"campaign", "mode", "date", "clock-seed", "png"}, {"help"}, error);
    if (!parsed)
        return Fail(err, error);
    // Comes before the checks for the level number and --png, so --help works without either.
    if (parsed->Has("help")) {
        out << TerrainUsage();
        return 0;
    }
    if (parsed->Positional.empty())
        return Fail(err, "the level number is missing (sortie-cli terrain --help)");
    if (parsed->Positional.size() > 1)
        return Fail(err, "unexpected argument \"" + parsed->Positional[1] + "\"");
    // The upper bound is what makes the later cast to int32_t lossless.
    auto number = ParseInteger(parsed->Positional[0], 1, std::numeric_limits<int32_t>::max(),
                               "the level number", error);
    if (!number)
        return Fail(err, error);
    const std::string* png = parsed->Option("png");
    if (png == nullptr || png->empty())
        return Fail(err, "--png FILE is missing: where should the picture go?");

    // The default holds only when the option is absent; a word that does not parse is refused
    // instead of falling back to it. The mode below works the same way.
    Campaign campaign = Campaign::Normal;
    if (const std::string* text = parsed->Option("campaign")) {
        auto value = Parse<Campaign>(*text);
        if (!value) {
            return Fail(err, "the campaign must be Easy, Normal, DesertStrike or DailyMission, not \"" +
                                 *text + "\"");
        }
        campaign = *value;
    }
    GameMode mode = GameMode::Levels;
    if (const std::string* text = parsed->Option("mode")) {
        auto value = Parse<GameMode>(*text);
        if (!value)
            return Fail(err, "the mode must be Levels or Endless, not \"" + *text + "\"");
        mode = *value;
    }
    engine::ClockService clock = engine::ClockService::Real();
    if (const std::string* text = parsed->Option("clock-seed")) {
        auto seed = ParseInteger(*text, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max(), "the clock seed", error);
        if (!seed)
            return Fail(err, error);
        // Has to happen before ClockSeed is first read below, or the run would not use the given
        // seed.
        clock.SetSeedOverride(static_cast<int32_t>(*seed));
    }
    int64_t localTicks = clock.LocalNowTicks();
    if (const std::string* text = parsed->Option("date")) {
        auto ticks = ParseDate(*text, error);
        if (!ticks)
            return Fail(err, error);
        localTicks = *ticks;
    }

    const auto levelNumber = static_cast<int32_t>(*number);
    const LevelSeed seed = ComputeLevelSeed(campaign, mode, levelNumber, localTicks, clock.ClockSeed());
    // A level seed wins when there is one, even if it is 0; otherwise the clock's seed is used.
    // The value is held in runSeed so that the seed printed at the end is the one the tiles were
    // generated from.
    const int32_t runSeed = seed.Seed ? *seed.Seed : clock.ClockSeed();
    const Level level = LevelManager::GetLevel(levelNumber, mode, campaign);
    const LevelTerrain terrain = LevelTerrain::Generate(level, runSeed);
    if (!PngEncoder::WriteFile(*png, terrain.Picture.Width, terrain.Picture.Height,
                               terrain.Picture.RgbaTopDown, error)) {
        return Fail(err, error);
    }
    const Json result{{"Png", *png},
                      {"Width", terrain.Picture.Width},
                      {"Height", terrain.Picture.Height},
                      {"Seed", runSeed}};
    out << result.dump(2) << "\n";
    return 0;
}

}  // namespace sortie::cli
