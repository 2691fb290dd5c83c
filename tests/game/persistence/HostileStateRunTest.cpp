// A state file holding values at the edges of a 32-bit integer, flown through the real game: the
// scene `sortie --play 1 --bot` builds, headless. Nothing the flight adds wraps round, and what is
// saved reads back in range.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/Saturating.h"
#include "game/persistence/StateFile.h"
#include "game/pilot/TestPilot.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The rows hit both ends from both signs: kMin + kMin stays at kMin, while their product is
// positive and stops at kMax; kMax + kMin is exactly -1 and needs no stop. In the last row 2^20
// times 2^12 is 2^32, which would wrap to 0 in 32 bits, so a check that looked just for a flipped
// sign would miss it.
TEST(SaturatingTest, SumsAndProductsStopAtTheEnds) {
    struct Case {
        int32_t A, B, Sum, Product;
    };
    for (const Case& c :
         {Case{2, 3, 5, 6}, Case{kMax, 1, kMax, kMax}, Case{kMax, kMax, kMax, kMax},
          Case{kMin, -1, kMin, kMax}, Case{kMin, kMin, kMin, kMax}, Case{kMax, kMin, -1, kMin},
          Case{-7, 3, -4, -21}, Case{1 << 20, 1 << 12, (1 << 20) + (1 << 12), kMax}}) {
        EXPECT_EQ(SaturatingAdd(c.A, c.B), c.Sum) << c.A << " + " << c.B;
        EXPECT_EQ(SaturatingMultiply(c.A, c.B), c.Product) << c.A << " * " << c.B;
    }
}

// A file that cannot be opened gives an empty vector, which ReadStateFile refuses, so a missing
// state file shows up at saved.Ok().
std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostileStateRunTest, CountersAtTheEdgeSurviveAFlight) {
    const fs::path folder =
        fs::temp_directory_path() / ("sortie-hostile-state-" + std::to_string(::getpid()));
    // The process id keeps test processes running side by side apart, but ids are reused, so
    // anything left under the same name goes first.
    fs::remove_all(folder);
    fs::create_directories(folder / "run");
    // GameCore keeps its state in statics that outlive a test, so it is reset before the flight
    // and again after it.
    GameCore::ResetProcessState();

    PersistantState hostile = GamePersister::CreateNewGameState();
    hostile.TutorialPlayed = true;
    hostile.NumStars = kMax;
    hostile.PlayerStats.SecondsPlayed = kMax;
    hostile.PlayerStats.Deaths = kMax;
    hostile.PilotState.Level = kMax;
    hostile.PilotState.UpgradeLevel = kMax;
    hostile.PilotState.Xp = kMax;
    hostile.PilotState.MgFireRateUpgrade = kMax;
    hostile.Aircrafts[0].ShieldLevel = kMax;
    hostile.NormalLevelStates.Add({kMax, 3});
    const std::vector<uint8_t> bytes = WriteStateFile(hostile);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are on disk before RunScene is built.
    std::ofstream(folder / "run" / GamePersister::kStateFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0));
    engine::NullAppServices app(folder);
    engine::Engine eng(clock);
    auto scene = std::make_unique<RunScene>(
        RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false},
        RunOptions{1, Campaign::Normal, GameMode::Levels});
    AttachTestPilot(eng, scene->Core());
    // Read in range, nothing the run adds to it wraps.
    EXPECT_EQ(GameCore::PersistantState.GetLevel(kMax, Campaign::Normal), nullptr);
    EXPECT_EQ(GameCore::PersistantState.PilotState.Level, StateLimits::kMaxPilotLevel);
    int stepsFlown = 0;
    // Three things end the loop: the step cap, a SecondsPlayed that has left kMax, or the Restart
    // state. The check after the loop accepts just the last.
    for (; stepsFlown < 40000 && GameCore::PersistantState.PlayerStats.SecondsPlayed == kMax &&
           GameCore::State != GameState::Restart;
         stepsFlown += 100) {
        eng.RunSteps(100);
        ASSERT_GE(GameCore::PersistantState.NumStars, 0) << "after " << stepsFlown << " steps";
    }
    EXPECT_EQ(GameCore::State, GameState::Restart) << "the flight never ended";
    // Stars were earned on the way (pickups, the level's own), each one stopping at the top.
    const int earned = scene->Core().GuiHandler != nullptr ? scene->Core().GuiHandler->LevelStars : 0;
    eng.RunSteps(3000);
    // Copied before the teardown, which comes ahead of the checks because a failing ASSERT leaves
    // the function and would skip it.
    const PersistantState live = GameCore::PersistantState;
    scene.reset();
    GameCore::ResetProcessState();
    Localizer::Shared().Clear();

    // Without this, NumStars could equal kMax simply because nothing was ever added to it.
    EXPECT_GT(earned, 0);
    EXPECT_EQ(live.NumStars, kMax);
    EXPECT_EQ(live.PlayerStats.SecondsPlayed, kMax);
    EXPECT_GE(live.PlayerStats.Deaths, 0);
    EXPECT_GE(live.PilotState.Level, 1);
    // The run ended and was saved, with every counter where it stopped.
    const StateReadResult saved = ReadStateFile(ReadAll(folder / "run" / GamePersister::kStateFileName));
    ASSERT_TRUE(saved.Ok()) << saved.Error;
    EXPECT_EQ(saved.State->NumStars, kMax);
    EXPECT_EQ(saved.State->PlayerStats.SecondsPlayed, kMax);
    EXPECT_EQ(saved.State->PlayerStats.Deaths, kMax);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace sortie
