/*
 * Runs each answer to the rating prompt in its own world, then ends another game to see whether
 * the prompt returns.
 */
#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "game/gui/RatingPopup.h"

namespace sortie {
namespace {

using testing::GuiWorld;

TEST(RatingPopupTest, OnlyNotNowBringsThePromptBack) {
    // Answer points to the handler to call, Rated is the flag expected afterwards, and StorePage
    // says whether a page should open.
    struct Case {
        void (RatingPopup::*Answer)();
        bool Rated;
        bool StorePage;
    };
    const Case cases[] = {{&RatingPopup::OkButtonClicked, true, true},
                          {&RatingPopup::NotNowButtonClicked, false, false},
                          {&RatingPopup::NoButtonClicked, true, false}};
    for (const Case& c : cases) {
        GuiWorld w("rating");
        w.gui->SetGameOver(900, 900, true, 10);
        RatingPopup& popup = *w.screens.Rating;
        ASSERT_TRUE(popup.Shown());
        (popup.*c.Answer)();
        EXPECT_FALSE(popup.Shown());
        EXPECT_EQ(w.State().AppRated, c.Rated);
        // The flag must be in the state file as well, or the prompt would return after a restart.
        EXPECT_EQ(w.Saved().AppRated, c.Rated);
        EXPECT_EQ(w.app.OpenedUrls().size(), c.StorePage ? 1u : 0u);
        w.gui->SetGameOver(900, 900, true, 15);
        EXPECT_EQ(popup.Shown(), !c.Rated);
    }
}

}  // namespace
}  // namespace sortie
