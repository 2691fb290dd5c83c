// The soak: the test pilot flies Endless levels, or a cycle of Levels-mode levels, without a
// window for a stretch of game time. Fails when the registered world objects reach the limit or
// the run stops making progress; a crash or a sanitizer report fails it on its own.
// Usage: sortie_soak [--seconds S] [--mode Endless|Levels] [--campaign C[,C...]] [--level N]
//                    [--levels N,N,...] [--max-objects M]
//        sortie_soak [--seconds S] [--max-objects M] --all
// Levels mode flies every listed level of every listed campaign in turn (the boss levels by
// default), each flight from its start to its crash or its end, and reports each flight. --all
// flies every campaign's Endless levels, the boss levels and the daily mission in one process.
// A soak past ten minutes also fails when the resident memory grew by 10 % or more after them.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PilotRun.h"
#include "content/run/RunScene.h"
#include "game/aircraft/Player.h"
#include "game/core/Enums.h"
#include "game/core/GameCore.h"
#include "game/levels/LevelManager.h"

#ifndef SORTIE_SOAK_SECONDS
#define SORTIE_SOAK_SECONDS 120
#endif

namespace {

using sortie::soak::PilotRun;
using sortie::soak::RunStats;

// Every fifth level of a Levels-mode campaign is a boss level.
const std::vector<int> kBossLevels = {5, 10, 15, 20, 25, 30};

struct SoakOptions {
    int64_t Seconds = SORTIE_SOAK_SECONDS;
    std::vector<sortie::Campaign> Campaigns = {sortie::Campaign::Normal};
    sortie::GameMode Mode = sortie::GameMode::Endless;
    int Level = 1;
    // Levels mode only; empty means the boss levels.
    std::vector<int> Levels;
    int MaxObjects = 2000;
    // Every campaign's Endless levels, the boss levels and the daily mission in turn (PhasesOf).
    bool All = false;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

// A comma-separated list, each item read by `parse`; false on an empty item or a bad one.
template <class T, class F>
bool ParseList(std::string_view text, std::vector<T>& out, F parse) {
    out.clear();
    while (true) {
        const size_t comma = text.find(',');
        T item{};
        if (!parse(text.substr(0, comma), item))
            return false;
        out.push_back(item);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

std::optional<SoakOptions> ParseArguments(int argc, char** argv) {
    SoakOptions options;
    bool chosePhase = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--all") {
            options.All = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "sortie_soak: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        chosePhase = chosePhase || (flag != "--seconds" && flag != "--max-objects");
        bool ok = false;
        if (flag == "--seconds") {
            ok = ParseNumber(value, options.Seconds) && options.Seconds > 0;
        } else if (flag == "--level") {
            ok = ParseNumber(value, options.Level) && options.Level > 0;
        } else if (flag == "--max-objects") {
            ok = ParseNumber(value, options.MaxObjects) && options.MaxObjects > 0;
        } else if (flag == "--levels") {
            ok = ParseList(value, options.Levels, [](std::string_view item, int& level) {
                return ParseNumber(item, level) && level > 0;
            });
        } else if (flag == "--campaign") {
            ok = ParseList(value, options.Campaigns, [](std::string_view item, sortie::Campaign& campaign) {
                const auto parsed = sortie::Parse<sortie::Campaign>(item);
                if (parsed)
                    campaign = *parsed;
                return parsed.has_value();
            });
        } else if (flag == "--mode") {
            const auto mode = sortie::Parse<sortie::GameMode>(value);
            ok = mode.has_value();
            if (ok)
                options.Mode = *mode;
        } else {
            std::fprintf(stderr, "sortie_soak: unknown option %s\n", argv[i - 1]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "sortie_soak: bad value '%s' for %s\n", argv[i], argv[i - 1]);
            return std::nullopt;
        }
    }
    if (options.Mode == sortie::GameMode::Endless &&
        (options.Campaigns.size() > 1 || !options.Levels.empty())) {
        std::fprintf(stderr,
                     "sortie_soak: an Endless soak flies one campaign from one --level; --levels and "
                     "campaign lists are for --mode Levels\n");
        return std::nullopt;
    }
    if (options.All && chosePhase) {
        std::fprintf(stderr, "sortie_soak: --all chooses the campaigns, modes and levels itself\n");
        return std::nullopt;
    }
    if (options.Mode == sortie::GameMode::Levels && options.Levels.empty())
        options.Levels = kBossLevels;
    return options;
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
long StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return 0;
}

// Resident memory once the first ten minutes are over, against the end of the soak: the caches
// have filled by then, so what grows after it is a leak.
class MemoryWatch {
public:
    static constexpr int64_t kSettledSeconds = 600;
    static constexpr double kAllowedGrowth = 0.10;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif

    // A reading of the resident memory this often, printed with the others at the end.
    static constexpr int64_t kSampleSeconds = 300;

    // Once a second of game time, while the run is still up.
    void Tick(int64_t totalSeconds) {
        latest = {totalSeconds, StatusKilobytes("VmRSS")};
        if (totalSeconds % kSampleSeconds == 0)
            samples.push_back(latest);
        if (totalSeconds < kSettledSeconds)
            return;
        lastKb = latest.Kb;
        if (totalSeconds != kSettledSeconds)
            return;
        settledKb = lastKb;
        std::printf("soak: resident memory after %lld s: %ld kB\n", static_cast<long long>(kSettledSeconds),
                    settledKb);
        std::fflush(stdout);
    }
    // False when the memory grew too much after the first ten minutes. `comparable` says whether
    // the two readings come from runs alike enough to compare.
    bool Finish(int64_t totalSeconds, bool comparable) const {
        PrintSamples();
        if (!comparable) {
            std::printf(
                "soak: resident memory after %lld s: %ld kB; growth not checked, an --all soak has runs "
                "alike at 10 minutes and at the end only from %lld s\n",
                static_cast<long long>(totalSeconds), latest.Kb, static_cast<long long>(3 * kSettledSeconds));
            return true;
        }
        if (settledKb <= 0 || totalSeconds <= kSettledSeconds) {
            std::printf("soak: the soak is not longer than %lld s, resident memory growth not checked\n",
                        static_cast<long long>(kSettledSeconds));
            return true;
        }
        const long endKb = lastKb;
        const double growth = static_cast<double>(endKb - settledKb) / static_cast<double>(settledKb);
        std::printf("soak: resident memory after %lld s: %ld kB, %+.1f %% since %lld s\n",
                    static_cast<long long>(totalSeconds), endKb, growth * 100.0,
                    static_cast<long long>(kSettledSeconds));
        if (kSanitized) {
            std::printf("soak: the address sanitizer holds freed memory back, so the growth is not judged\n");
            return true;
        }
        if (growth >= kAllowedGrowth) {
            std::fprintf(
                stderr,
                "soak: resident memory grew by %.1f %% after the first %lld s, the limit is below %.0f %%\n",
                growth * 100.0, static_cast<long long>(kSettledSeconds), kAllowedGrowth * 100.0);
            return false;
        }
        return true;
    }

private:
    struct Sample {
        int64_t Seconds = 0;
        long Kb = 0;
    };

    // The readings taken while the runs were up, the last second's among them.
    void PrintSamples() const {
        std::printf("soak: resident memory samples (game s: kB):");
        for (const Sample& sample : samples)
            std::printf(" %lld: %ld", static_cast<long long>(sample.Seconds), sample.Kb);
        if (latest.Seconds > 0 && (samples.empty() || samples.back().Seconds != latest.Seconds))
            std::printf(" %lld: %ld", static_cast<long long>(latest.Seconds), latest.Kb);
        std::printf("\nsoak: peak resident memory %ld kB\n", StatusKilobytes("VmHWM"));
        std::fflush(stdout);
    }

    long settledKb = 0;
    long lastKb = 0;
    Sample latest;
    std::vector<Sample> samples;
};

// One stretch of the soak: a single run, flown for its share of the time.
struct Phase {
    sortie::GameMode Mode = sortie::GameMode::Endless;
    std::vector<sortie::Campaign> Campaigns;
    int Level = 1;
    std::vector<int> Levels;
    int64_t Seconds = 0;
};

// --all opens and closes with the same Endless run of the Normal campaign, each ten minutes long
// once the soak lasts half an hour: the levels are seeded from the stepped clock, so both flights
// are the same and the resident memory at their ends differs only by what leaked in between. The
// rest of the time goes to the other campaigns' Endless levels, the boss levels and the daily
// mission in equal parts.
std::vector<Phase> PhasesOf(const SoakOptions& options) {
    using sortie::Campaign;
    using sortie::GameMode;
    if (!options.All)
        return {{options.Mode, options.Campaigns, options.Level, options.Levels, options.Seconds}};
    const Phase bookend = {GameMode::Endless, {Campaign::Normal}, 1, {}, 0};
    std::vector<Phase> middle = {
        {GameMode::Endless, {Campaign::Easy}, 1, {}, 0},
        {GameMode::Endless, {Campaign::DesertStrike}, 1, {}, 0},
        {GameMode::Levels, {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike}, 1, kBossLevels, 0},
        // The daily mission is one escort level, whatever its number.
        {GameMode::Levels, {Campaign::DailyMission}, 1, {30}, 0},
    };
    std::vector<Phase> phases;
    phases.push_back(bookend);
    phases.insert(phases.end(), middle.begin(), middle.end());
    phases.push_back(bookend);
    const int64_t settled = MemoryWatch::kSettledSeconds;
    const bool bookends = options.Seconds >= 3 * settled;
    const size_t first = bookends ? 1 : 0;
    const size_t last = bookends ? phases.size() - 1 : phases.size();
    if (bookends)
        phases.front().Seconds = phases.back().Seconds = settled;
    const int64_t rest = options.Seconds - (bookends ? 2 * settled : 0);
    const auto count = static_cast<int64_t>(last - first);
    for (size_t i = first; i < last; ++i) {
        const auto n = static_cast<int64_t>(i - first);
        phases[i].Seconds = rest / count + (n < rest % count ? 1 : 0);
    }
    return phases;
}

// Levels mode's cycle: each level in every campaign before the next level.
std::vector<sortie::RunOptions> LevelCycle(const Phase& options) {
    std::vector<sortie::RunOptions> cycle;
    for (int level : options.Levels) {
        for (sortie::Campaign campaign : options.Campaigns)
            cycle.push_back({level, campaign, sortie::GameMode::Levels});
    }
    return cycle;
}

std::string JoinedLevels(const std::vector<int>& levels) {
    std::string text;
    for (int level : levels) text += (text.empty() ? "" : ",") + std::to_string(level);
    return text;
}

std::string JoinedCampaigns(const std::vector<sortie::Campaign>& campaigns) {
    std::string text;
    for (sortie::Campaign campaign : campaigns)
        text += (text.empty() ? "" : ",") + std::string(sortie::ToString(campaign));
    return text;
}

// Where a run stands: it makes progress while any of these changes.
struct Progress {
    sortie::GameState State = sortie::GameState::NotStarted;
    int Level = 0;
    float PlayerX = 0.0f;

    static Progress Of(const PilotRun& run) {
        Progress p;
        p.State = sortie::GameCore::State;
        p.Level = run.Core().LevelCounter();
        // The aircraft flies on after a level's end, so only flight in play counts.
        const sortie::Player* player = run.Core().GetPlayer();
        if (player != nullptr && p.State == sortie::GameState::Playing)
            p.PlayerX = player->Position().x;
        return p;
    }
    bool Differs(const Progress& other) const {
        return State != other.State || Level != other.Level || std::fabs(PlayerX - other.PlayerX) > 50.0f;
    }
};

void Report(const char* what, int64_t seconds, const RunStats& s) {
    std::printf(
        "%s %lld s of game time: level %d reached, %d levels completed, best score %d, %d crashes, %d bosses "
        "seen, peak objects %d, resident memory %ld MB (peak %ld MB)\n",
        what, static_cast<long long>(seconds), s.HighestLevel, s.LevelsCompleted, s.BestScore, s.Crashes,
        s.BossesSeen, s.PeakObjects, StatusKilobytes("VmRSS") / 1024, StatusKilobytes("VmHWM") / 1024);
    std::fflush(stdout);
}

void ReportFlight(const sortie::soak::FlightResult& flight) {
    std::printf("soak: %s level %d %s after %lld s, score %d, %s\n", sortie::ToString(flight.Campaign),
                flight.Level, flight.Won ? "won" : "lost",
                static_cast<long long>(flight.Steps / PilotRun::kStepsPerSecond), flight.Score,
                flight.BossSeen ? "boss seen" : "no boss");
    std::fflush(stdout);
}

// Flies one phase; false when it failed (after saying why).
bool Fly(const Phase& phase, const SoakOptions& options, int64_t& totalSeconds, MemoryWatch& memory) {
    const bool levelsMode = phase.Mode == sortie::GameMode::Levels;
    if (levelsMode) {
        std::printf("soak: %lld s of game time over Levels-mode levels %s of %s\n",
                    static_cast<long long>(phase.Seconds), JoinedLevels(phase.Levels).c_str(),
                    JoinedCampaigns(phase.Campaigns).c_str());
    } else {
        std::printf("soak: %lld s of game time over Endless levels of %s from level %d\n",
                    static_cast<long long>(phase.Seconds), sortie::ToString(phase.Campaigns.front()),
                    phase.Level);
    }
    std::fflush(stdout);
    const std::vector<sortie::RunOptions> cycle =
        levelsMode ? LevelCycle(phase)
                   : std::vector<sortie::RunOptions>{{phase.Level, phase.Campaigns.front(), phase.Mode}};
    PilotRun run(cycle.front(), "soak");
    run.CycleLevels(cycle);
    if (levelsMode)
        run.OnFlightEnd(ReportFlight);
    if (sortie::GameCore::State != sortie::GameState::Playing) {
        std::fprintf(stderr, "soak: the run did not start\n");
        return false;
    }
    // A run that neither moves nor changes state for this long is stuck.
    constexpr int64_t kStuckSeconds = 20;
    Progress last = Progress::Of(run);
    int64_t lastProgress = 0;
    for (int64_t second = 1; second <= phase.Seconds; ++second) {
        run.Steps(PilotRun::kStepsPerSecond);
        memory.Tick(++totalSeconds);
        const Progress now = Progress::Of(run);
        if (now.Differs(last)) {
            last = now;
            lastProgress = second;
        } else if (second - lastProgress >= kStuckSeconds) {
            Report("soak FAILED after", second, run.Stats());
            std::fprintf(stderr, "soak: the run has been stuck for %lld s (state %s, level %d)\n",
                         static_cast<long long>(kStuckSeconds), sortie::ToString(sortie::GameCore::State),
                         now.Level);
            return false;
        }
        if (run.Stats().PeakObjects >= options.MaxObjects) {
            Report("soak FAILED after", second, run.Stats());
            std::fprintf(stderr, "soak: %d registered objects, the limit is below %d\n",
                         run.Stats().PeakObjects, options.MaxObjects);
            return false;
        }
        if (second % 60 == 0 && second != phase.Seconds)
            Report("soak:", second, run.Stats());
    }
    const bool bossLevels = std::any_of(cycle.begin(), cycle.end(), [](const sortie::RunOptions& level) {
        return sortie::LevelManager::GetLevel(level.Level, level.Mode, level.Campaign).Mode ==
               sortie::LevelMode::Boss;
    });
    if (bossLevels && run.Stats().BossesSeen == 0) {
        // Only a note: a short soak may end before the pilot reaches the first boss.
        std::printf("soak: no boss was released in %lld s\n", static_cast<long long>(phase.Seconds));
    }
    Report("soak passed:", phase.Seconds, run.Stats());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<SoakOptions> options = ParseArguments(argc, argv);
    if (!options)
        return 2;
    MemoryWatch memory;
    int64_t totalSeconds = 0;
    for (const Phase& phase : PhasesOf(*options)) {
        if (phase.Seconds > 0 && !Fly(phase, *options, totalSeconds, memory))
            return 1;
    }
    const bool comparable = !options->All || options->Seconds >= 3 * MemoryWatch::kSettledSeconds;
    return memory.Finish(totalSeconds, comparable) ? 0 : 1;
}
