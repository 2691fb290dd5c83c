#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sortie {
namespace {

class LeaderboardScreenTest : public ::testing::Test {
protected:
    LeaderboardScreenTest() : world("boards"), screen(*world.screens.Leaderboards) {}

    LeaderboardEntry Entry(int rank, const std::string& player, int64_t score) {
        return {rank, player, score, engine::TicksFromDate(2026, 12, 20 + rank % 3, 8, 0), ""};
    }

    // Must stay declared before the reference, which the constructor binds through world.screens.
    testing::ProgressWorld world;
    LeaderboardScreen& screen;
};

TEST_F(LeaderboardScreenTest, DatesAreShownAsDays) {
    EXPECT_EQ(LeaderboardScreen::DateText(engine::TicksFromDate(2026, 3, 7, 23, 59)), "2026-03-07");
}

TEST_F(LeaderboardScreenTest, TopEntriesWithThePlayersBestHighlighted) {
    bool signedIn = false;
    world.service->SignIn([&](ServiceStatus s) { signedIn = s == ServiceStatus::Success; });
    world.service->Pump();
    ASSERT_TRUE(signedIn);
    const std::string me = world.service->PlayerId();

    std::vector<LeaderboardEntry> top;
    for (int i = 1; i <= 12; ++i)
        top.push_back(Entry(i, i == 11 ? me : "pilot" + std::to_string(i), 1000 - i));
    screen.Open();
    // Boards without an entry in this map count as empty, which the step to board 1 relies on.
    screen.Present({{"leaderboard_high_score", top}, {"leaderboard_endless__normal", {Entry(1, me, 9)}}});
    EXPECT_EQ(screen.Board(), 0);
    EXPECT_EQ(screen.Title.Text, Localizer::GetString("BoardHighScore"));
    EXPECT_EQ(screen.Rows[0].Player->GetText(), "pilot1");
    EXPECT_EQ(screen.Rows[0].Score->GetText(), "999");
    EXPECT_EQ(screen.Rows[0].Date->GetText(), "2026-12-21");
    // Eleventh: below the top ten, so it takes the extra row, highlighted.
    EXPECT_EQ(screen.HighlightedRow(), LeaderboardScreen::kRows);
    EXPECT_EQ(screen.Rows[10].Rank->GetText(), "11");
    EXPECT_EQ(screen.Rows[10].Background->Tint, screen.HighlightColor);
    EXPECT_EQ(screen.Rows[0].Background->Tint, screen.RowColor);

    screen.NextButton->Click();
    EXPECT_EQ(screen.Board(), 1);
    EXPECT_FALSE(screen.Rows[0].Background->ActiveSelf());  // no scores on this board
    EXPECT_TRUE(screen.Status.Root->ActiveSelf());
    // Two steps back from board 1 pass 0 and wrap to 6, the last board. One more reaches 5, the
    // endless board given above, whose single entry is the player's, so the highlight moves to row
    // 0 and the extra row disappears.
    screen.PreviousButton->Click();
    screen.PreviousButton->Click();
    EXPECT_EQ(screen.Board(), 6);
    screen.PreviousButton->Click();
    EXPECT_EQ(screen.Board(), 5);
    EXPECT_EQ(screen.HighlightedRow(), 0);
    EXPECT_FALSE(screen.Rows[10].Background->ActiveSelf());

    screen.BackButton->Click();
    EXPECT_FALSE(screen.Shown());
}

TEST_F(LeaderboardScreenTest, SignedOutItSaysSo) {
    screen.Open();
    world.service->Pump();
    EXPECT_TRUE(screen.Status.Root->ActiveSelf());
    EXPECT_EQ(screen.Status.Text, Localizer::GetString("LeaderboardSignIn"));
    // With nobody signed in no row belongs to the player, and -1 stands for that.
    EXPECT_EQ(screen.HighlightedRow(), -1);
}

TEST_F(LeaderboardScreenTest, TheServicesBoardsReachTheScreen) {
    world.service->SignIn({});
    world.service->Pump();
    world.service->ReportScore("leaderboard_high_score", 4321, {});
    world.service->Pump();
    screen.Open();
    EXPECT_TRUE(screen.Status.Root->ActiveSelf());  // still loading
    world.service->Pump();
    EXPECT_EQ(screen.Rows[0].Score->GetText(), "4321");
    EXPECT_EQ(screen.HighlightedRow(), 0);
    EXPECT_FALSE(screen.Status.Root->ActiveSelf());
}

}  // namespace
}  // namespace sortie
