#include <gtest/gtest.h>

#include <stdexcept>

#include "ProgressFixture.h"
#include "content/screens/progress/AircraftMenu.h"
#include "content/screens/progress/GameEndController.h"
#include "engine/ui/Button.h"
#include "game/progression/AircraftShop.h"

namespace sortie {
namespace {

class AircraftMenuTest : public ::testing::Test {
protected:
    AircraftMenuTest() : world("hangar"), pages(world.screens.AircraftPages) {}

    // Searches every page, so a test need not know where an aircraft is listed. It returns a
    // reference into the page's own list and so has no null to give back; a missing aircraft
    // throws, which gtest reports as a failure of the test.
    const AircraftOption& Option(AircraftType type) {
        for (AircraftMenu* page : pages) {
            for (const AircraftOption& o : page->AircraftButtons) {
                if (o.AircraftType == type)
                    return o;
            }
        }
        throw std::runtime_error("no option");
    }

    // Must stay ahead of pages, which is a reference into this world's screens.
    testing::ProgressWorld world;
    std::vector<AircraftMenu*>& pages;
};

TEST_F(AircraftMenuTest, ANewGameOwnsOnlyTheStartingAircraft) {
    ASSERT_EQ(pages.size(), 3u);
    int options = 0;
    for (AircraftMenu* page : pages) {
        page->UpdateVisuals();
        for (const AircraftOption& o : page->AircraftButtons) {
            ++options;
            const bool start = o.AircraftType == AircraftType::F35;
            EXPECT_EQ(o.SaleObject->ActiveSelf(), !start) << o.AircraftTag;
            EXPECT_EQ(o.Selected->ActiveSelf(), start) << o.AircraftTag;
        }
    }
    // Counted over all three pages, so an option missing from a page is noticed even though the
    // checks above would pass.
    EXPECT_EQ(options, 12);
}

TEST_F(AircraftMenuTest, BuyingWithExactlyThePriceAndOneStarShort) {
    world.gui->ShowAircraftMenu(false);
    const AircraftOption& f16 = Option(AircraftType::F16);
    world.State().NumStars = f16.StarCost - 1;
    f16.SelectButton->Click();
    EXPECT_FALSE(world.State().FindAircraft(AircraftType::F16)->Unlocked);
    EXPECT_EQ(world.core->SelectedAircraftType(), AircraftType::F35);

    world.State().NumStars = f16.StarCost;
    f16.SelectButton->Click();
    EXPECT_EQ(world.State().NumStars, f16.StarCost) << "a purchase this dear asks first";
    ASSERT_TRUE(world.ConfirmPurchase());
    EXPECT_EQ(world.State().NumStars, 0);
    EXPECT_TRUE(world.State().FindAircraft(AircraftType::F16)->Unlocked);
    EXPECT_EQ(world.core->SelectedAircraftType(), AircraftType::F16);
    EXPECT_FALSE(f16.SaleObject->ActiveSelf());
    EXPECT_TRUE(f16.Selected->ActiveSelf());
    EXPECT_FALSE(Option(AircraftType::F35).Selected->ActiveSelf());
    const PersistantState saved = world.Saved();
    EXPECT_TRUE(saved.FindAircraft(AircraftType::F16)->Unlocked);
    EXPECT_EQ(saved.NumStars, 0);

    // Back to an owned aircraft costs nothing.
    world.State().NumStars = 7;
    Option(AircraftType::F35).SelectButton->Click();
    EXPECT_EQ(world.core->SelectedAircraftType(), AircraftType::F35);
    EXPECT_EQ(world.State().NumStars, 7);
    EXPECT_TRUE(Option(AircraftType::F35).Selected->ActiveSelf());
}

TEST_F(AircraftMenuTest, PagingAndLeavingToWhereTheMenuWasOpened) {
    world.gui->ShowAircraftMenu(true);  // from the end screen
    EXPECT_TRUE(pages[0]->Shown());
    pages[0]->ForwardButton->Click();
    EXPECT_FALSE(pages[0]->Shown());
    EXPECT_TRUE(pages[1]->Shown());
    // The last page has no forward button at all, so code that uses this pointer has to allow for
    // null.
    EXPECT_EQ(pages[2]->ForwardButton, nullptr);
    pages[1]->BackButton->Click();
    EXPECT_TRUE(pages[0]->Shown());
    pages[0]->BackButton->Click();
    EXPECT_FALSE(pages[0]->Shown());
    EXPECT_TRUE(world.screens.GameEnd->Shown());
    // Leaving the first page returns to the end screen it was opened from, and the interface state
    // goes back to LevelSelect with it.
    EXPECT_EQ(world.gui->State, GuiState::LevelSelect);
}

}  // namespace
}  // namespace sortie
