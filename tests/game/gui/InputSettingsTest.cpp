/*
 * Checks the control-method list, the stick-release radio pair and the component that keeps a
 * button selected for pad users. The tests click the real buttons of a GuiWorld and then compare
 * the stored state with what the widgets show. Pad presence comes from a fake pad in the first
 * test and from the core's static flag in the last.
 */
#include <gtest/gtest.h>

#include "../core/IdlePad.h"
#include "GuiWorld.h"
#include "engine/ui/Button.h"
#include "game/gui/InputSettings.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/input/IGamePadController.h"

namespace sortie {
namespace {

using testing::GuiWorld;

class Pad : public core_test::IdlePad {
public:
    bool IsConnected() override { return connected; }
    bool connected = false;
};

// Returns null when no entry has the method. The callers dereference the result at once, so a
// missing entry crashes the test rather than failing an expectation.
InputSetting* Entry(JoystickSetting& s, ControlMethod method) {
    for (InputSetting* e : s.InputControllers) {
        if (e->ControlMethod == method)
            return e;
    }
    return nullptr;
}

TEST(InputSettingsTest, TheGamePadMethodNeedsAConnectedPad) {
    GuiWorld w("pad");
    w.gui->ShowSettingsMenu();
    JoystickSetting& methods = *w.screens.SettingsMenu->ControlSettings;
    Pad pad;
    methods.GamePadController = &pad;
    methods.XboxGamePadController = nullptr;
    w.State().ControlMethod = ControlMethod::TapToFly;
    // Reads the pad at once, so the test need not wait for the periodic poll.
    methods.PollPads();
    InputSetting& gamePad = *Entry(methods, ControlMethod::GamePad);
    EXPECT_FALSE(gamePad.Enabled());

    // A click on the disabled entry must change neither the stored method nor the check marks.
    gamePad.ClickButton->Click();
    EXPECT_EQ(w.State().ControlMethod, ControlMethod::TapToFly);
    EXPECT_TRUE(Entry(methods, ControlMethod::TapToFly)->Checked());
    EXPECT_FALSE(gamePad.Checked());

    Entry(methods, ControlMethod::Keyboard)->ClickButton->Click();
    EXPECT_EQ(w.State().ControlMethod, ControlMethod::Keyboard);
    EXPECT_FALSE(Entry(methods, ControlMethod::TapToFly)->Checked());

    // The pad is read every twentieth frame.
    pad.connected = true;
    w.Steps(20);
    EXPECT_TRUE(methods.HasGamePad);
    EXPECT_TRUE(gamePad.Enabled());
    gamePad.ClickButton->Click();
    EXPECT_EQ(w.State().ControlMethod, ControlMethod::GamePad);
    // Counts the marks over the whole list, so an old choice left checked beside the new one would
    // give 2.
    int checked = 0;
    for (InputSetting* e : methods.InputControllers) checked += e->Checked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

TEST(InputSettingsTest, TheStickReleaseChoiceShowsOnItsTwoRadioButtons) {
    GuiWorld w("release");
    w.gui->ShowSettingsMenu();
    JoystickReleaseSetting& release = *w.screens.SettingsMenu->ReleaseSetting;
    // The two sprites differ in region size, so a width of 2 means checked and 1 means unchecked.
    engine::Sprite on;
    on.Region = {0, 0, 2, 2};
    engine::Sprite off;
    off.Region = {0, 0, 1, 1};
    release.RadioButtonChecked = on;
    release.RadioButton = off;
    release.YesButton->Click();
    EXPECT_TRUE(w.State().ReleaseJoystickStopsTurn);
    EXPECT_EQ(release.YesButton->SpriteRef->Region.w, 2);
    EXPECT_EQ(release.NoButton->SpriteRef->Region.w, 1);
    release.NoButton->Click();
    EXPECT_FALSE(w.State().ReleaseJoystickStopsTurn);
    EXPECT_EQ(release.YesButton->SpriteRef->Region.w, 1);
    EXPECT_EQ(release.NoButton->SpriteRef->Region.w, 2);
}

TEST(InputSettingsTest, APadKeepsADefaultControlSelected) {
    GuiWorld w("default");
    engine::Scene& scene = w.eng->GetScene();
    SetButtonOnGamePad& keeper = scene.CreateObject("Keeper").AddComponent<SetButtonOnGamePad>();
    keeper.Events = w.events.get();
    keeper.DefaultButton = w.screens.MainMenu->PlayButton;
    // Three cases in turn: without a pad the selection is cleared, with a pad an empty selection
    // becomes the default button, and with a pad an existing selection is left alone.
    GameCore::HasGamePad = false;
    w.events->SetSelected(w.screens.MainMenu->CreditsButton);
    keeper.Update();
    EXPECT_EQ(w.events->Selected(), nullptr);
    GameCore::HasGamePad = true;
    keeper.Update();
    EXPECT_EQ(w.events->Selected(), w.screens.MainMenu->PlayButton);
    w.events->SetSelected(w.screens.MainMenu->CreditsButton);
    keeper.Update();
    EXPECT_EQ(w.events->Selected(), w.screens.MainMenu->CreditsButton);
}

}  // namespace
}  // namespace sortie
