// The soak: the test pilot flies Endless levels without a window for a stretch of game time.
// Fails when the registered world objects reach the limit or the run stops making progress; a
// crash or a sanitizer report fails it on its own. Usage: sortie_soak [--seconds S] [--campaign C] [--level
// N] [--max-objects M]

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "PilotRun.h"
#include "content/run/RunScene.h"
#include "game/aircraft/Player.h"
#include "game/core/Enums.h"
#include "game/core/GameCore.h"

#ifndef SORTIE_SOAK_SECONDS
#define SORTIE_SOAK_SECONDS 120
#endif

namespace {

using sortie::soak::PilotRun;
using sortie::soak::RunStats;

struct SoakOptions {
    int64_t Seconds = SORTIE_SOAK_SECONDS;
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    int Level = 1;
    int MaxObjects = 2000;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

std::optional<SoakOptions> ParseArguments(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "sortie_soak: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = false;
        if (flag == "--seconds") {
            ok = ParseNumber(value, options.Seconds) && options.Seconds > 0;
        } else if (flag == "--level") {
            ok = ParseNumber(value, options.Level) && options.Level > 0;
        } else if (flag == "--max-objects") {
            ok = ParseNumber(value, options.MaxObjects) && options.MaxObjects > 0;
        } else if (flag == "--campaign") {
            const auto campaign = sortie::Parse<sortie::Campaign>(value);
            ok = campaign.has_value();
            if (ok)
                options.Campaign = *campaign;
        } else {
            std::fprintf(stderr, "sortie_soak: unknown option %s\n", argv[i - 1]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "sortie_soak: bad value '%s' for %s\n", argv[i], argv[i - 1]);
            return std::nullopt;
        }
    }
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
        "%s %lld s of game time: level %d reached, %d levels completed, best score %d, %d crashes, peak "
        "objects %d, resident memory %ld MB (peak %ld MB)\n",
        what, static_cast<long long>(seconds), s.HighestLevel, s.LevelsCompleted, s.BestScore, s.Crashes,
        s.PeakObjects, StatusKilobytes("VmRSS") / 1024, StatusKilobytes("VmHWM") / 1024);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<SoakOptions> options = ParseArguments(argc, argv);
    if (!options)
        return 2;
    std::printf("soak: %lld s of game time over Endless levels of %s from level %d\n",
                static_cast<long long>(options->Seconds), sortie::ToString(options->Campaign),
                options->Level);
    PilotRun run({options->Level, options->Campaign, sortie::GameMode::Endless}, "soak");
    if (sortie::GameCore::State != sortie::GameState::Playing) {
        std::fprintf(stderr, "soak: the run did not start\n");
        return 1;
    }
    // A run that neither moves nor changes state for this long is stuck.
    constexpr int64_t kStuckSeconds = 20;
    Progress last = Progress::Of(run);
    int64_t lastProgress = 0;
    for (int64_t second = 1; second <= options->Seconds; ++second) {
        run.Steps(PilotRun::kStepsPerSecond);
        const Progress now = Progress::Of(run);
        if (now.Differs(last)) {
            last = now;
            lastProgress = second;
        } else if (second - lastProgress >= kStuckSeconds) {
            Report("soak FAILED after", second, run.Stats());
            std::fprintf(stderr, "soak: the run has been stuck for %lld s (state %s, level %d)\n",
                         static_cast<long long>(kStuckSeconds), sortie::ToString(sortie::GameCore::State),
                         now.Level);
            return 1;
        }
        if (run.Stats().PeakObjects >= options->MaxObjects) {
            Report("soak FAILED after", second, run.Stats());
            std::fprintf(stderr, "soak: %d registered objects, the limit is below %d\n",
                         run.Stats().PeakObjects, options->MaxObjects);
            return 1;
        }
        if (second % 60 == 0 && second != options->Seconds)
            Report("soak:", second, run.Stats());
    }
    Report("soak passed:", options->Seconds, run.Stats());
    return 0;
}
