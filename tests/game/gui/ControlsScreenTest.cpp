#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SettingsScreenRig.h"
#include "content/screens/ControlsLayout.h"
#include "engine/ui/Button.h"
#include "game/gui/ControlsScreen.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

using engine::Key;
using engine::PadButton;
using Capturing = ControlsScreen::Capturing;

class ControlsScreenTest : public ::testing::Test, protected testing::SettingsScreenRig {
protected:
    ControlsScreenTest() : SettingsScreenRig("controls") {
        screen = &BuildControlsScreen(Context(), canvas.Root(), &*store);
        screen->Closed = [this] { ++closed; };
        screen->Show();
    }

    // One step that sees what `press` fed, and the screen's look at it.
    template <typename Press>
    void Step(Press press) {
        press();
        input.BeginStep();
        screen->Update();
        input.EndStep();
    }
    void PressKey(Key key) {
        Step([&] { input.OnKeyDown(key); });
        Step([&] { input.OnKeyUp(key); });
    }
    // The capture skips the step it began in, as that step holds the click that began it.
    void Begin(GameAction action, Capturing kind, int slot) {
        screen->BeginCapture(action, kind, slot);
        input.BeginStep();
        screen->Update();
        input.EndStep();
    }
    const ControlBindings& Bindings() const { return store->Get().Controls; }

    ControlsScreen* screen = nullptr;
    int closed = 0;
};

// A captured key lands in its slot, is saved, and leaves the action that had it, which the
// message names; the row's label shows the new key.
TEST_F(ControlsScreenTest, CaptureBindsAndTakesTheKeyFromItsOldAction) {
    Begin(GameAction::Bomb, Capturing::Key, 0);
    EXPECT_EQ(screen->CapturingKind(), Capturing::Key);
    PressKey(Key::W);
    EXPECT_EQ(screen->CapturingKind(), Capturing::Nothing);
    EXPECT_EQ(Bindings().Keys(GameAction::Bomb)[0], KeyInput::OfKey(Key::W));
    EXPECT_EQ(Bindings().ActionOfKey(KeyInput::OfKey(Key::W)), GameAction::Bomb);
    EXPECT_TRUE(Bindings().Keys(GameAction::SteerUp)[1].Empty());
    EXPECT_NE(screen->LastMessage().find(ControlsScreen::ActionLabel(GameAction::SteerUp)), std::string::npos);
    EXPECT_EQ(screen->Rows[static_cast<size_t>(GameAction::Bomb)].KeyTexts[0]->Text, "W");

    PreferencesStore reread(PreferencesStore::FileIn(folder));
    ASSERT_EQ(reread.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(reread.Get().Controls, Bindings());
}

TEST_F(ControlsScreenTest, PadCaptureAndResets) {
    Begin(GameAction::Gun, Capturing::Pad, 1);
    input.OnPadAdded(0, "pad");
    Step([&] { input.OnPadButton(0, PadButton::Y, true); });
    EXPECT_EQ(Bindings().Pad(GameAction::Gun)[1], PadButton::Y);
    EXPECT_EQ(Bindings().ActionOfPad(PadButton::Y), GameAction::Gun);
    EXPECT_FALSE(Bindings().Pad(GameAction::NextWeapon)[0].has_value());

    Begin(GameAction::Bomb, Capturing::Key, 1);
    PressKey(Key::Q);
    screen->ResetAction(GameAction::Gun);
    EXPECT_EQ(Bindings().Pad(GameAction::Gun), ControlBindings::Defaults().Pad(GameAction::Gun));
    EXPECT_EQ(Bindings().Keys(GameAction::Bomb)[1], KeyInput::OfKey(Key::Q));
    screen->ResetAll();
    EXPECT_EQ(Bindings(), ControlBindings::Defaults());
}

// Clearing both keyboard pause keys stops at the last one with a message, as does the pad's
// last; F11 is refused; Escape cancels a capture and Backspace empties the slot.
TEST_F(ControlsScreenTest, TheLastPauseBindingAndTheWindowsKeyAreRefused) {
    Begin(GameAction::Pause, Capturing::Key, 0);
    PressKey(Key::Backspace);
    EXPECT_TRUE(Bindings().Keys(GameAction::Pause)[0].Empty());
    EXPECT_TRUE(screen->LastMessage().empty());
    Begin(GameAction::Pause, Capturing::Key, 1);
    PressKey(Key::Backspace);
    EXPECT_EQ(Bindings().Keys(GameAction::Pause)[1], KeyInput::OfKey(Key::Escape));
    EXPECT_EQ(screen->LastMessage(), Localizer::GetString("ControlsLastPause"));
    screen->Clear(GameAction::Pause, Capturing::Pad, 0);
    EXPECT_EQ(Bindings().Pad(GameAction::Pause)[0], PadButton::Start);
    EXPECT_FALSE(screen->LastMessage().empty());

    Begin(GameAction::Gun, Capturing::Key, 0);
    PressKey(Key::F11);
    EXPECT_EQ(Bindings().Keys(GameAction::Gun)[0], KeyInput::OfKey(Key::Space));
    EXPECT_FALSE(screen->LastMessage().empty());

    Begin(GameAction::Gun, Capturing::Key, 0);
    PressKey(Key::Escape);
    EXPECT_EQ(screen->CapturingKind(), Capturing::Nothing);
    EXPECT_EQ(Bindings().Keys(GameAction::Gun)[0], KeyInput::OfKey(Key::Space));
    EXPECT_EQ(closed, 0);
}

// Escape outside a capture leaves the screen, and every slot button is reachable by the pad's
// stick from the first one.
TEST_F(ControlsScreenTest, BackLeavesAndEveryButtonIsReachableByPad) {
    std::set<engine::Selectable*> seen;
    std::vector<engine::Selectable*> todo{screen->Rows[0].Keys[0]};
    while (!todo.empty()) {
        engine::Selectable* s = todo.back();
        todo.pop_back();
        if (s == nullptr || !seen.insert(s).second)
            continue;
        todo.insert(todo.end(), {s->Up, s->Down, s->Left, s->Right});
    }
    for (const ControlsScreen::Row& row : screen->Rows) {
        for (engine::Button* b : row.Keys) EXPECT_TRUE(seen.count(b));
        for (engine::Button* b : row.Pads) EXPECT_TRUE(seen.count(b));
        EXPECT_TRUE(seen.count(row.Reset));
    }
    EXPECT_TRUE(seen.count(screen->ResetAllButton));
    EXPECT_TRUE(seen.count(screen->BackButton));

    PressKey(Key::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen->Shown());
}

}  // namespace
}  // namespace sortie
