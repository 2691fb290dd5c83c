/*
 * Tests the level selector: its paging, stars, delayed start, state guard and loading tips.
 * Selector prepares the campaign progress and enters level select, and the tests then click tiles
 * or call the handlers directly. A choice is only stored at first, and the level starts after a
 * count of frames, so tests of a start must run Steps before they look at the log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GuiWorld.h"
#include "engine/ui/Button.h"
#include "game/gui/LevelSelector.h"
#include "game/hud/DoubleText.h"

namespace sortie {
namespace {

using testing::GuiWorld;

// The selector on screen with levels 1..highest unlocked in the Normal campaign.
class Selector : public GuiWorld {
public:
    // Levels 1 to highest get one star each. With highest 0 the loop does nothing, and only the
    // levels that entering opens are unlocked.
    Selector(const std::string& name, int highest) : GuiWorld(name), s(*screens.LevelSelector) {
        GameCore::Campaign = Campaign::Normal;
        for (int level = 1; level <= highest; ++level) {
            State().UnlockLevel(level, Campaign::Normal);
            State().GetLevel(level, Campaign::Normal)->Stars = 1;
        }
        gui->SetCorrectLevel();
        gui->EnterLevelSelect();
    }
    // The index is the place on the current page, from 0: Tile(2) is level 3 on the first page and
    // level 12 on the second.
    LevelButton& Tile(int i) { return *s.LevelButtons[static_cast<size_t>(i)]; }
    LevelSelector& s;
};

TEST(LevelSelectorTest, PagesOfNineOpenOnTheHighestLevelsPage) {
    {
        // Nine starred levels: EnterLevelSelect opens 10..12, but the page was chosen before.
        Selector w("page9", 9);
        // CurrentLevel is the first level of the page, so it moves in steps of nine: 1, then 10.
        EXPECT_EQ(w.s.CurrentLevel(), 1);
        EXPECT_FALSE(w.s.UpButton->ActiveSelf());
        EXPECT_TRUE(w.s.DownButton->ActiveSelf());
        for (int i = 0; i < LevelSelector::kPageSize; ++i) {
            EXPECT_EQ(w.Tile(i).Level, i + 1);
            EXPECT_TRUE(w.Tile(i).Unlocked) << i;
        }
        w.s.DownButtonClicked();
        EXPECT_EQ(w.s.CurrentLevel(), 10);
        EXPECT_TRUE(w.s.UpButton->ActiveSelf());
        // 10, 11 and 12 were opened on entry; the rest of the page is out of reach.
        EXPECT_TRUE(w.Tile(2).Unlocked);
        EXPECT_FALSE(w.Tile(3).Unlocked);
        w.s.UpButtonClicked();
        EXPECT_EQ(w.s.CurrentLevel(), 1);
    }
    {
        Selector w("page10", 10);
        EXPECT_EQ(w.s.CurrentLevel(), 10);
        EXPECT_TRUE(w.s.UpButton->ActiveSelf());
        EXPECT_EQ(w.Tile(0).Level, 10);
        w.s.UpButtonClicked();
        EXPECT_EQ(w.s.CurrentLevel(), 1);
        EXPECT_FALSE(w.s.UpButton->ActiveSelf());
    }
}

TEST(LevelSelectorTest, APageWithoutUnlockedLevelsHasNoDownButton) {
    Selector w("empty", 0);
    // Entering opened levels 1 to 3. The page from 10 to 18 therefore has nothing unlocked, which
    // leaves no first button to select and no way further down.
    ASSERT_EQ(w.s.MaxLevel(), 3);
    w.s.DownButtonClicked();
    EXPECT_EQ(w.s.CurrentLevel(), 10);
    for (int i = 0; i < LevelSelector::kPageSize; ++i) EXPECT_FALSE(w.Tile(i).Unlocked) << i;
    EXPECT_FALSE(w.s.DownButton->ActiveSelf());
    EXPECT_EQ(w.s.FirstLevelButton, nullptr);
}

TEST(LevelSelectorTest, TilesShowTheirStoredStars) {
    Selector w("stars", 0);
    struct Case {
        int Stars;
        bool Star1, Star2, Star3;
    };
    // Two stars light the second and third images and leave the first dark, so the images are not
    // simply filled from the left.
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, true}, {3, true, true, true}};
    for (const Case& c : cases) {
        w.State().GetLevel(1, Campaign::Normal)->Stars = c.Stars;
        // The tile holds its own copy of the star count, so a change in the stored level shows
        // only after a refresh.
        w.s.RefreshView();
        LevelButton& tile = w.Tile(0);
        EXPECT_EQ(tile.Stars, c.Stars);
        EXPECT_EQ(tile.Star1->ActiveSelf(), c.Star1) << c.Stars;
        EXPECT_EQ(tile.Star2->ActiveSelf(), c.Star2) << c.Stars;
        EXPECT_EQ(tile.Star3->ActiveSelf(), c.Star3) << c.Stars;
    }
}

// The second click changes the level but does not restart the count: 3 frames, the click, then 2
// more make 5 with nothing started, and the sixth starts level 3.
TEST(LevelSelectorTest, AChoiceStartsOnTheSixthFrameAndALaterClickReplacesIt) {
    Selector w("delay", 3);
    w.Tile(1).Button->Click();
    EXPECT_TRUE(w.s.LoadingScreen->ActiveSelf());
    ASSERT_TRUE(w.s.LevelSelection.has_value());
    w.Steps(3);
    w.Tile(2).Button->Click();
    EXPECT_EQ(w.s.LevelSelection->Level, 3);
    w.Steps(2);
    EXPECT_FALSE(w.Logged("Start level 3"));
    EXPECT_TRUE(w.s.Shown());
    w.Steps(1);
    EXPECT_TRUE(w.Logged("Start level 3"));
    EXPECT_FALSE(w.Logged("Start level 2"));
    EXPECT_FALSE(w.s.LevelSelection.has_value());
    // The count is back at zero, so the next choice waits its full time again.
    EXPECT_EQ(w.s.LevelSelectionTicks, 0);
    EXPECT_FALSE(w.s.Shown());
    EXPECT_FALSE(w.s.LoadingScreen->ActiveSelf());
    EXPECT_EQ(GameCore::GameMode, GameMode::Levels);
}

TEST(LevelSelectorTest, TheEndlessButtonStartsLevelOneEndless) {
    // Three levels are unlocked here, yet endless play is expected to start at level 1.
    Selector w("endless", 3);
    w.s.EndlessButton->Click();
    w.Steps(6);
    EXPECT_TRUE(w.Logged("Start level 1"));
    EXPECT_EQ(GameCore::GameMode, GameMode::Endless);
}

TEST(LevelSelectorTest, OutsideLevelSelectionButtonsDoNothing) {
    Selector w("guard", 3);
    // Any state other than LevelSelect would block the handlers; this one also has a way back,
    // through AdNotifyClick below.
    w.gui->State = GuiState::GoldAdNotify;
    w.Tile(0).Button->Click();
    w.s.EndlessButtonClicked();
    w.s.BackButtonClicked();
    EXPECT_FALSE(w.s.LevelSelection.has_value());
    EXPECT_FALSE(w.s.LoadingScreen->ActiveSelf());
    EXPECT_TRUE(w.s.Shown());
    w.s.AdNotifyClick();
    EXPECT_EQ(w.gui->State, GuiState::LevelSelect);
    // A locked tile does nothing even in its own state.
    w.s.DownButtonClicked();
    // This is level 18, past the three that are open. Calling the handler directly tests its own
    // check, whatever the button would have let through.
    w.Tile(8).ButtonClicked();
    EXPECT_FALSE(w.s.LevelSelection.has_value());
}

TEST(LevelSelectorTest, TheLoadingTipIsOneOfTheTenTips) {
    Selector w("tips", 3);
    std::string table;
    // The table also has tip0 and tip11, one beyond each end, so a range that is off by one would
    // put T0 or T11 into the seen set.
    for (int n = 0; n <= 11; ++n) table += "tip" + std::to_string(n) + "=T" + std::to_string(n) + "\n";
    Localizer::Shared().SetTable("en", table);
    std::set<std::string> seen;
    // If the ten tips are drawn evenly, the chance that 300 draws miss one of them is about 2 in
    // 10 trillion.
    for (int i = 0; i < 300; ++i) {
        w.s.ShowLoadingScreen();
        seen.insert(w.s.TipText->Text);
    }
    std::set<std::string> all;
    for (int n = 1; n <= 10; ++n) all.insert("T" + std::to_string(n));
    EXPECT_EQ(seen, all);
}

}  // namespace
}  // namespace sortie
