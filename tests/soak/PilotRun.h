#pragma once
// A whole run without a window, flown by the test pilot: a stepped clock, null app services, no
// mixer, no images. Shared by the pilot's tests, the soak and the step benchmark.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/hud/HudLayout.h"
#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/render/ImageLoader.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/StateFile.h"
#include "game/pilot/TestPilot.h"
#include "game/progression/UpgradeShop.h"
#include "services/AtomicFile.h"
#include "services/Localizer.h"

#ifndef SORTIE_SOURCE_ASSETS
#error "SORTIE_SOURCE_ASSETS names the assets folder"
#endif

namespace sortie::soak {

// What a run has done so far.
struct RunStats {
    int64_t Steps = 0;
    // The highest level number flown, and how many levels were completed.
    int HighestLevel = 0;
    int LevelsCompleted = 0;
    int BestScore = 0;
    // Runs that ended in a crash (each is replayed).
    int Crashes = 0;
    // Registered world objects: the object manager's collision and other lists together.
    int PeakObjects = 0;
    // Flights that released a boss.
    int BossesSeen = 0;
};

// One flight, from its level's start to the crash or the end of the level.
struct FlightResult {
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    int Level = 0;
    bool Won = false;
    int Score = 0;
    // A boss was released and promoted during the flight.
    bool BossSeen = false;
    // Steps from the flight's start to its end.
    int64_t Steps = 0;
};

// Where the headless program's stepped clock starts (`sortie --headless`).
inline const int64_t kHeadlessStartUtc = engine::TicksFromDate(2026, 1, 1, 12, 0, 0);

// How a run begins: the clock it reads and the player whose state file it finds.
struct RunStart {
    // Where the stepped clock starts.
    int64_t StartUtcTicks = engine::TicksFromDate(2026, 12, 18, 10, 30);
    // What every generator seeded from the clock takes instead (the program's --clock-seed).
    std::optional<int32_t> ClockSeed;
    // Written where the run's game reads it before it starts; none: a new player's.
    std::optional<PersistantState> State;
    // Loads the scene's pictures; none: nothing is drawn.
    engine::IImageLoader* Images = nullptr;
    // The texts' language (the program's --language); empty: the preferences' choice.
    std::string Language{};

    // The run `sortie --headless --play N --bot --clock-seed S` flies, for a player whose state
    // file is `state`.
    static RunStart Headless(int32_t seed, PersistantState state) {
        return {kHeadlessStartUtc, seed, std::move(state)};
    }
};

// A player flying `aircraft` with every upgrade and pilot extra at `level`: at 10, one who has
// bought everything there is.
inline PersistantState UpgradedPlayer(int32_t level, AircraftType aircraft = AircraftType::F35) {
    PersistantState state = GamePersister::CreateNewGameState();
    state.TutorialPlayed = true;
    state.SelectedAircraft = aircraft;
    UpgradeShop::SetEveryLevel(state, level);
    return state;
}

class PilotRun {
public:
    static constexpr int kStepsPerSecond = engine::FrameClock::kStepsPerSecond;
    // How long an ended run shows its end panel before the replay.
    static constexpr int kEndPanelSteps = 2 * kStepsPerSecond;

    // `name` keeps the run's folder apart from other runs of the same process. An Endless run
    // starts at level 1, as the menus start it, and goes on at once to the level asked for, as
    // if it had flown there: it carries the weapons the first level hands out. With `Images` in
    // `start` the scene loads its pictures through them; without, nothing is drawn.
    PilotRun(RunOptions options, const std::string& name, RunStart start = {})
        : folder(std::filesystem::temp_directory_path() /
                 ("sortie-pilot-" + name + "-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(start.StartUtcTicks)),
          app(folder),
          eng(clock) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        clock.SetSeedOverride(start.ClockSeed);
        if (start.State) {
            // A run the command line starts keeps its saves in a folder of its own.
            const std::filesystem::path saves = folder / "run";
            std::filesystem::create_directories(saves);
            std::string error;
            if (!WriteFileAtomically(saves / GamePersister::kStateFileName, WriteStateFile(*start.State),
                                     error))
                throw std::runtime_error("the run's state file was not written: " + error);
        }
        GameCore::ResetProcessState();
        const int level = options.Level;
        if (options.Mode == GameMode::Endless)
            options.Level = 1;
        RunScene::Services services{eng, app, nullptr, start.Images, SORTIE_SOURCE_ASSETS, false};
        services.Language = start.Language;
        scene = std::make_unique<RunScene>(services, options);
        if (level != options.Level)
            scene->Core().NextLevel(level);
        pilot = &AttachTestPilot(eng, scene->Core());
        stats.HighestLevel = scene->Core().LevelCounter();
    }
    ~PilotRun() {
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PilotRun(const PilotRun&) = delete;
    PilotRun& operator=(const PilotRun&) = delete;

    GameCore& Core() const { return scene->Core(); }
    TestPilot& Pilot() const { return *pilot; }
    engine::Engine& Engine() { return eng; }
    const RunStats& Stats() const { return stats; }
    const Hud& Interface() const { return scene->Interface(); }
    RunScene& Scene() const { return *scene; }

    int RegisteredObjects() const {
        const ObjectManager* objects = Core().ObjectManager;
        if (objects == nullptr)
            return 0;
        return static_cast<int>(objects->CollisionObjects().size() + objects->OtherObjects().size());
    }

    // One step of the game; an ended run is replayed (or the next level of the cycle started)
    // once its end panel has been up a while.
    void Step() {
        const GameState before = GameCore::State;
        eng.Step();
        ++stats.Steps;
        GameCore& core = Core();
        stats.PeakObjects = std::max(stats.PeakObjects, RegisteredObjects());
        stats.HighestLevel = std::max(stats.HighestLevel, core.LevelCounter());
        stats.BestScore = std::max(stats.BestScore, core.Score);
        // A flight begins with play, and in Endless runs again with each next level.
        if (GameCore::State == GameState::Playing && (!flightOpen || before == GameState::LevelComplete)) {
            if (flightOpen)
                EndFlight();
            flight = FlightResult{GameCore::Campaign, core.LevelCounter(), false, 0, false, 0};
            flightStart = stats.Steps;
            flightOpen = true;
        }
        if (!flight.BossSeen && BossReleased())
            flight.BossSeen = true;
        if (GameCore::State == GameState::LevelComplete && before != GameState::LevelComplete) {
            ++stats.LevelsCompleted;
            flight.Won = true;
        }
        if (GameCore::State != GameState::Restart) {
            restartSteps = 0;
            return;
        }
        if (flightOpen)
            EndFlight();
        if (++restartSteps == kEndPanelSteps)
            StartNextFlight();
    }

    void Steps(int64_t n) {
        for (int64_t i = 0; i < n; ++i) Step();
    }

    // Levels mode: once a flight has ended and its end panel has been up a while, the pilot goes
    // back to the menus and starts the next level of the list, as a player choosing it in the
    // campaign and level menus would; the list cycles. The first entry is the level under way.
    void CycleLevels(std::vector<RunOptions> levels) {
        cycle = std::move(levels);
        cycleIndex = 0;
    }
    // Told of every flight as it ends.
    void OnFlightEnd(std::function<void(const FlightResult&)> report) { flightEnd = std::move(report); }

private:
    // The core's boss is read only while the object manager still lists it: a destroyed boss
    // leaves the pointer behind.
    bool BossReleased() const {
        const GameCore& core = Core();
        if (!core.BossSpawned || core.Boss == nullptr || core.ObjectManager == nullptr)
            return false;
        const auto& live = core.ObjectManager->CollisionObjects();
        return std::find(live.begin(), live.end(), core.Boss) != live.end() && core.Boss->IsBoss;
    }

    void EndFlight() {
        flightOpen = false;
        if (!flight.Won)
            ++stats.Crashes;
        flight.Score = Core().Score;
        flight.Steps = stats.Steps - flightStart;
        if (flight.BossSeen)
            ++stats.BossesSeen;
        if (flightEnd)
            flightEnd(flight);
    }

    void StartNextFlight() {
        GameCore& core = Core();
        if (cycle.size() > 1) {
            cycleIndex = (cycleIndex + 1) % cycle.size();
            const RunOptions& next = cycle[cycleIndex];
            core.EndGameEnterMenu();
            GameCore::Campaign = next.Campaign;
            if (core.GuiHandler != nullptr)
                core.GuiHandler->StartGame(next.Level, next.Mode);
            else
                core.StartGame(next.Level, next.Mode);
            return;
        }
        const engine::Button* replay = Interface().ReplayButton;
        if (replay != nullptr && replay->ActiveInHierarchy())
            Interface().ReplayButton->Click();
        else
            core.EndGameReplay();
    }

    std::filesystem::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<RunScene> scene;
    TestPilot* pilot = nullptr;
    RunStats stats;
    int restartSteps = 0;
    std::vector<RunOptions> cycle;
    size_t cycleIndex = 0;
    FlightResult flight;
    bool flightOpen = false;
    int64_t flightStart = 0;
    std::function<void(const FlightResult&)> flightEnd;
};

}  // namespace sortie::soak
