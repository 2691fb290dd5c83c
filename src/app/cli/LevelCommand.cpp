/*
 * Turns a level number and a few options into one JSON object describing that level, without
 * running the game. RunLevelCommand checks the arguments first, then derives the run's seed from
 * campaign, mode, level, date and clock seed, and passes that seed on to the height curve and the
 * plan of spawns and bases. When the seed cannot be known, the parts that depend on it print as
 * null while the level record is still complete. Output is written only once everything has been
 * computed, so a rejected argument leaves the output stream empty and puts one message on the
 * error stream.
 */
#include "app/cli/LevelCommand.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <utility>

#include "app/cli/CliArgs.h"
#include "app/cli/JsonFloat.h"
#include "app/cli/TerrainCommand.h"
#include "engine/time/ClockService.h"
#include "game/core/Enums.h"
#include "game/core/LevelSeed.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPlan.h"

namespace sortie::cli {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys in the order they are inserted, so the order of the list below
// is the order in the printed text. Floats go through FloatJson to avoid printing the digits of
// the double they widen to.
Json LevelJson(const Level& level) {
    Json bg = Json::array({FloatJson(level.BgColor.r), FloatJson(level.BgColor.g), FloatJson(level.BgColor.b),
                           FloatJson(level.BgColor.a)});
    // Stays null for a level without a boss upgrade, so the key is present in every record.
    Json boss = nullptr;
    if (level.BossUpgrade) {
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // not an array.
        boss = Json{{"SpeedIncrease", FloatJson(level.BossUpgrade->SpeedIncrease)},
                    {"HealthIncrease", FloatJson(level.BossUpgrade->HealthIncrease)},
                    {"FireRate", FloatJson(level.BossUpgrade->FireRate)},
                    {"FireSpeedIncrease", FloatJson(level.BossUpgrade->FireSpeedIncrease)}};
    }
    return Json{
        {"LevelType", ToString(level.LevelType)},
        {"HeightVariation", level.HeightVariation},
        {"LocalHeightVariation", level.LocalHeightVariation},
        {"MinHeight", level.MinHeight},
        {"AddHeight", level.AddHeight},
        {"WaterHeight", level.WaterHeight},
        {"PalmTrees", level.PalmTrees},
        {"Houses", level.Houses},
        {"Trees", level.Trees},
        {"Index", level.Index},
        {"Length", level.Length},
        {"HasBases", level.HasBases},
        {"BgColor", bg},
        {"Score", level.Score},
        {"MaxScore", level.MaxScore},
        {"Mode", ToString(level.Mode)},
        {"BossUpgrade", boss},
    };
}

// The plan right after the spawner and the accepted bases; both null while the run's seed is unknown.
std::pair<Json, Json> PlanJson(const Level& level, Campaign campaign, GameMode mode,
                               std::optional<int32_t> runSeed, int32_t clockSeed) {
    // Without a run seed there is nothing to compute the plan from. Returning two nulls lets the
    // caller store both keys without a special case.
    if (!runSeed)
        return {nullptr, nullptr};
    // The two seeds are separate inputs: runSeed is the one the run starts with, clockSeed the one
    // for generators seeded from the clock.
    const LevelPlan plan = LevelPlan::Compute(level, campaign, mode, *runSeed, clockSeed);
    Json spawns = nullptr;
    // A plan without a spawn list prints null, while a list that is present but empty prints [].
    if (plan.Spawns) {
        spawns = Json::array();
        for (const SpawnResult& s : *plan.Spawns) {
            spawns.push_back(Json{{"X", s.X},
                                  {"ObjectType", ToString(s.ObjectType)},
                                  {"IsBoss", s.IsBoss},
                                  {"MustBeDestroyed", s.MustBeDestroyed}});
        }
    }
    // Parentheses matter in Json(plan.Bases): with braces the library may wrap the list in another
    // one-element array.
    return {spawns, Json(plan.Bases)};
}

// Returns the exit code for misuse, so that a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
    err << "sortie-cli level: " << message << "\n";
    return 2;
}

}  // namespace

std::string LevelUsage() {
    return "usage: sortie-cli level N [--campaign Easy|Normal|DesertStrike|DailyMission]\n"
           "                          [--mode Levels|Endless] [--date YYYY-MM-DD] [--clock-seed S]\n"
           "\n"
           "Prints the record of level N and the seed its run start gives the game's generator:\n"
           "  {\"Seed\": <seed or null>, \"Level\": {...},\n"
           "   \"HeightCurve\": {\"Length\", \"Sha256\", \"First\": [entries 0 to 19]} or null,\n"
           "   \"Spawns\": [{\"X\", \"ObjectType\", \"IsBoss\", \"MustBeDestroyed\"}...] or null,\n"
           "   \"Bases\": [x...] or null}\n"
           "\n"
           "  N              the level number, 0 to 2147483647 (0 is the demo level)\n"
           "  --campaign     the campaign (default Normal)\n"
           "  --mode         Levels or Endless (default Levels)\n"
           "  --date         the local date the run starts on (default today); daily missions seed from it\n"
           "  --clock-seed   what every generator seeded from the clock uses (-2147483648 to 2147483647);\n"
           "                 without it an Endless run's seed is unknown and prints as null\n";
}

// Arguments are checked one after another and the first problem ends the command, so a single run
// reports one message even if several arguments are wrong.
int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    // Names are given without dashes. The first set takes a value, the second does not; a name in
    // neither set is an error.
    auto parsed = ParseArgs(args, {"campaign", "mode", "date", "clock-seed"}, {"help"}, error);
    if (!parsed) {
        return Fail(err, error);
    }
    // Tested before the positionals, so --help works without a level number. An unknown option
    // next to it still fails, since parsing comes first.
    if (parsed->Has("help")) {
        out << LevelUsage();
        return 0;
    }
    if (parsed->Positional.empty()) {
        return Fail(err, "the level number is missing (sortie-cli level --help)");
    }
    // Only the first surplus argument is named: "level 3 4 5" complains about "4".
    if (parsed->Positional.size() > 1) {
        return Fail(err, "unexpected argument \"" + parsed->Positional[1] + "\"");
    }
    // Level 0 is the demo level, defined in every campaign.
    auto number = ParseInteger(parsed->Positional[0], 0, std::numeric_limits<int32_t>::max(),
                               "the level number", error);
    if (!number) {
        return Fail(err, error);
    }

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
        if (!value) {
            return Fail(err, "the mode must be Levels or Endless, not \"" + *text + "\"");
        }
        mode = *value;
    }

    // The real clock supplies today's date and, unless it is overridden below, the clock seed.
    engine::ClockService clock = engine::ClockService::Real();
    if (const std::string* text = parsed->Option("clock-seed")) {
        auto seed = ParseInteger(*text, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max(), "the clock seed", error);
        if (!seed) {
            return Fail(err, error);
        }
        // The range passed to ParseInteger is exactly that of int32_t, so the cast loses nothing.
        clock.SetSeedOverride(static_cast<int32_t>(*seed));
    }
    // Local time, not UTC, since a daily mission's seed depends on the local date. A --date
    // replaces it with midnight of that day.
    int64_t localTicks = clock.LocalNowTicks();
    if (const std::string* text = parsed->Option("date")) {
        auto ticks = ParseDate(*text, error);
        if (!ticks) {
            return Fail(err, error);
        }
        localTicks = *ticks;
    }

    // The number was limited to 0 to 2147483647 above, so it fits.
    const auto levelNumber = static_cast<int32_t>(*number);
    // Passes the override as an optional, not ClockSeed(), so that a seed given by the user can be
    // told apart from none. Without one an Endless run gets no seed here.
    LevelSeed seed = ComputeLevelSeed(campaign, mode, levelNumber, localTicks, clock.SeedOverride());
    Level level = LevelManager::GetLevel(levelNumber, mode, campaign);
    // Both arms are spelled out as Json because a conditional needs one common type for the number
    // and the null.
    Json result{{"Seed", seed.Seed ? Json(*seed.Seed) : Json(nullptr)},
                {"Level", LevelJson(level)},
                {"HeightCurve", HeightCurveJson(level, seed.Seed)}};
    // ClockSeed() yields a plain value even when no override was given, which is what the plan's
    // parameter takes.
    auto [spawns, bases] = PlanJson(level, campaign, mode, seed.Seed, clock.ClockSeed());
    // Added after construction, so these two keys follow HeightCurve in the output.
    result["Spawns"] = std::move(spawns);
    result["Bases"] = std::move(bases);
    out << result.dump(2) << "\n";
    return 0;
}

}  // namespace sortie::cli
