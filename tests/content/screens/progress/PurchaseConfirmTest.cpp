// The shops of the game scene as the program builds it: a purchase above 100 stars waits for the
// player's answer, and no click outside an open dialog reaches the shop beneath.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../run/SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/PurchaseConfirm.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "game/gui/LevelSelector.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

// A player with stars who has flown from the level selector, as the end screen's shops find them.
class Shops {
public:
    explicit Shops(const std::string& name, int32_t stars, int32_t upgradeLevels = 0) : rig(name) {
        PersistantState state = GamePersister::CreateNewGameState();
        state.ShownSigninPopup = true;
        state.TutorialPlayed = true;
        state.NumStars = stars;
        if (AircraftState* f35 = state.FindAircraft(AircraftType::F35)) {
            f35->BombDamageLevel = upgradeLevels;
            f35->MgDamageLevel = upgradeLevels;
        }
        rig.WriteState(state, false);
        rig.Start();
        rig.Steps(10);
        EXPECT_TRUE(rig.Click("MainMenu/Play"));
        EXPECT_TRUE(rig.Click("CampaignSelect/Normal"));
        // A flight leaves the selector for the end screen, whose buttons open the shops.
        rig.scene->Screens().LevelSelector->Hide();
    }
    const ProgressScreens& Progress() const { return *rig.scene->Progress(); }
    // The end screen's shop buttons, as after a flight.
    void OpenUpgrades() { Progress().GameEnd->UpgradeButtonClicked(); }
    void OpenPerks() { Progress().GameEnd->PilotPerkButtonClicked(); }
    void OpenHangar() { rig.Core().EnterInGameAircraftMenu(); }
    bool Asking() const { return rig.Find("PurchaseConfirm/Buy") != nullptr; }
    int32_t Stars() const { return GameCore::PersistantState.NumStars; }

    SceneRig rig;
};

TEST(PurchaseConfirmTest, PurchasesAboveAHundredStarsAskFirst) {
    const struct {
        const char* Name;
        int32_t UpgradeLevels;
        std::function<void(Shops&)> Open;
        const char* Control;
        int32_t Price;
    } cases[] = {
        {"the T50 in the hangar", 0, &Shops::OpenHangar, "AircraftMenu1/T50", 450},
        {"cluster bombs", 0, &Shops::OpenPerks, "PilotPerks/ClusterBombsUnlock/Buy", 1000},
        {"tenfold armour", 0, &Shops::OpenUpgrades, "UpgradeMenu/BoostBigShield", 500},
        {"a fifth bomb level", 4, &Shops::OpenUpgrades, "UpgradeMenu/BombDamageLevel/Buy", 200},
        {"a fourth gun level", 3, &Shops::OpenUpgrades, "UpgradeMenu/MgDamageLevel/Buy", 100},
        {"triple bombs", 0, &Shops::OpenUpgrades, "UpgradeMenu/BoostBomb", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Shops shops(std::string("ask-") + std::to_string(c.Price), 2000, c.UpgradeLevels);
        c.Open(shops);
        shops.rig.Steps(2);
        ASSERT_TRUE(shops.rig.Click(c.Control));
        if (!PurchaseConfirm::NeedsAnswer(c.Price)) {
            EXPECT_FALSE(shops.Asking());
            EXPECT_EQ(shops.Stars(), 2000 - c.Price) << "bought at once";
            continue;
        }
        ASSERT_TRUE(shops.Asking());
        EXPECT_EQ(shops.Stars(), 2000);
        const std::string question = shops.Progress().Confirm->Details.Text;
        EXPECT_NE(question.find(std::to_string(c.Price)), std::string::npos) << question;
        EXPECT_NE(question.find(std::to_string(2000 - c.Price)), std::string::npos) << question;
        ASSERT_TRUE(shops.rig.Click("PurchaseConfirm/Cancel"));
        EXPECT_FALSE(shops.Asking());
        EXPECT_EQ(shops.Stars(), 2000);
        ASSERT_TRUE(shops.rig.Click(c.Control));
        ASSERT_TRUE(shops.rig.Click("PurchaseConfirm/Buy"));
        EXPECT_FALSE(shops.Asking());
        EXPECT_EQ(shops.Stars(), 2000 - c.Price);
    }
}

// The dialogs over the shop, each clicked beside: the question before a purchase and the video's
// "Thanks for watching!" notice. Neither the shop's buttons nor Escape reach the shop beneath.
TEST(PurchaseConfirmTest, NothingOutsideAnOpenDialogReachesTheShop) {
    Shops shops("modal", 600);
    shops.OpenUpgrades();
    shops.rig.Steps(2);
    UpgradeMenu& menu = *shops.Progress().Upgrades;

    menu.ShowAdResult(true);
    ASSERT_NE(shops.rig.Find("AdSucceededDialog/Ok"), nullptr);
    for (const char* beside : {"UpgradeMenu/BoostBomb", "UpgradeMenu/MgDamageLevel/Buy", "UpgradeMenu/Back"})
        ASSERT_TRUE(shops.rig.Click(beside)) << beside;
    EXPECT_EQ(shops.Stars(), 600);
    EXPECT_FALSE(GameCore::PersistantState.BoostBomb);
    EXPECT_TRUE(menu.Shown());
    ASSERT_TRUE(shops.rig.Click("AdSucceededDialog/Ok"));
    EXPECT_EQ(shops.rig.Find("AdSucceededDialog/Ok"), nullptr);

    ASSERT_TRUE(shops.rig.Click("UpgradeMenu/BoostBigShield"));
    ASSERT_TRUE(shops.Asking());
    ASSERT_TRUE(shops.rig.Click("UpgradeMenu/BoostBomb"));
    EXPECT_EQ(shops.Stars(), 600);
    shops.rig.Tap(engine::Key::Escape);
    EXPECT_FALSE(shops.Asking()) << "Escape answers the question with no";
    EXPECT_TRUE(menu.Shown()) << "and does not leave the shop";
    EXPECT_EQ(shops.Stars(), 600);
    EXPECT_FALSE(GameCore::PersistantState.BoostBigShield);
    shops.rig.Tap(engine::Key::Escape);
    EXPECT_FALSE(menu.Shown());
}

}  // namespace
}  // namespace sortie
