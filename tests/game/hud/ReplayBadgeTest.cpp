// A recorded run played back says so in the flight view; a live run does not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/hud/ReplayBadge.h"
#include "game/pilot/TestPilot.h"
#include "game/replay/RunCapture.h"
#include "game/replay/RunPlayback.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Three seconds of game time. The live run and the playback take the same number of steps, which
// is why the playback can be expected to be finished at the end.
constexpr int64_t kSteps = 3 * engine::ClockService::kStepsPerSecond;

// A temporary folder for one run that also isolates the process-wide state. The game core is reset
// on entry and on exit, and the shared localizer is cleared on exit, so the German texts of the
// playback do not reach later tests.
class Folder {
public:
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("sortie-replaybadge-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path / "run");
        GameCore::ResetProcessState();
    }
    ~Folder() {
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        // The overload with an error code does not throw, which matters in a destructor; a failed
        // removal is let pass.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

const engine::Widget& BadgeOf(const RunScene& scene) {
    return *scene.Interface().Replay->Root;
}

TEST(ReplayBadgeTest, ShowsWhileARecordingPlaysBackAndNeverInALiveRun) {
    const RunOptions options{1, Campaign::Normal, GameMode::Levels};
    engine::Recording recording;
    {
        // The inner scope ends the live run before the playback starts: its scene goes first,
        // being declared last, and the folder goes last and resets the game core. Only the
        // recording, declared outside, lives on.
        Folder folder("live");
        engine::ClockService clock =
            engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
        engine::NullAppServices app(folder.Path());
        engine::Engine eng(clock);
        RunCapture capture(eng, folder.Path(), "run", {{"play", "1"}});
        RunScene scene(RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false}, options);
        AttachTestPilot(eng, scene.Core());
        for (int64_t i = 0; i < kSteps; ++i) {
            eng.RunSteps(1);
            ASSERT_FALSE(BadgeOf(scene).ActiveInHierarchy()) << "step " << i;
        }
        recording = capture.Take();
    }
    Folder folder("replay");
    std::string error;
    // The start files must be in the folder before the services and the scene that use it are
    // made.
    ASSERT_TRUE(RunPlayback::WriteStartFiles(recording, folder.Path(), error)) << error;
    // The clock starts at another date than in the live run, and the playback must still show no
    // divergence.
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2031, 5, 2, 23, 59));
    engine::NullAppServices app(folder.Path());
    engine::Engine eng(clock);
    RunPlayback playback(eng, recording);
    // The last value asks for German, which the label's text confirms at the end.
    RunScene scene(
        RunScene::Services{
            eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false, nullptr, {}, nullptr, "de"},
        options);
    AttachTestPilot(eng, scene.Core());
    for (int64_t i = 0; i < kSteps; ++i) {
        eng.RunSteps(1);
        ASSERT_TRUE(BadgeOf(scene).ActiveInHierarchy()) << "step " << i;
    }
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(playback.Divergences(), 0);
    // Once the flight is over the end screen takes its place.
    scene.Core().EndGameEnterMenu();
    // The badge follows the game's state during a step, so one has to run before the change can be
    // seen.
    eng.RunSteps(1);
    // Asks for the badge's own flag, so it must be switched off itself and not merely sit under a
    // hidden parent.
    EXPECT_FALSE(BadgeOf(scene).ActiveSelf());
    const auto* label = BadgeOf(scene).FindChild<engine::Text>("Label/Front");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Wiedergabe");
}

}  // namespace
}  // namespace sortie
