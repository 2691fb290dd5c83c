// The notice a failed save puts on the screen, on the real game scene.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "../../soak/PilotRun.h"
#include "content/hud/SaveNotice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "services/Localizer.h"
#include "services/WriteFaults.h"

namespace sortie {
namespace {

using soak::PilotRun;

void LoadLanguage(const char* language) {
    // A failed ASSERT returns from this helper only, so the calling test carries on with whatever
    // strings are loaded.
    ASSERT_TRUE(Localizer::Shared().Load(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings", language));
}

struct ReasonCase {
    const char* Language;
    int Code;
    const char* Expected;
};

class SaveNoticeTextTest : public ::testing::TestWithParam<ReasonCase> {
protected:
    // The localizer is shared by the whole process, so a German case would otherwise leave its
    // strings to the tests that follow.
    ~SaveNoticeTextTest() override { Localizer::Shared().Clear(); }
};

TEST_P(SaveNoticeTextTest, SaysWhyInThePlayersLanguage) {
    const ReasonCase& c = GetParam();
    LoadLanguage(c.Language);
    // The message inside the error must not reach the player: the text follows from the code and
    // the language alone.
    EXPECT_EQ(SaveFailureText(FileWriteError{c.Code, "state.vsk: cannot write"}), c.Expected);
}

// Codes with the same meaning for the player share a sentence: ENOSPC and EFBIG both read as a
// full disk, EROFS and EACCES as a folder that cannot be written. EIO stands for the general
// wording.
INSTANTIATE_TEST_SUITE_P(
    Reasons, SaveNoticeTextTest,
    ::testing::Values(ReasonCase{"en", ENOSPC, "Could not save: the disk is full"},
                      ReasonCase{"en", EFBIG, "Could not save: the disk is full"},
                      ReasonCase{"en", EROFS, "Could not save: the data folder cannot be written"},
                      ReasonCase{"en", EACCES, "Could not save: the data folder cannot be written"},
                      ReasonCase{"en", EIO, "Could not save: the file could not be written"},
                      ReasonCase{"de", ENOSPC, "Speichern nicht möglich: Der Datenträger ist voll"},
                      ReasonCase{"de", EROFS, "Speichern nicht möglich: Der Datenordner ist schreibgeschützt"},
                      ReasonCase{"de", EIO, "Speichern nicht möglich: Die Datei konnte nicht geschrieben werden"}));

SaveNotice& NoticeOf(PilotRun& run) {
    const std::vector<SaveNotice*> notices = run.Engine().GetScene().FindComponents<SaveNotice>(true);
    EXPECT_EQ(notices.size(), 1u);
    return *notices.front();
}

// The game's own save fails on a full disk, is reported as failed, and the player reads why
// until the notice's time is up; the next save with room again goes through.
TEST(SaveNoticeTest, AFailedSaveOfTheGameShowsWhyForAWhile) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "notice-full");
    run.Pilot().Enabled = false;
    run.Steps(PilotRun::kStepsPerSecond);
    // Loaded before the save fails, because the line's text is compared in English below.
    LoadLanguage("en");
    SaveNotice& notice = NoticeOf(run);
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(notice.Line.Root->ActiveInHierarchy());
    const PersistantState before = GameCore::GamePersister->LoadState();
    // Changes the state in memory only. The file must stay equal to `before` through the failed
    // save and hold five more stars after the good one.
    GameCore::PersistantState.NumStars += 5;
    {
        // The faults last for this block only, so the load and the second save below meet a
        // working disk.
        ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 0);
        EXPECT_FALSE(run.Core().SaveLocal());
    }
    // SaveLocal only reports the failure; the notice is checked after a step of the scene has let
    // it take that up.
    run.Step();
    EXPECT_TRUE(notice.Showing());
    EXPECT_TRUE(notice.Line.Root->ActiveInHierarchy());
    EXPECT_EQ(notice.Line.Front->GetText(), "Could not save: the disk is full");
    EXPECT_EQ(GameCore::GamePersister->LoadState(), before);
    run.Steps(SaveNotice::kShowSteps);
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(notice.Line.Root->ActiveInHierarchy());

    EXPECT_TRUE(run.Core().SaveLocal()) << "the next save, with room again, goes through";
    run.Step();
    EXPECT_FALSE(notice.Showing());
    EXPECT_EQ(GameCore::GamePersister->LoadState().NumStars, before.NumStars + 5);
}

// Saves that fail while the game starts, before the notice's first step, are shown too.
TEST(SaveNoticeTest, ASaveThatFailsAtTheStartIsShown) {
    // Declared ahead of the run so that the saves made while the run is being constructed fail as
    // well.
    ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 0);
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "notice-start");
    run.Pilot().Enabled = false;
    run.Step();
    // Without a failed save during the start, the check below would say nothing about failures
    // that came before the notice's first step.
    ASSERT_GT(GameCore::GamePersister->FailedSaves(), 0) << "the start saves nothing to fail";
    EXPECT_TRUE(NoticeOf(run).Showing());
}

}  // namespace
}  // namespace sortie
