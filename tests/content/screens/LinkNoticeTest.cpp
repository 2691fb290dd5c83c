// The web links of the game scene: each address goes to the browser and shows on screen in a
// dialog, so a player without a browser can still read it; Escape closes it and nothing else.

#include <gtest/gtest.h>

#include <string>

#include "../run/SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/LinkNotice.h"
#include "game/gui/MainMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"

namespace sortie {
namespace {

TEST(LinkNoticeTest, EveryLinkShowsItsAddressAndEscapeClosesOnlyTheNotice) {
    const struct {
        const char* Name;
        std::vector<std::string> Clicks;
        const char* Address;
    } cases[] = {
        {"community", {"MainMenu/Community"}, MainMenu::kSocialPage},
        {"privacy", {"MainMenu/Privacy"}, MainMenu::kPrivacyPage},
        {"website", {"MainMenu/Credits", "Credits/Website"}, "https://sortie-game.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        scene_test::SceneRig rig(std::string("link-") + c.Name);
        PersistantState state = GamePersister::CreateNewGameState();
        state.ShownSigninPopup = true;
        rig.WriteState(state, false);
        rig.Start();
        rig.Steps(10);
        for (const std::string& control : c.Clicks) ASSERT_TRUE(rig.Click(control)) << control;
        const LinkNotice& notice = *rig.scene->Screens().LinkNotice;
        ASSERT_TRUE(notice.Shown());
        EXPECT_EQ(notice.ShownAddress(), c.Address);
        ASSERT_FALSE(rig.app.OpenedUrls().empty());
        EXPECT_EQ(rig.app.OpenedUrls().back(), c.Address);
        const GuiState before = rig.scene->Interface().Gui->State;
        rig.Tap(engine::Key::Escape);
        EXPECT_FALSE(notice.Shown());
        EXPECT_EQ(rig.scene->Interface().Gui->State, before) << "the screen under it stays";
        EXPECT_FALSE(rig.app.QuitRequested());
    }
}

}  // namespace
}  // namespace sortie
