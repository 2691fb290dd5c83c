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

struct NoticeCase {
    const char* Language;
    int Code;
    const char* Expected;
};

class SaveNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

// The save fails, is reported as failed, and the player reads why in their language until the
// notice's time is up.
TEST_P(SaveNoticeTest, AFailedSaveShowsWhyForAWhile) {
    const NoticeCase& c = GetParam();
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "notice");
    run.Pilot().Enabled = false;
    run.Steps(PilotRun::kStepsPerSecond);
    ASSERT_TRUE(Localizer::Shared().Load(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings", c.Language));
    const std::vector<SaveNotice*> notices = run.Engine().GetScene().FindComponents<SaveNotice>();
    ASSERT_EQ(notices.size(), 1u);
    SaveNotice& notice = *notices.front();
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(notice.Line.Root->ActiveInHierarchy());

    // The persister tells of a failed save.
    GameCore::GamePersister->OnSaveFailed(FileWriteError{c.Code, "state.vsk: cannot write"});
    EXPECT_TRUE(notice.Showing());
    EXPECT_TRUE(notice.Line.Root->ActiveInHierarchy());
    EXPECT_EQ(notice.Line.Front->GetText(), c.Expected);
    run.Steps(SaveNotice::kShowSteps);
    EXPECT_FALSE(notice.Showing());
    EXPECT_FALSE(notice.Line.Root->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, SaveNoticeTest,
    ::testing::Values(NoticeCase{"en", ENOSPC, "Could not save: the disk is full"},
                      NoticeCase{"en", EFBIG, "Could not save: the disk is full"},
                      NoticeCase{"en", EROFS, "Could not save: the data folder cannot be written"},
                      NoticeCase{"en", EACCES, "Could not save: the data folder cannot be written"},
                      NoticeCase{"en", EIO, "Could not save: the file could not be written"},
                      NoticeCase{"de", ENOSPC, "Speichern nicht möglich: Der Datenträger ist voll"},
                      NoticeCase{"de", EROFS, "Speichern nicht möglich: Der Datenordner ist schreibgeschützt"}));

TEST(SaveNoticeGameTest, TheGamesOwnSaveOnAFullDiskFailsAndShowsTheNotice) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "notice-full");
    run.Pilot().Enabled = false;
    run.Steps(PilotRun::kStepsPerSecond);
    ASSERT_TRUE(Localizer::Shared().Load(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings", "en"));
    SaveNotice& notice = *run.Engine().GetScene().FindComponents<SaveNotice>().front();
    const PersistantState before = GameCore::GamePersister->LoadState();
    GameCore::PersistantState.NumStars += 5;
    {
        ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 0);
        EXPECT_FALSE(run.Core().SaveLocal());
    }
    run.Step();
    EXPECT_TRUE(notice.Showing());
    EXPECT_EQ(notice.Line.Front->GetText(), "Could not save: the disk is full");
    EXPECT_EQ(GameCore::GamePersister->LoadState(), before);
    EXPECT_TRUE(run.Core().SaveLocal()) << "the next save, with room again, goes through";
    EXPECT_EQ(GameCore::GamePersister->LoadState().NumStars, before.NumStars + 5);
}

}  // namespace
}  // namespace sortie
