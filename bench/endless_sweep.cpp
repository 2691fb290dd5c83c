// The cost of Endless play across the levels: each level of the Normal campaign's Endless run is
// flown from its start for a minute of game time (a finished level goes on to the next, as the
// game does) by the test pilot, for a player with every upgrade and pilot extra, with the big
// shield; a crash starts the level it happened in again, shield and all. Every step is timed
// alone. One line per level: its median and 90th-percentile step, the mean, the most objects
// registered at once (the object manager's two lists) and the crashes; then the worst of each.
// Usage: endless_sweep [--levels A-B|N,N,...] [--seconds T] [--jobs J] [--clock-seed S]
// Defaults: levels 1-150, 60 s, 4 jobs, seed 1. Each level runs in a child process of its own,
// at most J at once: the step times are those of a machine running J of them.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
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

namespace {

using sortie::soak::PilotRun;

struct Options {
    std::vector<int> Levels;
    int64_t Seconds = 60;
    int Jobs = 4;
    int32_t ClockSeed = 1;
};

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int level = 1; level <= 150; ++level) options.Levels.push_back(level);
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "endless_sweep: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = false;
        if (flag == "--levels")
            ok = sortie::bench::ParseLevels(value, options.Levels);
        else if (flag == "--seconds")
            ok = sortie::bench::ParseNumber(value, options.Seconds) && options.Seconds > 0;
        else if (flag == "--jobs")
            ok = sortie::bench::ParseNumber(value, options.Jobs) && options.Jobs > 0;
        else if (flag == "--clock-seed")
            ok = sortie::bench::ParseNumber(value, options.ClockSeed);
        else {
            std::fprintf(stderr, "endless_sweep: unknown option %s\n", argv[i - 1]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "endless_sweep: bad value '%s' for %s\n", argv[i], argv[i - 1]);
            return std::nullopt;
        }
    }
    return options;
}

// What one level's minute came to.
struct LevelResult {
    int Level = 0;
    int Reached = 0;
    double MedianUs = 0.0;
    double P90Us = 0.0;
    double MeanUs = 0.0;
    int PeakObjects = 0;
    // At the peak: how many were projectiles, and the kind there was most of.
    int PeakProjectiles = 0;
    std::string PeakKind = "-";
    int PeakKindCount = 0;
    int Crashes = 0;
};

// What the registered objects are made of: projectiles, and the commonest kind.
void Census(const PilotRun& run, LevelResult& result) {
    const sortie::ObjectManager* objects = run.Core().ObjectManager;
    if (objects == nullptr)
        return;
    std::map<std::string, int> kinds;
    result.PeakProjectiles = 0;
    for (const auto* list : {&objects->CollisionObjects(), &objects->OtherObjects()}) {
        for (const sortie::AceObject* o : *list) {
            ++kinds[sortie::ToString(o->Kind())];
            result.PeakProjectiles += o->IsProjectile() ? 1 : 0;
        }
    }
    const auto most = std::max_element(kinds.begin(), kinds.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != kinds.end()) {
        result.PeakKind = most->first;
        result.PeakKindCount = most->second;
    }
}

std::unique_ptr<PilotRun> StartAt(int level, const Options& options) {
    auto run = std::make_unique<PilotRun>(
        sortie::RunOptions{level, sortie::Campaign::Normal, sortie::GameMode::Endless}, "sweep",
        sortie::soak::RunStart::Headless(options.ClockSeed, sortie::soak::UpgradedPlayer(10)));
    if (sortie::Player* player = run->Core().GetPlayer())
        player->XHp();
    return run;
}

LevelResult Fly(int level, const Options& options) {
    LevelResult result;
    result.Level = level;
    std::unique_ptr<PilotRun> run = StartAt(level, options);
    const int64_t limit = options.Seconds * PilotRun::kStepsPerSecond;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(limit));
    double total = 0.0;
    int censused = 0;
    for (int64_t step = 0; step < limit; ++step) {
        const auto start = std::chrono::steady_clock::now();
        run->Step();
        const double spent =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        micros.push_back(spent);
        total += spent;
        if (run->RegisteredObjects() > result.PeakObjects) {
            result.PeakObjects = run->RegisteredObjects();
            // Counted again only when the pile has grown by a twentieth: a census every step would
            // cost the timings.
            if (result.PeakObjects >= censused + censused / 20 + 1) {
                Census(*run, result);
                censused = result.PeakObjects;
            }
        }
        result.Reached = std::max(result.Reached, run->Core().LevelCounter());
        if (sortie::GameCore::State == sortie::GameState::Restart) {
            ++result.Crashes;
            const int at = run->Core().LevelCounter();
            run.reset();
            run = StartAt(at, options);
        }
    }
    std::sort(micros.begin(), micros.end());
    result.MedianUs = micros[micros.size() / 2];
    result.P90Us = micros[micros.size() * 9 / 10];
    result.MeanUs = total / static_cast<double>(micros.size());
    return result;
}

std::string Encode(const LevelResult& r) {
    std::ostringstream out;
    out << r.Level << ' ' << r.Reached << ' ' << r.MedianUs << ' ' << r.P90Us << ' ' << r.MeanUs << ' '
        << r.PeakObjects << ' ' << r.Crashes << ' ' << r.PeakProjectiles << ' ' << r.PeakKind << ' '
        << r.PeakKindCount;
    return out.str();
}

bool Decode(const std::string& text, LevelResult& r) {
    std::istringstream in(text);
    return static_cast<bool>(in >> r.Level >> r.Reached >> r.MedianUs >> r.P90Us >> r.MeanUs >>
                             r.PeakObjects >> r.Crashes >> r.PeakProjectiles >> r.PeakKind >>
                             r.PeakKindCount);
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    return in >> one ? one : "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArguments(argc, argv);
    if (!options)
        return 2;
    std::printf("Endless, Normal campaign, %lld s a level, %d at once, seed %d; load %s at the start\n",
                static_cast<long long>(options->Seconds), options->Jobs, options->ClockSeed,
                LoadAverage().c_str());
    std::vector<LevelResult> results;
    bool failed = false;
    sortie::bench::RunForked(
        options->Levels.size(), options->Jobs, "endless_sweep",
        [&](size_t i) { return Encode(Fly(options->Levels[i], *options)); },
        [](size_t) { return std::string(); },
        [&](size_t i, const std::string& text) {
            LevelResult r;
            if (!Decode(text, r)) {
                std::printf("level %d: the level's process failed\n", options->Levels[i]);
                failed = true;
                return;
            }
            results.push_back(r);
            std::printf(
                "level %3d (reached %3d): median %8.1f us, p90 %8.1f us, mean %8.1f us, peak %5d objects, "
                "%d crashes (at the peak %d projectiles, most %s: %d)\n",
                r.Level, r.Reached, r.MedianUs, r.P90Us, r.MeanUs, r.PeakObjects, r.Crashes,
                r.PeakProjectiles, r.PeakKind.c_str(), r.PeakKindCount);
            std::fflush(stdout);
        });
    if (results.empty())
        return 1;
    const auto worstMedian = std::max_element(
        results.begin(), results.end(), [](const auto& a, const auto& b) { return a.MedianUs < b.MedianUs; });
    const auto worstPeak = std::max_element(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return a.PeakObjects < b.PeakObjects;
    });
    std::vector<double> medians;
    int crashes = 0;
    for (const LevelResult& r : results) {
        medians.push_back(r.MedianUs);
        crashes += r.Crashes;
    }
    std::sort(medians.begin(), medians.end());
    std::printf(
        "\n%zu levels: median of the medians %.1f us; worst median %.1f us (level %d); most objects %d "
        "(level %d); %d crashes; load %s at the end\n",
        results.size(), medians[medians.size() / 2], worstMedian->MedianUs, worstMedian->Level,
        worstPeak->PeakObjects, worstPeak->Level, crashes, LoadAverage().c_str());
    return failed ? 1 : 0;
}
