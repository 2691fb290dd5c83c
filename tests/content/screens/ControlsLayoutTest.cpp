// The controls screen as the game scene builds it: a player clearing both keyboard pause keys
// keeps the last one, with the reason on screen.

#include <gtest/gtest.h>

#include "../run/SceneRig.h"
#include "content/screens/ControlsLayout.h"
#include "game/persistence/GamePersister.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

TEST(ControlsLayoutTest, BothKeyboardPauseKeysCannotBeCleared) {
    scene_test::SceneRig rig("controls-pause");
    PreferencesStore& prefs = rig.KeepPreferences();
    PersistantState state = GamePersister::CreateNewGameState();
    state.ShownSigninPopup = true;
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
    ASSERT_TRUE(rig.Click("MainMenu/Settings"));
    ASSERT_TRUE(rig.Click("SettingsMenu/ControlsButton"));
    for (const char* slot : {"ControlsScreen/Key0_pause", "ControlsScreen/Key1_pause"}) {
        ASSERT_TRUE(rig.Click(slot)) << slot;
        rig.Tap(engine::Key::Backspace);
    }
    const auto& keys = prefs.Get().Controls.Keys(GameAction::Pause);
    EXPECT_TRUE(keys[0].Empty());
    EXPECT_EQ(keys[1], KeyInput::OfKey(engine::Key::Escape)) << "the keyboard keeps its last pause key";
    const auto* message = dynamic_cast<const engine::Text*>(rig.FindWidget("ControlsScreen/Message/Front"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), Localizer::GetString("ControlsLastPause"));
    PreferencesStore stored(PreferencesStore::FileIn(rig.folder));
    ASSERT_EQ(stored.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(stored.Get().Controls.Keys(GameAction::Pause)[1], KeyInput::OfKey(engine::Key::Escape));
}

}  // namespace
}  // namespace sortie
