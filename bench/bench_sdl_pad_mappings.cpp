// Loading a pad-mapping file (gamecontrollerdb.txt) of N lines, each for a pad of its own: the
// cost grows with N up to the bound on mappings and stays flat after it, where SDL's own loader
// grows with N squared. Run with
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// and read the medians.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/GameControllers.h"

namespace {

namespace fs = std::filesystem;

fs::path MappingFile(int lines) {
    const fs::path file = fs::temp_directory_path() / ("sortie_bench_pads_" + std::to_string(::getpid()) +
                                                       "_" + std::to_string(lines) + ".txt");
    std::ofstream out(file, std::ios::binary);
    char guid[40];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(guid, sizeof guid, "03000000%08x0000000000000000", unsigned(i) + 0x10000u);
        out << guid << ",P" << i << ",a:b0,b:b1,platform:Linux,\n";
    }
    return file;
}

// Each iteration starts from SDL's built-in mappings alone.
void LoadMappings(benchmark::State& state, bool ours) {
    const fs::path file = MappingFile(int(state.range(0)));
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        state.ResumeTiming();
        std::string error;
        added = ours ? sortie::sdl::GameControllers::LoadMappings(file, error)
                     : SDL_GameControllerAddMappingsFromFile(file.c_str());
    }
    state.counters["added"] = added;
    fs::remove(file);
}

void BM_LoadMappings(benchmark::State& state) {
    LoadMappings(state, true);
}
void BM_SdlAddMappingsFromFile(benchmark::State& state) {
    LoadMappings(state, false);
}

BENCHMARK(BM_LoadMappings)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlAddMappingsFromFile)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SDL_Quit();
    return 0;
}
