// How often the test pilot wins. Each level is flown once from its start, in a process of its
// own, on the scene `sortie --headless --play N --campaign C --bot --clock-seed S` builds (the
// headless program's stepped clock, no window), by a player whose state file has every upgrade
// of the default aircraft and every pilot extra at one level. Prints one line per flight (how it
// ended, how long it took, the hit points it lost and to what) and the wins per campaign.
// Usage: pilot_wins [--campaign C --levels A-B|N,N,...] [--upgrades L[,L...]] [--clock-seed S]
//                   [--aircraft NAME] [--jobs J] [--seconds T] [--trace STEPS]
// Without --campaign: Normal 1-20 and DesertStrike 1-10. Without --upgrades: 10, then 0 (a new
// pilot); the F35 unless --aircraft names another (unlocked for the flight). A flight not over
// after T seconds of game time (600 by default) counts as lost. --trace prints the aircraft, the
// threats it sees and its dodge every STEPS steps to stderr.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/soak/PilotRun.h"
#include "ForkedRuns.h"
#include "game/aircraft/Player.h"
#include "game/core/Enums.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectKind.h"
#include "game/objects/ObjectManager.h"
#include "game/pilot/Evasion.h"
#include "game/pilot/TestPilot.h"
#include "game/pilot/Threats.h"

namespace {

using sortie::soak::PilotRun;

struct Options {
    std::vector<std::pair<sortie::Campaign, std::vector<int>>> Levels;
    std::vector<int> Upgrades = {10, 0};
    int32_t ClockSeed = 1;
    sortie::AircraftType Aircraft = sortie::AircraftType::F35;
    int Jobs = 6;
    int64_t Seconds = 600;
    // Prints the aircraft, the threats it sees and its dodge this often (steps); 0: never.
    int Trace = 0;
};

struct Flight {
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    int Level = 0;
    int Upgrades = 0;
};

using sortie::bench::ParseLevels;
using sortie::bench::ParseNumber;

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    std::optional<sortie::Campaign> campaign;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "pilot_wins: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = false;
        if (flag == "--campaign") {
            campaign = sortie::Parse<sortie::Campaign>(value);
            ok = campaign.has_value();
        } else if (flag == "--levels") {
            ok = ParseLevels(value, levels);
        } else if (flag == "--upgrades") {
            options.Upgrades.clear();
            std::string_view rest = value;
            ok = true;
            while (ok) {
                const size_t comma = rest.find(',');
                int level = 0;
                ok = ParseNumber(rest.substr(0, comma), level) && level >= 0 && level <= 10;
                options.Upgrades.push_back(level);
                if (comma == std::string_view::npos)
                    break;
                rest.remove_prefix(comma + 1);
            }
        } else if (flag == "--clock-seed") {
            ok = ParseNumber(value, options.ClockSeed);
        } else if (flag == "--jobs") {
            ok = ParseNumber(value, options.Jobs) && options.Jobs > 0;
        } else if (flag == "--aircraft") {
            const auto aircraft = sortie::Parse<sortie::AircraftType>(value);
            ok = aircraft.has_value();
            if (ok)
                options.Aircraft = *aircraft;
        } else if (flag == "--trace") {
            ok = ParseNumber(value, options.Trace) && options.Trace > 0;
        } else if (flag == "--seconds") {
            ok = ParseNumber(value, options.Seconds) && options.Seconds > 0;
        } else {
            std::fprintf(stderr, "pilot_wins: unknown option %s\n", argv[i - 1]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "pilot_wins: bad value '%s' for %s\n", argv[i], argv[i - 1]);
            return std::nullopt;
        }
    }
    if (campaign.has_value() != !levels.empty()) {
        std::fprintf(stderr, "pilot_wins: --campaign and --levels go together\n");
        return std::nullopt;
    }
    if (campaign) {
        options.Levels.emplace_back(*campaign, levels);
    } else {
        std::vector<int> normal, desert;
        for (int level = 1; level <= 20; ++level) normal.push_back(level);
        for (int level = 1; level <= 10; ++level) desert.push_back(level);
        options.Levels = {{sortie::Campaign::Normal, normal}, {sortie::Campaign::DesertStrike, desert}};
    }
    return options;
}

// What was near the aircraft before a step, to name what took its hit points.
struct Near {
    const sortie::AceObject* Object = nullptr;
    sortie::ObjectKind Kind = sortie::ObjectKind::None;
    float DistanceSq = 0.0f;
};

std::vector<Near> NearTo(const sortie::ObjectManager& objects, sortie::engine::Vec3 p) {
    std::vector<Near> near;
    for (const auto* list : {&objects.CollisionObjects(), &objects.OtherObjects()}) {
        for (const sortie::AceObject* o : *list) {
            const float d = (o->Position() - p).SqrLength();
            if (!o->IsKindOf(sortie::ObjectKind::Player) && o->Object().ActiveInHierarchy() &&
                d < 150.0f * 150.0f)
                near.push_back({o, o->Kind(), d});
        }
    }
    return near;
}

// The nearest of what was near that the step took out of play (a projectile spends itself on the
// aircraft); else the nearest of all (a ram, a blast).
std::string Culprit(const std::vector<Near>& before, const sortie::ObjectManager& objects) {
    const auto registered = [&](const sortie::AceObject* o) {
        for (const auto* list : {&objects.CollisionObjects(), &objects.OtherObjects()}) {
            if (std::find(list->begin(), list->end(), o) != list->end())
                return o->Object().ActiveInHierarchy();
        }
        return false;
    };
    const Near* gone = nullptr;
    const Near* nearest = nullptr;
    for (const Near& n : before) {
        if (nearest == nullptr || n.DistanceSq < nearest->DistanceSq)
            nearest = &n;
        if (!registered(n.Object) && (gone == nullptr || n.DistanceSq < gone->DistanceSq))
            gone = &n;
    }
    const Near* culprit = gone != nullptr ? gone : nearest;
    return culprit != nullptr ? sortie::ToString(culprit->Kind) : "nothing near";
}

// One line of the flight: where the aircraft is, what it sees coming and how it dodges.
void Trace(PilotRun& run, int64_t steps) {
    const sortie::Player& player = *run.Core().GetPlayer();
    const sortie::engine::Vec3 p = player.Position();
    const sortie::Evasion& dodging = run.Pilot().Dodging();
    const sortie::Manoeuvre m = dodging.Current();
    std::fprintf(stderr, "%7.2f s  (%6.0f, %4.0f) heading %5.0f  hp %4.0f  %s", steps / 300.0, p.x, p.y,
                 player.zRot * 57.29578f, player.hp,
                 m.IsCruise() ? "cruise"
                              : ("dodge " + std::to_string(std::lround(m.Heading * 57.29578f)) + " for " +
                                 std::to_string(m.Hold).substr(0, 4))
                                    .c_str());
    if (dodging.Threatened())
        std::fprintf(stderr, " (cost %.0f, damage %.0f%s)", dodging.Chosen().Cost, dodging.Chosen().Damage,
                     dodging.Chosen().Crash ? ", crash" : "");
    for (const sortie::Threat& t : run.Pilot().Watch().Threats()) {
        const sortie::engine::Vec3 d = t.Position - p;
        if (d.Length() < 400.0f)
            std::fprintf(stderr, "  %s (%+.0f, %+.0f) v (%+.0f, %+.0f)", sortie::ToString(t.Kind), d.x, d.y,
                         t.Velocity.x, t.Velocity.y);
    }
    std::fprintf(stderr, "\n");
}

// Flies one level and returns its report line.
std::string Fly(const Flight& flight, const Options& options) {
    PilotRun run({flight.Level, flight.Campaign, sortie::GameMode::Levels}, "wins",
                 sortie::soak::RunStart::Headless(
                     options.ClockSeed, sortie::soak::UpgradedPlayer(flight.Upgrades, options.Aircraft)));
    sortie::GameCore& core = run.Core();
    const int64_t limit = options.Seconds * PilotRun::kStepsPerSecond;
    float startHp = 0.0f;
    float lastHp = 0.0f;
    bool shotDown = false;
    std::map<std::string, int> losses;
    std::vector<Near> near;
    int64_t steps = 0;
    for (; steps < limit; ++steps) {
        const sortie::Player* player = core.GetPlayer();
        near.clear();
        const bool wasMoving = player != nullptr && player->PlayerState == sortie::PlayerState::Moving;
        if (wasMoving && core.ObjectManager != nullptr)
            near = NearTo(*core.ObjectManager, player->Position());
        run.Step();
        if (options.Trace > 0 && steps % options.Trace == 0 && player != nullptr)
            Trace(run, steps);
        if (sortie::GameCore::State != sortie::GameState::Playing)
            break;
        player = core.GetPlayer();
        if (player == nullptr)
            continue;
        if (startHp == 0.0f)
            startHp = lastHp = player->hp;
        // What it loses once shot down and falling is no longer the pilot's doing.
        if (player->hp < lastHp - 0.01f && wasMoving)
            losses[core.ObjectManager != nullptr ? Culprit(near, *core.ObjectManager) : "?"] +=
                static_cast<int>(std::lround(lastHp - player->hp));
        lastHp = player->hp;
        shotDown = shotDown || player->hp <= 0.0f;
    }
    const bool won = sortie::GameCore::State == sortie::GameState::LevelComplete;
    const char* end = won              ? "won"
                      : steps >= limit ? "lost (time)"
                      : shotDown       ? "lost (shot down)"
                                       : "lost (crashed)";
    std::string line = std::string(sortie::ToString(flight.Campaign)) + " " + std::to_string(flight.Level) +
                       " upgrades " + std::to_string(flight.Upgrades) + ": " + end + " after " +
                       std::to_string(steps / PilotRun::kStepsPerSecond) + " s, score " +
                       std::to_string(core.Score) + ", hp " + std::to_string(std::lround(startHp)) + " -> " +
                       std::to_string(std::lround(std::max(lastHp, 0.0f)));
    // A flight out of time: what was left that the level wants destroyed.
    if (steps >= limit && core.ObjectManager != nullptr) {
        line += ", left alive";
        for (const sortie::AceObject* o : core.ObjectManager->CollisionObjects()) {
            if (o->State != sortie::ObjectState::Dead && o->MustBeDestroyed)
                line += " " + std::string(sortie::ToString(o->Kind())) + " at (" +
                        std::to_string(std::lround(o->Position().x)) + ", " +
                        std::to_string(std::lround(o->Position().y)) + ")";
        }
    }
    if (!losses.empty()) {
        line += ", lost to";
        for (const auto& [kind, hp] : losses) line += " " + kind + " " + std::to_string(hp);
    }
    return (won ? "W " : "L ") + line;
}

// One child process per flight, at most `jobs` at once.
std::vector<std::string> FlyAll(const std::vector<Flight>& flights, const Options& options) {
    std::vector<std::string> lines(flights.size());
    sortie::bench::RunForked(
        flights.size(), options.Jobs, "pilot_wins", [&](size_t i) { return Fly(flights[i], options); },
        [&](size_t i) {
            return "E " + std::string(sortie::ToString(flights[i].Campaign)) + " " +
                   std::to_string(flights[i].Level) + ": the flight's process failed";
        },
        [&](size_t i, const std::string& text) {
            lines[i] = text;
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        });
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options)
        return 2;
    std::vector<Flight> flights;
    for (int upgrades : options->Upgrades) {
        for (const auto& [campaign, levels] : options->Levels) {
            for (int level : levels) flights.push_back({campaign, level, upgrades});
        }
    }
    const std::vector<std::string> lines = FlyAll(flights, *options);
    bool failed = false;
    std::printf("\nwins with --clock-seed %d:\n", options->ClockSeed);
    for (int upgrades : options->Upgrades) {
        for (const auto& [campaign, levels] : options->Levels) {
            int wins = 0;
            std::string won;
            for (size_t i = 0; i < flights.size(); ++i) {
                if (flights[i].Upgrades != upgrades || flights[i].Campaign != campaign)
                    continue;
                failed = failed || lines[i].rfind("E ", 0) == 0;
                if (lines[i].rfind("W ", 0) == 0) {
                    ++wins;
                    won += (won.empty() ? "" : ",") + std::to_string(flights[i].Level);
                }
            }
            std::printf("  upgrades %2d, %s levels %d-%d: %d of %zu won (%s)\n", upgrades,
                        sortie::ToString(campaign), levels.front(), levels.back(), wins, levels.size(),
                        won.empty() ? "none" : won.c_str());
        }
    }
    return failed ? 1 : 0;
}
