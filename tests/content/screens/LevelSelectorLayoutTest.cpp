// The level selector's tiles as the game scene builds them: each level's stars sit on its own
// tile, and a locked tile shows its lock and no stars.

#include <gtest/gtest.h>

#include <string>

#include "../run/SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/LevelSelectorLayout.h"
#include "engine/ui/Button.h"
#include "game/gui/LevelSelector.h"
#include "game/persistence/GamePersister.h"

namespace sortie {
namespace {

bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(LevelSelectorLayoutTest, StarsSitOnTheirOwnTileAndLockedTilesShowALock) {
    scene_test::SceneRig rig("tiles");
    PersistantState state = GamePersister::CreateNewGameState();
    state.ShownSigninPopup = true;
    const int stars[] = {3, 1, 2, 0};
    for (int level = 1; level <= 4; ++level) {
        state.UnlockLevel(level, Campaign::Normal);
        state.GetLevel(level, Campaign::Normal)->Stars = stars[level - 1];
    }
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
    ASSERT_TRUE(rig.Click("MainMenu/Play"));
    ASSERT_TRUE(rig.Click("CampaignSelect/Normal"));
    const LevelSelector& selector = *rig.scene->Screens().LevelSelector;
    int locked = 0;

    for (int i = 0; i < LevelSelector::kPageSize; ++i) {
        const LevelButton& tile = *selector.LevelButtons[static_cast<size_t>(i)];
        SCOPED_TRACE("level " + std::to_string(tile.Level));
        const engine::RectF own = tile.Button->ScreenRect();
        int shown = 0;
        for (const engine::Widget* star : {tile.Star1, tile.Star2, tile.Star3}) {
            if (star == nullptr || !star->ActiveInHierarchy())
                continue;
            ++shown;
            EXPECT_TRUE(Inside(star->ScreenRect(), own));
            for (const auto& other : selector.LevelButtons) {
                if (other.get() != &tile) {
                    EXPECT_FALSE(Overlap(star->ScreenRect(), other->Button->ScreenRect())) << other->Level;
                }
            }
        }
        const engine::Widget* lock = tile.Button->FindChild("Lock");
        if (tile.Unlocked) {
            // The selector opens a few levels past the last one flown, with no stars yet.
            EXPECT_EQ(shown, tile.Level <= 4 ? stars[tile.Level - 1] : 0);
            EXPECT_EQ(lock, nullptr);
            EXPECT_TRUE(tile.Button->IsInteractable());
            continue;
        }
        ++locked;
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(tile.Button->FindChild("Slot0"), nullptr) << "not even empty places";
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->ActiveInHierarchy());
        EXPECT_TRUE(Inside(lock->ScreenRect(), own));
        EXPECT_FALSE(tile.Button->IsInteractable());
    }
    EXPECT_GT(locked, 0);
}

}  // namespace
}  // namespace sortie
