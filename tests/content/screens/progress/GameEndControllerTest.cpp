/*
 * Tests the end screen of a flight, where the score is paid into the pilot's XP in portions while
 * a bar fills and levels rise. EndFlight shows the screen through the gui and RunTransfer advances
 * it until the score is used up; other tests advance it in steps of 1/300 s to look at a moment in
 * between. A button press cuts the transfer short, pays the rest and raises a flag that the game
 * core takes. Further tests cover perks, the top level, which buttons appear, fading, pad
 * selection and the ways to the hangar and upgrades.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/PlayerUpgrader.h"
#include "content/screens/progress/RankHandler.h"
#include "content/screens/progress/UpgradeButton.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "content/weapons/SidePanelLayout.h"
#include "game/weapons/SideController.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/PlayerLevel.h"

namespace sortie {
namespace {

class GameEndControllerTest : public ::testing::Test {
protected:
    GameEndControllerTest() : world("end"), end(*world.screens.GameEnd) {}

    // The end of a flight as the interface handler shows it.
    void EndFlight(int score, bool complete = false) {
        // The score is set in the core as well as passed to the gui, because the transfer draws
        // its portions from the core: Score falls to 0 while ShownScore() rises to the full
        // amount.
        world.core->Score = score;
        world.gui->SetGameOver(score, 12345, complete, 3);
    }
    // Runs the screen until its transfer ends; returns the ticks of 0.1 s it took.
    int RunTransfer(int maxTicks = 100000) {
        // One tick is 30 steps of 1/300 s, which is 0.1 s. The limit on ticks keeps a transfer
        // that never ends from hanging the test run.
        int ticks = 0;
        while (end.TransferringScore() && ticks < maxTicks) {
            for (int i = 0; i < 30; ++i) end.Advance(1.0f / 300.0f);
            ++ticks;
        }
        return ticks;
    }

    // Must stay ahead of end, which refers to a screen owned by this world.
    testing::ProgressWorld world;
    GameEndController& end;
};

TEST_F(GameEndControllerTest, TransferSpeedsByScore) {
    // Each upper bound belongs to the slower speed: 5000 is still paid at 100 a portion, 5001
    // already at 200.
    const struct {
        int Score, Speed;
    } cases[] = {{0, 100},     {5000, 100},   {5001, 200},   {10000, 200},  {10001, 500},
                 {20000, 500}, {20001, 1000}, {50000, 1000}, {50001, 3000}, {900000, 3000}};
    for (const auto& c : cases) EXPECT_EQ(GameEndController::TransferSpeedFor(c.Score), c.Speed) << c.Score;
}

TEST_F(GameEndControllerTest, AScoreIsPaidInPortionsIntoXp) {
    world.Pilot().Xp = 100;
    EndFlight(950);
    EXPECT_TRUE(end.Shown());
    EXPECT_TRUE(end.TransferringScore());
    EXPECT_EQ(end.ShownScore(), 0);
    // Thirty steps of 1/300 s can add up to slightly less than 0.1 in floating point, so one more
    // makes sure that the first tick has come, and no second one. It moves 100 points: the score
    // falls from 950 to 850 and XP rises from 100 to 200.
    for (int i = 0; i < 31; ++i) end.Advance(1.0f / 300.0f);  // just past one tick
    EXPECT_EQ(end.ShownScore(), 100);
    EXPECT_EQ(world.core->Score, 850);
    EXPECT_EQ(world.Pilot().Xp, 200);
    RunTransfer();
    // Nine portions of 100 and a last one of 50 make up the 950, so the final portion must not be
    // rounded up to a full one.
    EXPECT_EQ(end.ShownScore(), 950);
    EXPECT_EQ(world.core->Score, 0);
    EXPECT_EQ(world.Pilot().Xp, 1050 - 1000);  // one level up on the way
    EXPECT_EQ(world.Pilot().Level, 2);
    EXPECT_EQ(end.ScoreText.Text, "Score 950");
    EXPECT_EQ(end.HighScoreText.Text, "HighScore 12345");
}

TEST_F(GameEndControllerTest, TwoLevelUpsWaitForAFullBarEach) {
    // Level 1 -> 2 needs 1000, 2 -> 3 needs 3000.
    EndFlight(4500);
    ASSERT_EQ(end.TransferSpeed(), 100);
    // -1 stands for not reached yet, so each level's tick is recorded once, at its first
    // appearance.
    int levelAt2 = -1;
    int levelAt3 = -1;
    for (int tick = 1; end.TransferringScore() && tick < 2000; ++tick) {
        for (int i = 0; i < 30; ++i) end.Advance(1.0f / 300.0f);
        if (levelAt2 < 0 && world.Pilot().Level == 2) {
            levelAt2 = tick;
            EXPECT_LT(end.XpBar.Xp(), 0.06f);  // restarted from empty within this tick
            EXPECT_EQ(world.screens.Parts->RankHandler.Shown(), 2);
        }
        if (levelAt3 < 0 && world.Pilot().Level == 3)
            levelAt3 = tick;
        // Never more than one tick of filling past a full bar.
        EXPECT_LE(end.XpBar.Xp(), 1.06f);
    }
    // The bar fills at half a bar a second, so each level takes two seconds (twenty ticks,
    // give or take the tick that starts it), though the first level's XP was in after ten.
    EXPECT_GE(levelAt2, 20);
    EXPECT_LE(levelAt2, 23);
    EXPECT_GE(levelAt3 - levelAt2, 20);
    EXPECT_LE(levelAt3 - levelAt2, 22);
    EXPECT_EQ(world.Pilot().Level, 3);
    // 4500 points less 1000 for level 2 and 3000 for level 3 leave 500.
    EXPECT_EQ(world.Pilot().Xp, 500);
    EXPECT_EQ(end.ShownScore(), 4500);
    // Two levels make perks due: the chooser is up and the replay button hidden.
    EXPECT_TRUE(world.screens.Parts->PlayerUpgrader.Root->ActiveSelf());
    EXPECT_FALSE(end.ReplayButton->ActiveSelf());
}

TEST_F(GameEndControllerTest, AButtonMidTransferPaysTheRestAndSaves) {
    EndFlight(30000);  // 1000 per portion
    // Just over one second, or ten ticks. At 1000 a portion no more than 10000 of the 30000 can
    // have been paid, so the click lands well inside the transfer.
    for (int i = 0; i < 301; ++i) end.Advance(1.0f / 300.0f);
    ASSERT_TRUE(end.TransferringScore());
    end.ReplayButton->Click();
    EXPECT_FALSE(end.TransferringScore());
    EXPECT_TRUE(end.Replay);
    EXPECT_EQ(world.core->Score, 0);
    EXPECT_EQ(end.ShownScore(), 30000);
    // 1000 + 3000 + 5000 + 5000 + 5000 + 10000 = 29000 reach level 7 with 1000 left, one level
    // at most per portion of 1000.
    EXPECT_EQ(world.Pilot().Level, 7);
    EXPECT_EQ(world.Pilot().Xp, 1000);
    const PersistantState saved = world.Saved();
    EXPECT_EQ(saved.PilotState.Level, 7);
    EXPECT_EQ(saved.PilotState.Xp, 1000);

    // TakeFlags hands the raised flags over and clears them. The second call must find nothing, or
    // one press would be acted on twice.
    bool replay = false, play = false, back = false;
    end.TakeFlags(replay, play, back);
    EXPECT_TRUE(replay);
    EXPECT_FALSE(play || back);
    end.TakeFlags(replay, play, back);
    EXPECT_FALSE(replay);
}

TEST_F(GameEndControllerTest, TheGameCoreLeavesOnTheRaisedFlag) {
    // Given a known state so that the change made by the core can be seen below.
    GameCore::State = GameState::Restart;
    EndFlight(500);
    // Steps the whole world and not just the screen, since it is the core that has to notice the
    // flag.
    world.Steps(2);
    EXPECT_EQ(GameCore::State, GameState::Restart);  // nothing pressed yet
    end.BackButton->Click();
    EXPECT_EQ(world.Pilot().Xp, 500);  // paid out before leaving
    world.Steps(1);
    EXPECT_NE(GameCore::State, GameState::Restart);
    EXPECT_FALSE(end.GoBack);  // taken by the core
}

TEST_F(GameEndControllerTest, TheButtonsFadeInButAreNeverHiddenWhileTheyTakeClicks) {
    EndFlight(500, true);
    ASSERT_NE(end.ReplayButton, nullptr);
    ASSERT_NE(end.PlayButton, nullptr);
    struct Moment {
        float Seconds;  // since the screen showed
        float Alpha;
    };
    // The buttons stay at the floor for half a second and then brighten evenly until one second.
    // At 0.75 s they are halfway, at the mean of the floor and 1.
    const Moment moments[] = {{0.0f, GameEndController::kFadeFloor},
                              {0.5f, GameEndController::kFadeFloor},
                              {0.75f, (1.0f + GameEndController::kFadeFloor) * 0.5f},
                              {1.0f, 1.0f},
                              {3.0f, 1.0f}};
    float at = 0.0f;
    for (const Moment& m : moments) {
        // `at` runs on from one moment to the next, so the times count from the showing of the
        // screen. The small margin stops rounding from adding an extra step.
        for (; at < m.Seconds - 1e-4f; at += 1.0f / 300.0f) end.Advance(1.0f / 300.0f);
        EXPECT_NEAR(end.ReplayButton->Alpha, m.Alpha, 0.01f) << m.Seconds << " s";
        EXPECT_NEAR(end.PlayButton->Alpha, m.Alpha, 0.01f) << m.Seconds << " s";
    }
    EndFlight(500, true);
    EXPECT_NEAR(end.PlayButton->Alpha, GameEndController::kFadeFloor, 1e-6f) << "every showing fades again";
    ASSERT_TRUE(end.PlayButton->IsInteractable());
    end.PlayButton->Click();
    EXPECT_TRUE(end.Play) << "the faint button works at once";
}

TEST_F(GameEndControllerTest, AZeroScoreEndsAtOnceAndOffersADuePerk) {
    // Level 2 is ahead of the pilot's UpgradeLevel, which is what makes a perk due; taking it
    // below brings UpgradeLevel to 2.
    world.Pilot().Level = 2;
    EndFlight(0);
    for (int i = 0; i < 31; ++i) end.Advance(1.0f / 300.0f);  // the first tick
    EXPECT_FALSE(end.TransferringScore());
    EXPECT_TRUE(world.screens.Parts->PlayerUpgrader.Root->ActiveSelf());
    EXPECT_EQ(world.screens.Parts->PlayerUpgrader.Offer().size(), 3u);
    // While the offer is open the screen's own buttons are away, so the player has to choose a
    // perk before moving on.
    EXPECT_FALSE(end.UpgradeButton->ActiveSelf());

    // Taking it brings the buttons back.
    const PilotUpgradeType taken = world.screens.Parts->PlayerUpgrader.Offer()[1];
    world.screens.Parts->PlayerUpgrader.PanelOf(taken)->OkButton->Click();
    EXPECT_EQ(world.Pilot().UpgradeLevel, 2);
    EXPECT_TRUE(end.UpgradeButton->ActiveSelf());
    EXPECT_TRUE(end.ReplayButton->ActiveSelf());
    EXPECT_EQ(world.Saved().PilotState.UpgradeLevel, 2);
}

TEST_F(GameEndControllerTest, AtTheLastLevelEverythingGoesStraightIntoXp) {
    world.Pilot().Level = 33;
    // UpgradeLevel equals the level, so no perk is due and the notice that all is maxed can show.
    world.Pilot().UpgradeLevel = 33;
    // There is room for just 3647 more below 2147483647, the largest 32-bit int. Adding 9000 would
    // reach 2147489000, so the sum has to stop at the limit.
    world.Pilot().Xp = 2147480000;
    EndFlight(9000);
    EXPECT_FALSE(end.TransferringScore());
    EXPECT_TRUE(end.AllMaxed->ActiveSelf());
    EXPECT_FALSE(end.XpBarRoot->ActiveSelf());
    EXPECT_EQ(end.ShownScore(), 9000);
    EXPECT_EQ(world.core->Score, 0);
    // No wrap past the largest value.
    EXPECT_EQ(world.Pilot().Xp, 2147483647);
}

TEST_F(GameEndControllerTest, ReachingLevel33PaysTheRestAtOnce) {
    world.Pilot().Level = 32;
    // The pilot is 50 XP short of level 33, so the first portion of 3000 already reaches it. The
    // remaining score then goes in at once, and 60000 - 50 = 59950 is left as XP.
    world.Pilot().Xp = PlayerLevel::XpNeeded(33) - 50;
    world.Pilot().UpgradeLevel = 32;
    EndFlight(60000);  // 3000 a portion
    RunTransfer();
    EXPECT_EQ(world.Pilot().Level, 33);
    EXPECT_EQ(world.Pilot().Xp, 60000 - 50);
    EXPECT_EQ(end.ShownScore(), 60000);
    // The level made a perk due: it is offered now, in place of the notice.
    EXPECT_TRUE(world.screens.Parts->PlayerUpgrader.Root->ActiveSelf());
    EXPECT_FALSE(end.AllMaxed->ActiveSelf());
}

TEST_F(GameEndControllerTest, ButtonsByResultCampaignAndProgress) {
    // A failed flight offers Replay, and a completed one offers Play except on the daily mission,
    // which offers neither. Perks need level 40 unlocked: 39 in the first row is not enough. The
    // rows share one world and unlocking is not undone, so their order matters.
    const struct {
        sortie::Campaign Flown;
        bool Complete;
        int MaxLevel;
        bool Replay, Play, Perks;
    } cases[] = {
        {Campaign::Normal, false, 39, true, false, false},
        {Campaign::Normal, true, 40, false, true, true},
        // Level 40 stays unlocked in the cases below.
        {Campaign::DailyMission, true, 12, false, false, true},
        {Campaign::DailyMission, false, 12, true, false, true},
    };
    for (const auto& c : cases) {
        GameCore::Campaign = c.Flown;
        world.State().UnlockLevel(c.MaxLevel, Campaign::Easy);
        EndFlight(0, c.Complete);
        EXPECT_EQ(end.ReplayButton->ActiveSelf(), c.Replay);
        EXPECT_EQ(end.PlayButton->ActiveSelf(), c.Play);
        EXPECT_EQ(end.PilotButton->ActiveSelf(), c.Perks);
        EXPECT_EQ(end.PilotButtonDisabled->ActiveSelf(), !c.Perks);
        EXPECT_EQ(end.GameOverText->ActiveSelf(), !c.Complete);
        EXPECT_FALSE(end.LeaderBoardButton->ActiveSelf());  // not signed in
    }
    // Play on the daily mission flies it again.
    end.PlayButtonClicked();
    // Play raises the replay flag here, because a daily mission has no next level to go on to.
    EXPECT_TRUE(end.Replay);
    EXPECT_FALSE(end.Play);
}

TEST_F(GameEndControllerTest, TheUpgradeButtonHopsWhileSomethingIsAffordable) {
    // Five stars buy nothing in the upgrade menu and ten buy something, so the two amounts lie on
    // either side of the change from Normal to Lit.
    world.State().NumStars = 5;
    EndFlight(0);
    UpgradeButton& hop = *world.screens.UpgradeHop;
    EXPECT_EQ(hop.Mode(), UpgradeButtonMode::Normal);
    world.State().NumStars = 10;
    end.UpdateUpgradeButtonLitStatus(world.screens.Upgrades->CanAffordSomething());
    EXPECT_EQ(hop.Mode(), UpgradeButtonMode::Lit);
    float highest = hop.StartPos.y;
    // Two seconds of hopping. The button must climb more than 30 units above its start and may dip
    // below it by no more than 1.
    for (int i = 0; i < 600; ++i) {
        hop.Advance(1.0f / 300.0f);
        highest = std::max(highest, hop.Button->AnchoredPosition.y);
        EXPECT_GE(hop.Button->AnchoredPosition.y, hop.StartPos.y - 1.0f);
    }
    EXPECT_GT(highest, hop.StartPos.y + 30.0f);
    end.UpdateUpgradeButtonLitStatus(false);
    // Switching the light off in mid-hop must put the button back exactly where it started, or it
    // would stay displaced.
    EXPECT_EQ(hop.Button->AnchoredPosition.y, hop.StartPos.y);
}

TEST_F(GameEndControllerTest, TheAircraftButtonOpensTheInGameHangarAndHidesTheWeaponPanel) {
    // The world starts without this panel, so it is built here and given to the core as the active
    // one, which is how the end screen can find it.
    SideController& panel =
        BuildSidePanel(world.eng->GetScene(), world.canvas.Root(), SidePanelLayout::Open, nullptr);
    world.core->ActiveSideController = &panel;
    EndFlight(0, true);
    // Shown explicitly, so that finding it inactive afterwards is the work of the aircraft button.
    panel.Show(true);
    end.AircraftButtonClicked();
    EXPECT_EQ(world.gui->State, GuiState::AircraftInGame);
    EXPECT_FALSE(panel.Root->ActiveSelf());
}

TEST_F(GameEndControllerTest, APadStartsOnTheNextLevelButtonAndMovesAlongTheRow) {
    GameCore::HasGamePad = true;
    EndFlight(0, true);
    // After a completed flight the next-level button is selected without any key press. Two moves
    // to the left pass the aircraft button and arrive at Back, where Submit acts like a click.
    EXPECT_EQ(world.events->Selected(), end.PlayButton);
    world.events->Navigate(engine::NavDirection::Left);
    EXPECT_EQ(world.events->Selected(), end.AircraftButton);
    world.events->Navigate(engine::NavDirection::Left);
    EXPECT_EQ(world.events->Selected(), end.BackButton);
    world.events->Submit();
    EXPECT_TRUE(end.GoBack);

    // Without a pad nothing stays selected.
    GameCore::HasGamePad = false;
    // The earlier showing left Back selected, so this one has to clear the selection and not
    // merely refrain from making a new one.
    EndFlight(0, false);
    EXPECT_EQ(world.events->Selected(), nullptr);
}

TEST_F(GameEndControllerTest, UpgradeButtonOpensTheMenuAndBackReturns) {
    // Enough stars for the shield upgrade, so the click below is a real purchase and marks the
    // menu dirty; opening the menu alone must not.
    world.State().NumStars = 100;
    EndFlight(0);
    end.UpgradeButton->Click();
    UpgradeMenu& menu = *world.screens.Upgrades;
    EXPECT_FALSE(end.Shown());
    EXPECT_TRUE(menu.Shown());
    EXPECT_FALSE(menu.IsDirty());
    menu.UpgradeShieldPanel.Button->Click();
    EXPECT_TRUE(menu.IsDirty());
    menu.BackButton->Click();
    EXPECT_FALSE(menu.Shown());
    EXPECT_TRUE(end.Shown());
}

}  // namespace
}  // namespace sortie
