/*
 * Attaches the save link to an end screen built by hand and checks the status line it leaves after
 * a good save, a folder that cannot be made and a save with no recording. The fixture supplies a
 * fresh folder, English strings, a fixed start time and a screen with its button; a RunCapture
 * living beside the link provides the recording.
 */
#include "content/run/SaveReplayButton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/replay/ReplayFile.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/replay/RunCapture.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

class SaveReplayButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        Localizer::Shared().Load(fs::path(SORTIE_SOURCE_ASSETS) / "strings", "en");
        screen = &canvas.Root().AddChild<engine::Widget>("GameEnd");
        button = &screen->AddChild<engine::Button>("SaveReplay");
    }
    void TearDown() override {
        Localizer::Shared().Clear();
        fs::remove_all(folder);
    }

    // The process id keeps test programs running side by side apart; tests within one process
    // share the path, so SetUp empties it first.
    const fs::path folder = fs::temp_directory_path() / ("sortie-savereplay-" + std::to_string(::getpid()));
    // The file name comes from this time: 9:41:07 on 23 December 2026 gives
    // replay-2026-12-23-094107. The clock stands before the engine because members are built in
    // order and the engine takes it.
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 41, 7));
    engine::Engine eng{clock};
    engine::Canvas canvas;
    engine::Widget* screen = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(SaveReplayButtonTest, SavesTheRunningRecordingAndSaysWhere) {
    // Has to exist before the steps run, since the saved file is expected to hold all 30 of them.
    RunCapture capture(eng, folder, "", {{"note", "end screen"}});
    SaveReplayButton* link = SaveReplayButton::Attach(eng.GetScene(), *screen, folder / "replays");
    ASSERT_NE(link, nullptr);
    eng.RunSteps(30);
    button->Click();
    const fs::path saved = folder / "replays" / "replay-2026-12-23-094107.replay";
    EXPECT_EQ(link->Status.Text, "Replay saved: " + saved.string());
    const engine::ReplayReadResult read = engine::ReplayFile::Read(saved, SORTIE_VERSION);
    ASSERT_TRUE(read.Ok()) << read.Message;
    EXPECT_EQ(read.Rec->Steps, 30);

    // Leaving the screen and coming back to it clears what the last save said.
    screen->SetActive(false);
    // A step while the screen is hidden keeps the text; it is cleared on the first step after the
    // screen returns.
    eng.Step();
    EXPECT_EQ(link->Status.Text, "Replay saved: " + saved.string());
    screen->SetActive(true);
    eng.Step();
    EXPECT_EQ(link->Status.Text, "");
}

TEST_F(SaveReplayButtonTest, SaysWhyNothingWasSaved) {
    // A plain file takes the folder's name, so creating the directory fails.
    std::ofstream(folder / "replays") << "a file where the folder should be";
    {
        RunCapture capture(eng, folder, "", {});
        SaveReplayButton* link = SaveReplayButton::Attach(eng.GetScene(), *screen, folder / "replays");
        ASSERT_NE(link, nullptr);
        link->Save();
        // Compares the beginning only, leaving the rest of the message open.
        EXPECT_EQ(link->Status.Text.rfind("Replay not saved: cannot make", 0), 0u) << link->Status.Text;
    }
    // The capture ended with the block above, so this link finds no recording and must not create
    // its folder either.
    SaveReplayButton* link = SaveReplayButton::Attach(eng.GetScene(), *screen, folder / "elsewhere");
    ASSERT_NE(link, nullptr);
    link->Save();
    EXPECT_EQ(link->Status.Text, "Replay not saved: nothing has been recorded");
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));

    engine::Widget& bare = canvas.Root().AddChild<engine::Widget>("NoButton");
    EXPECT_EQ(SaveReplayButton::Attach(eng.GetScene(), bare, folder), nullptr);
}

}  // namespace
}  // namespace sortie
