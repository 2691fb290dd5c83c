#include <gtest/gtest.h>

#include <set>

#include "ProgressFixture.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/PlayerUpgrader.h"
#include "engine/ui/Button.h"

namespace sortie {
namespace {

class PilotPerksTest : public ::testing::Test {
protected:
    PilotPerksTest()
        : world("perks"), perks(*world.screens.Perks), chooser(world.screens.Parts->PlayerUpgrader) {
        // Hidden widgets take no clicks: the perks panel as the end screen opens it, the chooser
        // on the end screen.
        perks.Show();
        world.screens.GameEnd->Show();
    }

    // Declared ahead of the two references because they are bound to screens that this object
    // builds.
    testing::ProgressWorld world;
    PilotPerks& perks;
    PlayerUpgrader& chooser;
};

TEST_F(PilotPerksTest, UnlockingClusterBombsAt999And1000Stars) {
    world.State().NumStars = 999;
    perks.UpdateVisuals();
    EXPECT_FALSE(perks.ClusterBombsContainer->ActiveSelf());
    EXPECT_TRUE(perks.UnlockClusterBombsPanel.Root->ActiveSelf());
    EXPECT_EQ(perks.UnlockClusterBombsPanel.BuyButtonText.PriceText.Text, "1000");
    perks.UnlockClusterBombsPanel.BuyButton->Click();
    EXPECT_FALSE(world.State().PilotState.HasClusterBombs);
    EXPECT_EQ(world.State().NumStars, 999);

    world.State().NumStars = 1000;
    perks.UnlockClusterBombsPanel.BuyButton->Click();
    EXPECT_EQ(world.State().NumStars, 1000) << "a purchase this dear asks first";
    ASSERT_TRUE(world.ConfirmPurchase());
    EXPECT_EQ(world.State().NumStars, 0);
    EXPECT_TRUE(world.State().PilotState.HasClusterBombs);
    EXPECT_TRUE(perks.ClusterBombsContainer->ActiveSelf());
    EXPECT_FALSE(perks.UnlockClusterBombsPanel.Root->ActiveSelf());
    EXPECT_EQ(perks.UpgradeClusterBombsPanel.Level(), 0);
    EXPECT_TRUE(perks.UpgradeClusterBombsPanel.Button->ActiveSelf());
    EXPECT_TRUE(world.Saved().PilotState.HasClusterBombs);
    // The other extra is still locked.
    EXPECT_TRUE(perks.UnlockMiniRocketsPanel.Root->ActiveSelf());
}

TEST_F(PilotPerksTest, ExtrasUpgradeThroughTheirPanels) {
    world.State().NumStars = 40;
    // Set directly to skip the unlock purchase. UpdateVisuals must follow, so that the panels
    // match the changed state before they are clicked.
    world.State().PilotState.HasMiniRockets = true;
    perks.UpdateVisuals();
    perks.UpgradeRepairKitPanel.Button->Click();
    perks.UpgradeMiniRocketsPanel.Button->Click();
    EXPECT_EQ(world.State().PilotState.RepairKitUpgrade, 1);
    EXPECT_EQ(world.State().PilotState.MiniRocketsUpgrade, 1);
    // The two first levels cost 20 together, leaving 40 - 20 = 20.
    EXPECT_EQ(world.State().NumStars, 20);
    EXPECT_EQ(perks.StarDisplayController.StarText.Text, "20");
}

TEST_F(PilotPerksTest, TheOfferIsKeptUntilAPerkIsTaken) {
    world.Pilot().Level = 2;
    chooser.RandomizePanels();
    // Copied, because it is compared with the offer drawn after the reload.
    const std::vector<PilotUpgradeType> first = chooser.Offer();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::set<PilotUpgradeType>(first.begin(), first.end()).size(), 3u);
    for (size_t i = 0; i < first.size(); ++i) {
        PlayerUpgradePanel& panel = *chooser.PanelOf(first[i]);
        EXPECT_TRUE(panel.Root->ActiveSelf());
        EXPECT_EQ(panel.StarCount, 0);
        // Panels are stacked 135 units apart in offer order: TopY, TopY - 135, TopY - 270. Upward
        // navigation follows the same order, and the first button has nothing above it.
        EXPECT_FLOAT_EQ(panel.Root->AnchoredPosition.y, chooser.TopY - 135.0f * static_cast<float>(i));
        EXPECT_EQ(panel.OkButton->Up, i == 0 ? nullptr : chooser.PanelOf(first[i - 1])->OkButton);
    }
    int shown = 0;
    for (const PlayerUpgradePanel& p : chooser.PlayerUpgradePanels) shown += p.Root->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);

    // The next end screen, after a save and a new start, offers the same three in order.
    world.core->SaveLocal();
    // Replacing the whole state with the file's content stands for a restart. Moving the clock as
    // well shows that the offer comes from the saved options and not from a draw that happens to
    // repeat.
    GameCore::PersistantState = world.Saved();
    world.clock.AdvanceSteps(12345);
    chooser.RandomizePanels();
    EXPECT_EQ(chooser.Offer(), first);

    chooser.PanelOf(first[2])->OkButton->Click();
    EXPECT_EQ(chooser.PanelOf(first[2])->StarCount, 1);
    // Taking a perk clears the stored options, so a later offer can be drawn anew, and hides the
    // OK button on every panel so that one offer gives one perk.
    for (PilotUpgradeType t : world.Pilot().UpgradeOption) EXPECT_EQ(t, PilotUpgradeType::None);
    for (const PlayerUpgradePanel& p : chooser.PlayerUpgradePanels) EXPECT_FALSE(p.OkButton->ActiveSelf());
}

TEST_F(PilotPerksTest, TwoOpenPerksMakeATwoPanelOfferAndSevenStarsAreIgnored) {
    PilotState& pilot = world.Pilot();
    pilot.Level = 30;
    // Six is the top level, so these four perks drop out. Machine-gun fire at 1 and the untouched
    // turn speed remain, too few for the usual three panels.
    pilot.BombReloadUpgrade = pilot.MgReloadUpgrade = pilot.RepairUpgrade = pilot.SpeedUpgrade = 6;
    pilot.MgFireRateUpgrade = 1;
    chooser.RandomizePanels();
    EXPECT_EQ(std::set<PilotUpgradeType>(chooser.Offer().begin(), chooser.Offer().end()),
              (std::set<PilotUpgradeType>{PilotUpgradeType::MgFire, PilotUpgradeType::TurnSpeed}));

    PlayerUpgradePanel& speed = *chooser.PanelOf(PilotUpgradeType::Speed);
    // Speed already stands at 6, and asking for 7 leaves it there. Asking for 2 lights indices 0
    // and 1 and leaves index 2 dark.
    speed.SetStars(7, false);
    EXPECT_EQ(speed.StarCount, 6);
    speed.SetStars(2, false);
    EXPECT_TRUE(speed.Stars[1]->ActiveSelf());
    EXPECT_FALSE(speed.Stars[2]->ActiveSelf());
}

}  // namespace
}  // namespace sortie
