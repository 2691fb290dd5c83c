// Whole runs flown by the test pilot, recorded and then played back from the recording alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/replay/ReplayFile.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/GameCore.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/StateFile.h"
#include "game/pilot/TestPilot.h"
#include "game/progression/UpgradeShop.h"
#include "game/replay/RunCapture.h"
#include "game/replay/RunPlayback.h"
#include "game/replay/RunSummary.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"
#include "support/HostileFiles.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Twenty seconds of game time, counted in steps, so the length of a run does not depend on the
// machine's speed.
constexpr int64_t kSteps = 20 * engine::ClockService::kStepsPerSecond;

struct RunCase {
    const char* Name;
    RunOptions Options;
    // When set, Record puts a state file with the bought boost into the run folder before the
    // flight, so the recording has to carry that file for the replay to start alike.
    bool BombBoostBought;
};

// A fresh data folder and the process's game state reset around one run.
class RunFolder {
public:
    // The process id keeps test processes running side by side apart; the name keeps folders
    // within one process apart.
    explicit RunFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("sortie-replayrun-" + name + "-" + std::to_string(::getpid()))) {
        // Saves left by an earlier process that had the same id would otherwise become this run's
        // start files.
        fs::remove_all(path);
        fs::create_directories(path / "run");
        // GameCore keeps its state in statics, so whatever the previous run left there would leak
        // into this one.
        GameCore::ResetProcessState();
    }
    ~RunFolder() {
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        // The overload with an error code does not report failure by throwing; an exception
        // leaving a destructor would end the whole test process.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

// Builds the run as the program does: the taps first, then the scene, the pilot, the summary.
RunResult Fly(engine::Engine& eng, engine::IAppServices& app, const RunOptions& options, int64_t steps,
              std::shared_ptr<RunResult> result = std::make_shared<RunResult>()) {
    // The scene lives only as long as this call, while the engine belongs to the caller. The
    // figures survive because the result is shared with the RunSummary component, and a copy is
    // returned.
    RunScene scene(RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false}, options);
    AttachTestPilot(eng, scene.Core());
    eng.GetScene().CreateObject("RunSummary").AddComponent<RunSummary>(scene.Core(), result);
    eng.RunSteps(steps);
    return *result;
}

// Flies one case for kSteps under a capture, hands the figures back through result and returns the
// recording. The folder is deleted on return, so a replay cannot lean on files left by the
// recorded run.
engine::Recording Record(const RunCase& c, RunResult& result) {
    RunFolder folder(std::string(c.Name) + "-rec");
    if (c.BombBoostBought) {
        PersistantState state;
        state.NumStars = 5000;
        EXPECT_TRUE(UpgradeShop::BuyBoost(state, Boost::Bomb));
        const std::vector<uint8_t> bytes = WriteStateFile(state);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the capture and the scene are built.
        std::ofstream(folder.Path() / "run" / GamePersister::kStateFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::NullAppServices app(folder.Path());
    engine::Engine eng(clock);
    RunCapture capture(eng, folder.Path(), "run", {{"play", std::to_string(c.Options.Level)}});
    auto figures = std::make_shared<RunResult>();
    // The capture and the RunSummary share one RunResult, so the figures stored in the recording
    // are those the run produced. RecordedResult reads them back from it later.
    capture.SetResult(figures);
    result = Fly(eng, app, c.Options, kSteps, figures);
    return capture.Take();
}

// Each case is flown once under a capture and once from the decoded recording, and the two sets of
// figures must be equal.
TEST(ReplayRunTest, RecordedRunsReplayToTheSameScoreAndObjects) {
    const RunCase cases[] = {
        {"boost", {2, Campaign::Normal, GameMode::Levels}, true},
        {"desert", {1, Campaign::DesertStrike, GameMode::Levels}, false},
        {"endless", {1, Campaign::Normal, GameMode::Endless}, false},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RunResult recorded;
        const engine::Recording rec = Record(c, recorded);
        // Two runs in which nothing happened would also compare equal, so the recorded one must
        // have scored and made objects.
        EXPECT_GT(recorded.Score, 0);
        EXPECT_GT(recorded.Objects, 0);
        EXPECT_EQ(rec.Steps, kSteps);
        EXPECT_EQ(RecordedResult(rec), std::optional<RunResult>(recorded));
        bool stateRecorded = false;
        for (const auto& file : rec.Files) stateRecorded |= file.first == "run/state.vsk";
        // Only the boost case starts with a state file. The others start from an empty run folder,
        // and the recording must not contain a state file that was not there at the start.
        EXPECT_EQ(stateRecorded, c.BombBoostBought);

        // Through the file, then from another folder and another clock: only the recording counts.
        const engine::ReplayReadResult read =
            engine::ReplayFile::Decode(engine::ReplayFile::Encode(rec), SORTIE_VERSION);
        ASSERT_TRUE(read.Ok()) << read.Message;
        RunFolder folder(std::string(c.Name) + "-play");
        std::string error;
        // Must come before Fly builds the scene, so that the replay starts from the recorded saves
        // and not from an empty folder.
        ASSERT_TRUE(RunPlayback::WriteStartFiles(*read.Rec, folder.Path(), error)) << error;
        engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2031, 5, 2, 23, 59));
        // The seed is forced to another value as well as the date, so a replay that drew on this
        // clock instead of the recording would be apt to end with other figures.
        clock.SetSeedOverride(4242);
        engine::NullAppServices app(folder.Path());
        engine::Engine eng(clock);
        RunPlayback playback(eng, *read.Rec);
        // The step count comes from the recording, not from kSteps, and Fly makes a fresh
        // RunResult, so no recorded figure can slip into the comparison.
        const RunResult replayed = Fly(eng, app, c.Options, read.Rec->Steps);
        EXPECT_EQ(replayed, recorded);
        // Equal totals could hide a run that drifted and happened to end alike, so the playback
        // must also have used up the recording without a divergence.
        EXPECT_TRUE(playback.Finished());
        EXPECT_EQ(playback.Divergences(), 0);
    }
}

// With the preference on, a focus loss mid-flight pauses the run; the replay pauses before the
// same step, so it ends in the same place, still paused.
TEST(ReplayRunTest, AFocusLossPausesTheReplayWhereItPausedTheRun) {
    const RunOptions options{1, Campaign::Normal, GameMode::Levels};
    // The focus is lost between two steps: after kBefore steps are done and before step kBefore +
    // 1. kAfter more steps then pass while paused.
    constexpr int64_t kBefore = 8 * engine::ClockService::kStepsPerSecond;
    constexpr int64_t kAfter = 3 * engine::ClockService::kStepsPerSecond;
    engine::Recording rec;
    // Declared outside the block because the recorded run's scene, engine and folder must be gone
    // before the replay starts. RunFolder's destructor resets the static game state and would
    // otherwise do so under the replay.
    RunResult recorded;
    {
        RunFolder folder("focus-rec");
        // Only the recorded run's folder is given this file by hand; the replay gets it from the
        // recording's start files.
        std::ofstream(folder.Path() / "preferences.json") << R"({"pause_on_focus_loss": true})";
        engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
        engine::NullAppServices app(folder.Path());
        engine::Engine eng(clock);
        RunCapture capture(eng, folder.Path(), "run", {{"play", "1"}});
        auto figures = std::make_shared<RunResult>();
        capture.SetResult(figures);
        // Built here and not through Fly, because the scene has to stay alive between two batches
        // of steps to be told of the focus loss.
        RunScene scene(RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false}, options);
        AttachTestPilot(eng, scene.Core());
        eng.GetScene().CreateObject("RunSummary").AddComponent<RunSummary>(scene.Core(), figures);
        eng.RunSteps(kBefore);
        ASSERT_EQ(GameCore::State, GameState::Playing);
        ASSERT_FALSE(GameCore::GamePaused);
        // Two separate calls: this one puts the loss into the recording, the next one makes the
        // scene pause. Without this one the replay would fly on where the run had paused.
        capture.NoteFocusLoss();
        scene.WindowFocusLost();
        EXPECT_TRUE(GameCore::GamePaused);
        // The engine goes on stepping while the game is paused, so the recording is kBefore +
        // kAfter steps long.
        eng.RunSteps(kAfter);
        EXPECT_TRUE(GameCore::GamePaused);
        recorded = *figures;
        rec = capture.Take();
    }
    // A loss is stored as the number of steps completed before it.
    EXPECT_EQ(rec.FocusLosses, (std::vector<int64_t>{kBefore}));

    const engine::ReplayReadResult read = engine::ReplayFile::Decode(engine::ReplayFile::Encode(rec), SORTIE_VERSION);
    ASSERT_TRUE(read.Ok()) << read.Message;
    RunFolder folder("focus-play");
    std::string error;
    ASSERT_TRUE(RunPlayback::WriteStartFiles(*read.Rec, folder.Path(), error)) << error;
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2031, 5, 2, 23, 59));
    engine::NullAppServices app(folder.Path());
    engine::Engine eng(clock);
    RunPlayback playback(eng, *read.Rec);
    auto figures = std::make_shared<RunResult>();
    RunScene scene(RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false}, options);
    // Set before the first step so that the loss finds its handler. The handler holds a reference
    // to the scene, which must therefore outlive the last RunSteps.
    playback.SetFocusLossHandler([&scene] { scene.WindowFocusLost(); });
    AttachTestPilot(eng, scene.Core());
    eng.GetScene().CreateObject("RunSummary").AddComponent<RunSummary>(scene.Core(), figures);
    eng.RunSteps(kBefore);
    // After exactly kBefore steps the loss is not yet due; the single step that follows delivers
    // it. A replay that is one step early fails here, one that is one step late fails at the next
    // check.
    EXPECT_FALSE(GameCore::GamePaused);
    eng.RunSteps(1);
    EXPECT_TRUE(GameCore::GamePaused);
    // One of the kAfter steps is already spent, so the replay ends on the same step as the
    // recording.
    eng.RunSteps(kAfter - 1);
    EXPECT_EQ(*figures, recorded);
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(playback.Divergences(), 0);
}

// An hour of the test pilot's flight must stay well under 5 MB in memory. Measured over a minute
// after the start (the start files and the first level's set-up are not growth).
TEST(ReplayRunTest, AMinuteOfRecordedFlightGrowsTheRecordingLittle) {
    RunFolder folder("size");
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::NullAppServices app(folder.Path());
    engine::Engine eng(clock);
    RunCapture capture(eng, folder.Path(), "run", {{"play", "1"}, {"mode", "Endless"}});
    RunScene scene(RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false},
                   RunOptions{1, Campaign::Normal, GameMode::Endless});
    AttachTestPilot(eng, scene.Core());
    eng.RunSteps(10 * engine::ClockService::kStepsPerSecond);
    const size_t memoryBefore = capture.MemoryBytes();
    // Take does not end the capture: it goes on recording, and a second Take below returns the
    // longer recording.
    const size_t fileBefore = engine::ReplayFile::Encode(capture.Take()).size();
    eng.RunSteps(60 * engine::ClockService::kStepsPerSecond);
    const engine::Recording rec = capture.Take();
    // Both differences are unsigned, so a recording that shrank would wrap to a huge number and
    // fail the limits below.
    const size_t memoryPerMinute = capture.MemoryBytes() - memoryBefore;
    const size_t filePerMinute = engine::ReplayFile::Encode(rec).size() - fileBefore;
    std::printf("recording growth per minute: %zu bytes in memory, %zu in the file (%zu input events)\n",
                memoryPerMinute, filePerMinute, rec.Inputs.Count());
    EXPECT_GT(rec.Inputs.Count(), 1000u) << "the pilot must have flown";
    // The minute's growth is scaled to an hour: 5,000,000 bytes allow about 83,333 a minute in
    // memory, and the file's 2,000,000 allow about 33,333.
    EXPECT_LT(memoryPerMinute * 60, 5'000'000u);
    EXPECT_LT(filePerMinute * 60, 2'000'000u);
}

// A folder, FIFO or device under a start file's name, or a file past its reader's bound, is not
// copied into the recording (and the copy neither hangs nor reads without end); the regular
// files beside it are.
TEST(ReplayRunTest, TheCaptureCopiesOnlyWhatTheReadersWouldRead) {
    for (const sortie::testing::Hostile& hostile : sortie::testing::HostileFiles()) {
        SCOPED_TRACE(hostile.Name);
        RunFolder folder("hostile");
        const std::vector<RunCapture::StartFile>& files = RunCapture::StartFiles();
        for (const RunCapture::StartFile& file : files) {
            const fs::path at = folder.Path() / (file.InRunFolder ? "run" : "") / file.Name;
            // The first start file is the regular one that must survive; each other name gets the
            // hostile entry, made one byte past that file's own bound where size matters.
            if (&file == &files.front())
                std::ofstream(at) << "kept";
            else
                hostile.Make(at, file.MaxBytes + 1);
        }
        engine::ClockService clock = engine::ClockService::Stepped(0);
        engine::Engine eng(clock);
        RunCapture capture(eng, folder.Path(), "run", {});
        const engine::Recording rec = capture.Take();
        ASSERT_EQ(rec.Files.size(), 1u);
        // The recorded name is relative to the data folder, with the run folder in front. This
        // expects the first entry of StartFiles to be one that lives in the run folder.
        EXPECT_EQ(rec.Files[0], (std::pair<std::string, std::string>{"run/" + files.front().Name, "kept"}));
    }
}

// Played back, a replay writes only the start files the game reads, each within its reader's
// bound, once.
TEST(ReplayRunTest, OnlyKnownStartFilesWithinTheirBoundsAreWritten) {
    RunFolder folder("known");
    // Each set breaks one rule: a name that is no start file, a folder too deep, a known name in
    // the wrong folder, the same name twice, or a size one byte over the bound.
    const std::vector<std::pair<std::string, std::string>> refused[] = {
        {{"profile.sqlite", "SQLite format 3"}},
        {{"gamecontrollerdb.txt", "x"}},
        {{"run/deeper/state.vsk", "x"}},
        {{"run/preferences.json", "{}"}},
        {{"run/state.vsk", "a"}, {"run/state.vsk", "b"}},
        {{"settings.vsk", std::string(kMaxSaveFileBytes + 1, 'x')}},
        {{"preferences.json", std::string(PreferencesStore::kMaxFileBytes + 1, ' ')}},
    };
    for (const auto& files : refused) {
        engine::Recording rec;
        rec.Files = files;
        std::string error;
        EXPECT_FALSE(RunPlayback::WriteStartFiles(rec, folder.Path(), error)) << files[0].first;
        EXPECT_FALSE(error.empty());
    }
    engine::Recording rec;
    // The state file is accepted both directly in the data folder and in the run folder, and so is
    // its backup in the run folder.
    rec.Files = {{"state.vsk", "s"},
                 {"run/state.vsk.bak", "b"},
                 {"run/settings.vsk", "v"},
                 {"preferences.json", "{}"}};
    std::string error;
    EXPECT_TRUE(RunPlayback::WriteStartFiles(rec, folder.Path(), error)) << error;
}

TEST(ReplayRunTest, StartFilesStayInsideTheDataFolder) {
    RunFolder folder("names");
    // Joining an absolute path to a folder drops the folder, and "run/../../x" climbs out although
    // it begins inside: "run/.." is the data folder, and the next ".." is its parent.
    for (const char* name : {"../escape.vsk", "/tmp/abs.vsk", "run/../../x", ""}) {
        engine::Recording rec;
        rec.Files = {{name, "x"}};
        std::string error;
        EXPECT_FALSE(RunPlayback::WriteStartFiles(rec, folder.Path(), error)) << name;
        EXPECT_FALSE(error.empty());
    }
    engine::Recording rec;
    rec.Files = {{"run/state.vsk", "abc"}};
    std::string error;
    ASSERT_TRUE(RunPlayback::WriteStartFiles(rec, folder.Path(), error)) << error;
    std::ifstream in(folder.Path() / "run" / "state.vsk");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "abc");
}

TEST(ReplayRunTest, SaveReplayWritesTheRunningCaptureUnderAFreeName) {
    RunFolder folder("save");
    std::string error;
    // SaveReplayInto is not handed a capture but finds the running one itself. None exists yet, so
    // it returns nothing and explains why.
    EXPECT_FALSE(SaveReplayInto(folder.Path() / "replays", error).has_value());
    EXPECT_FALSE(error.empty());

    // Local time is UTC plus an hour here: the name carries the local time.
    engine::ClockService clock =
        engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 13, 5, 9), 36'000'000'000);
    engine::Engine eng(clock);
    RunCapture capture(eng, folder.Path(), "", {{"note", "menus"}});
    // Pressed before the first step, so the recording holds an input that can be recognised after
    // reading it back.
    eng.GetInput().OnKeyDown(engine::Key::Q);
    eng.RunSteps(5);
    // The replays folder does not exist yet; SaveReplayInto creates it, whereas RunCapture::Save
    // below refuses a missing folder.
    const auto first = SaveReplayInto(folder.Path() / "replays", error);
    const auto second = SaveReplayInto(folder.Path() / "replays", error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->filename(), "replay-2026-12-23-140509.replay");
    // No step runs between the two saves, so both ask for the same name, and the second gets "-2"
    // instead of overwriting the first.
    EXPECT_EQ(second->filename(), "replay-2026-12-23-140509-2.replay");
    const engine::ReplayReadResult read = engine::ReplayFile::Read(*second, SORTIE_VERSION);
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(read.Rec->Steps, 5);
    EXPECT_EQ(read.Rec->Inputs.Events().back().Event, engine::MakeInputEvent(engine::InputEvent::Type::KeyDown, 0,
                                                                    static_cast<int32_t>(engine::Key::Q)));
    // Saved through the durable writer: no temporary file is left, and a missing folder is an error.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "replays"))
        EXPECT_EQ(entry.path().extension(), ".replay") << entry.path();
    EXPECT_FALSE(capture.Save(folder.Path() / "no-such-folder" / "x.replay", error));
    EXPECT_FALSE(error.empty());
    // A FIFO put where the recording goes after the run started is not renamed over.
    sortie::testing::MakeFifo(folder.Path() / "fifo.replay", 0);
    // The error still holds the missing folder's message, and the check below must see only what
    // this Save reports.
    error.clear();
    EXPECT_FALSE(capture.Save(folder.Path() / "fifo.replay", error));
    EXPECT_NE(error.find("is a FIFO, not a file that can be replaced"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(folder.Path() / "fifo.replay"));
}

}  // namespace
}  // namespace sortie
