/*
 * Drives the upgrade shop through its own buttons and checks what a click changes: the stars, the
 * selected aircraft's levels, the boosts and the saved game. The fixture builds a whole world, and
 * its menu is that world's shop, so a click takes the same path as in play. Tests set the stars
 * and levels first and then call Open, which brings the panels up to date from
 * GameCore::AircraftState. The video tests also need InitAds and a few steps before Open, or no
 * advert is ready when the menu decides whether to show its button.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "game/progression/UpgradeShop.h"

namespace sortie {
namespace {

class UpgradeMenuTest : public ::testing::Test {
protected:
    UpgradeMenuTest() : world("upgrades"), menu(*world.screens.Upgrades) {}

    // The dirty flag is cleared first, so that IsDirty later in a test cannot report a change left
    // from before. AircraftState is dereferenced here, so a test that sets it to null must do so
    // after opening.
    void Open() {
        menu.ClearDirty();
        menu.UpdateVisuals(*GameCore::AircraftState);
        menu.Show();
    }

    // Must stay above menu: members are built in the order they are declared, and menu is bound to
    // a screen inside world.
    testing::ProgressWorld world;
    UpgradeMenu& menu;
};

TEST_F(UpgradeMenuTest, PanelsShowTheNextPriceAndHideAtTheTop) {
    const struct {
        int Level;
        bool Buyable;
        const char* Price;
    } cases[] = {{0, true, "10"}, {9, true, "5000"}, {10, false, nullptr}};
    // Level 10 is the top, so its row has no price to compare and the buy button must be gone.
    // Level 9 still offers one more step, for 5000.
    for (const auto& c : cases) {
        UpgradePanel& panel = menu.UpgradeMagnetPanel;
        panel.SetLevel(c.Level);
        EXPECT_EQ(panel.Button->ActiveSelf(), c.Buyable) << c.Level;
        EXPECT_EQ(panel.ProgressBar.LitCount(), c.Level);
        if (c.Price) {
            EXPECT_EQ(panel.BuyButton.PriceText.Text, c.Price);
        }
    }
}

TEST_F(UpgradeMenuTest, BuyingALevelWithExactlyItsPrice) {
    // The first bomb level costs 10, so this is the boundary where the stars just suffice: 10 - 10
    // leaves 0, the level goes to 1 and the panel moves on to the next price, 30.
    world.State().NumStars = 10;
    Open();
    menu.UpgradeBombDamagePanel.Button->Click();
    EXPECT_EQ(world.State().NumStars, 0);
    EXPECT_EQ(GameCore::AircraftState->BombDamageLevel, 1);
    EXPECT_EQ(menu.UpgradeBombDamagePanel.ProgressBar.LitCount(), 1);
    EXPECT_EQ(menu.UpgradeBombDamagePanel.BuyButton.PriceText.Text, "30");
    EXPECT_EQ(menu.StarDisplayController.StarText.Text, "0");
    EXPECT_TRUE(menu.IsDirty());
    // Read back from the save, so a purchase that changed only the running game would fail here.
    EXPECT_EQ(world.Saved().FindAircraft(AircraftType::F35)->BombDamageLevel, 1);

    // Short of the next price nothing changes.
    menu.UpgradeBombDamagePanel.Button->Click();
    EXPECT_EQ(GameCore::AircraftState->BombDamageLevel, 1);
}

TEST_F(UpgradeMenuTest, StarsAreSpentOnlyOnTheShopScreens) {
    world.State().NumStars = 100;
    Open();
    // The menu is open and the stars are there; only the GUI state differs between the two clicks.
    // This shows that the state alone can hold a purchase back.
    world.gui->State = GuiState::Main;
    menu.UpgradeMgDamagePanel.Button->Click();
    EXPECT_EQ(GameCore::AircraftState->MgDamageLevel, 0);
    world.gui->State = GuiState::Upgrade;
    menu.UpgradeMgDamagePanel.Button->Click();
    EXPECT_EQ(GameCore::AircraftState->MgDamageLevel, 1);
}

TEST_F(UpgradeMenuTest, CanAffordSomethingAtLevelsZeroNineAndTen) {
    const struct {
        int Level, Stars;
        bool Lit;
    } cases[] = {{0, 10, true}, {0, 9, false}, {9, 99999, false}, {10, 99999, false}};
    // Ten stars are just enough at level 0 and nine are one short. At level 9 the answer is no
    // even with 99999 stars, although a panel at that level still has a price, so this query is
    // not the same as asking whether any buy button would work.
    for (const auto& c : cases) {
        AircraftState& a = *GameCore::AircraftState;
        // All five levels move together, since a single upgrade left at a lower level could make
        // the answer yes by itself.
        a.BombDamageLevel = a.MgDamageLevel = a.RocketDamageLevel = a.ShieldLevel = a.MagnetLevel = c.Level;
        world.State().NumStars = c.Stars;
        // Lit from the selected aircraft's record, also before the menu was ever opened for it.
        EXPECT_EQ(menu.CanAffordSomething(), c.Lit) << c.Level << " " << c.Stars;
        Open();
        EXPECT_EQ(menu.CanAffordSomething(), c.Lit) << c.Level << " " << c.Stars;
    }
}

TEST_F(UpgradeMenuTest, AnAircraftWithoutARecordTakesNoStars) {
    world.State().NumStars = 100;
    Open();
    // Taken away only after Open, which needs the record. The click then has no level to raise, so
    // it must not charge for one.
    GameCore::AircraftState = nullptr;
    menu.UpgradeShieldPanel.Button->Click();
    EXPECT_EQ(world.State().NumStars, 100);
    menu.UpgradeShieldPanel.SetLevel(0);
    EXPECT_TRUE(menu.CanAffordSomething());  // from the panels when there is no record
}

TEST_F(UpgradeMenuTest, BoostButtonsIncludingBothShields) {
    world.State().NumStars = 49;
    Open();
    menu.NextFlightMgButton->Click();
    EXPECT_FALSE(world.State().BoostMg);
    EXPECT_EQ(world.State().NumStars, 49);

    // Exactly the price of both shields: 50 for the small one and 500 for the big one, which
    // leaves 0 at the end.
    world.State().NumStars = 550;
    menu.NextFlightShieldButton->Click();
    EXPECT_TRUE(world.State().BoostShield);
    EXPECT_FALSE(menu.NextFlightShieldButton->Interactable);
    // Buying the small shield must not lock the big one; each button is greyed by its own
    // purchase.
    EXPECT_TRUE(menu.NextFlightBigShieldButton->Interactable);
    menu.NextFlightBigShieldButton->Click();
    EXPECT_FALSE(world.State().BoostBigShield) << "a purchase this dear asks first";
    // Answers the open question with yes. Until then the click on the big shield has changed
    // nothing.
    ASSERT_TRUE(world.ConfirmPurchase());
    EXPECT_TRUE(world.State().BoostBigShield);
    EXPECT_EQ(world.State().NumStars, 0);
    EXPECT_FALSE(menu.NextFlightShieldButton->Interactable);
    EXPECT_FALSE(menu.NextFlightBigShieldButton->Interactable);
    EXPECT_EQ(menu.StarDisplayController.StarText.Text, "0");
    // Reopening keeps them pressed until the next flight uses them.
    Open();
    EXPECT_FALSE(menu.NextFlightShieldButton->Interactable);
    EXPECT_TRUE(menu.NextFlightRocketButton->Interactable);
}

TEST_F(UpgradeMenuTest, TheFreeStarsVideoPaysOnceAndHidesForTheRun) {
    world.State().NumStars = 3;
    world.gui->InitAds();  // as the level selector does
    world.Steps(3);
    Open();
    ASSERT_TRUE(menu.RewardedVideo.Root->ActiveSelf());
    // Taken before the click as the base for the time stamp checked below.
    const int64_t shown = world.clock.UtcNowTicks();
    menu.WatchMovieButton->Click();
    EXPECT_FALSE(menu.RewardedVideo.Root->ActiveSelf());
    EXPECT_TRUE(world.ads.Showing());
    // Long enough for the countdown to run out, after which the reward is paid without another
    // click: 3 stars become 53.
    world.Steps(300 * 6);
    EXPECT_FALSE(world.ads.Showing());
    EXPECT_EQ(world.State().NumStars, 53);
    EXPECT_EQ(world.State().PlayerStats.AdsWatched, 1);
    // Stamped when the countdown ran out.
    EXPECT_GE(world.State().RewardedVideoGoldStarTicks, shown + 5 * 10'000'000LL);
    EXPECT_LE(world.State().RewardedVideoGoldStarTicks, world.clock.UtcNowTicks());
    EXPECT_TRUE(menu.AdSucceededDialog->ActiveSelf());
    EXPECT_EQ(world.gui->State, GuiState::GoldAdNotify);
    EXPECT_EQ(world.Saved().NumStars, 53);

    // The notice has a GUI state of its own, and purchases depend on that state, so OK must bring
    // back Upgrade for the shop to sell again.
    menu.AdSucceedOkButton->Click();
    EXPECT_FALSE(menu.AdSucceededDialog->ActiveSelf());
    EXPECT_EQ(world.gui->State, GuiState::Upgrade);

    // A new advert is loaded after the break, but the button stays hidden for this run.
    world.Steps(3);
    Open();
    // Rules out the other reason for a hidden button: an advert is ready, yet the button stays
    // away.
    EXPECT_TRUE(world.core->RewardedAdReady());
    EXPECT_FALSE(menu.RewardedVideo.Root->ActiveSelf());
}

TEST_F(UpgradeMenuTest, WithAdvertsOffThereIsNoVideoButton) {
    // Replaced before InitAds, so adverts are already off when they would be set up. The steps
    // match those of the test above, where the button does appear.
    world.ads.AdvertsEnabled = [] { return false; };
    world.gui->InitAds();
    world.Steps(3);
    Open();
    EXPECT_FALSE(menu.RewardedVideo.Root->ActiveSelf());
}

// Every boost shows its price like the other prices: the skin's star and the number at the
// button's right end, clear of the boost's name.
TEST_F(UpgradeMenuTest, BoostButtonsShowTheirPriceAfterAStar) {
    const engine::UiSkin& skin = world.canvas.Skin();
    for (Boost boost : UpgradeShop::kBoosts) {
        engine::Button* button = menu.BoostButton(boost);
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->Name);
        auto* star = button->FindChild<engine::Image>("Star");
        engine::Widget* price = button->FindChild("Price");
        engine::Widget* name = button->FindChild("Name");
        ASSERT_NE(star, nullptr);
        ASSERT_NE(price, nullptr);
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(star->SpriteRef.has_value());
        EXPECT_EQ(star->SpriteRef->Tex, skin.Star.Tex);
        EXPECT_EQ(price->FindChild<engine::Text>("Front")->GetText(),
                  std::to_string(UpgradeShop::BoostPrice(boost)));
        // Read from left to right the order must be name, star, price. The price's box may start
        // up to 10 units inside the star's right edge, but the name may not touch the star and the
        // price may not leave the button.
        const engine::RectF s = star->Rect(), p = price->Rect(), n = name->Rect(), b = button->Rect();
        EXPECT_LE(n.x + n.w, s.x);
        EXPECT_LE(s.x + s.w, p.x + 10.0f);
        EXPECT_LE(p.x + p.w, b.x + b.w);
    }
}

// Escape during the free-stars break skips the break and leaves the shop where it was; the
// next Escape leaves the shop.
TEST_F(UpgradeMenuTest, EscapeDuringTheVideoSkipsItAndStaysInTheShop) {
    world.State().NumStars = 3;
    world.gui->InitAds();
    world.Steps(3);
    Open();
    const GuiState before = world.gui->State;
    menu.WatchMovieButton->Click();
    ASSERT_TRUE(world.ads.Showing());
    engine::Input& input = world.eng->GetInput();
    // One step with the key down and one with it up, so that the second call is a new press and
    // not the first one still held.
    const auto escape = [&] {
        input.OnKeyDown(engine::Key::Escape);
        world.Steps(1);
        input.OnKeyUp(engine::Key::Escape);
        world.Steps(1);
    };
    escape();
    EXPECT_FALSE(world.ads.Showing());
    EXPECT_TRUE(menu.Shown());
    EXPECT_EQ(world.gui->State, before);
    // A skipped break pays nothing, unlike the one that runs to its end.
    EXPECT_EQ(world.State().NumStars, 3);
    escape();
    EXPECT_FALSE(menu.Shown());
}

}  // namespace
}  // namespace sortie
