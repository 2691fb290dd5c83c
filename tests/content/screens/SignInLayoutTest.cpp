// The game service's sign-in dialog as the game scene builds it: the pilot's name typed into it
// names the player on the leaderboards, Escape closes it, and the main menu's button says
// whether it signs in or out.

#include <gtest/gtest.h>

#include <string>

#include "../run/SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/SignInLayout.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/ProgressScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SignInMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"
#include "services/LocalGameService.h"
#include "services/PilotName.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

std::string ButtonLabel(const MainMenu& menu) {
    return menu.GameServiceButton->FindChild<engine::Text>("Label/Front")->GetText();
}

// A record that says signed out, past the sign-in offer; the game started on the main menu.
void StartSignedOutOnTheMainMenu(SceneRig& rig) {
    PersistantState state = GamePersister::CreateNewGameState();
    state.ShownSigninPopup = true;
    state.SignedIn = false;
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
}

TEST(SignInLayoutTest, TheNameTypedInTheDialogNamesThePilotOnTheLeaderboards) {
    SceneRig rig("pilot-name");
    {
        // Flown before, signed out since: two scores on the board under the profile's id.
        LocalGameService profile(rig.folder, rig.clock);
        profile.SignIn(nullptr);
        profile.ReportScore("leaderboard_high_score", 900, nullptr);
        profile.ReportScore("leaderboard_high_score", 40, nullptr);
        profile.SignOut(nullptr);
        profile.Pump();
    }
    StartSignedOutOnTheMainMenu(rig);
    const MainMenu& menu = *rig.scene->Screens().MainMenu;
    EXPECT_EQ(ButtonLabel(menu), "Sign in");

    ASSERT_TRUE(rig.Click("MainMenu/SignIn"));
    auto* field = dynamic_cast<engine::TextField*>(rig.Find("SignInDialog/PilotName"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Value(), PilotName::OfSystemUser()) << "the system's user name at first";
    engine::Input& input = rig.eng.GetInput();
    for (size_t i = 0; i < PilotName::kMaxLength; ++i) rig.Tap(engine::Key::Backspace);
    EXPECT_EQ(field->Value(), "");
    input.OnTextInput("Ace Müller");
    rig.Steps(2);
    rig.Tap(engine::Key::Escape);
    EXPECT_EQ(rig.Find("SignInDialog/PilotName"), nullptr) << "Escape closes the dialog";
    EXPECT_EQ(rig.scene->Interface().Gui->State, GuiState::Main);
    EXPECT_FALSE(rig.app.QuitRequested()) << "and does not also quit from the main menu";

    ASSERT_TRUE(rig.Click("MainMenu/SignIn"));
    EXPECT_EQ(field->Value(), "Ace Müller") << "kept when the dialog closed";
    ASSERT_TRUE(rig.Click("SignInDialog/SignIn"));
    rig.Steps(10);
    ASSERT_TRUE(GameCore::PersistantState.SignedIn);
    EXPECT_EQ(ButtonLabel(menu), "Sign out");

    LeaderboardScreen& boards = *rig.scene->Progress()->Leaderboards;
    boards.Open();
    rig.Steps(5);
    ASSERT_EQ(boards.Board(), 0);
    for (int r = 0; r < 2; ++r) {
        const LeaderboardRow& row = boards.Rows[static_cast<size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(row.Player->GetText(), "Ace Müller");
        EXPECT_EQ(row.Rank->GetText(), std::to_string(r + 1));
        const engine::RectF rank = SceneRig::Drawn(*row.Rank), name = SceneRig::Drawn(*row.Player);
        EXPECT_LE(rank.x + rank.w, name.x) << "the rank stays clear of the name";
    }
    boards.Close();

    ASSERT_TRUE(rig.Click("MainMenu/SignIn"));
    ASSERT_TRUE(rig.Click("SignInDialog/SignOut"));
    rig.Steps(5);
    EXPECT_EQ(ButtonLabel(menu), "Sign in");
    LocalGameService after(rig.folder, rig.clock);
    EXPECT_EQ(after.PlayerName(), "Ace Müller");
}

// Killed after signing in but before the record said so: the profile is signed in, the record
// not. The button follows the service, which is what saving to the cloud asks.
TEST(SignInLayoutTest, TheMainMenuButtonFollowsTheServiceAfterAKilledSession) {
    SceneRig rig("signed-in-profile");
    {
        LocalGameService profile(rig.folder, rig.clock);
        profile.SignIn(nullptr);
        profile.Pump();
    }
    StartSignedOutOnTheMainMenu(rig);
    EXPECT_EQ(ButtonLabel(*rig.scene->Screens().MainMenu), "Sign out");
}

}  // namespace
}  // namespace sortie
