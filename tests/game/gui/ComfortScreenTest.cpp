/*
 * Drives the comfort settings screen through its own methods and through the Escape key. The rig
 * supplies the canvas, input, preferences store and folder, and the fixture builds the screen on
 * them and shows it. Changes are checked in the store and partly in the displayed text, then read
 * back from the saved file.
 */
#include <gtest/gtest.h>

#include "SettingsScreenRig.h"

#include <functional>
#include <string>

#include "content/screens/ComfortLayout.h"
#include "engine/ui/Button.h"
#include "game/gui/ComfortScreen.h"

namespace sortie {
namespace {

class ComfortScreenTest : public ::testing::Test, protected testing::SettingsScreenRig {
protected:
    ComfortScreenTest() : SettingsScreenRig("comfort") {
        // The screen gets a plain pointer to the rig's store, so the tests can read the outcome of
        // a change straight from there.
        screen = &BuildComfortScreen(Context(), canvas.Root(), &*store);
        screen->Show();
    }

    ComfortScreen* screen = nullptr;
};

// The volumes step by ten and stop at the ends; the toggles flip; shake cycles through its three
// strengths; every change is saved and shown.
TEST_F(ComfortScreenTest, EachControlChangesItsPreferenceAndSavesIt) {
    // Both volumes start at 100: three steps down give 70, while a step up leaves the effects at
    // 100. Twelve steps down would then reach -20, so the result of 0 shows the lower stop.
    for (int i = 0; i < 3; ++i) screen->ChangeMusic(-ComfortScreen::kVolumeStep);
    screen->ChangeEffects(ComfortScreen::kVolumeStep);
    EXPECT_EQ(store->Get().MusicVolume(), 70);
    EXPECT_EQ(store->Get().EffectsVolume(), 100);
    EXPECT_EQ(screen->MusicValue->Text, "70 %");
    for (int i = 0; i < 12; ++i) screen->ChangeEffects(-ComfortScreen::kVolumeStep);
    EXPECT_EQ(store->Get().EffectsVolume(), 0);

    // The cycle starts from Full, so the first press wraps round to Off and the third comes back
    // to Full.
    const ShakeStrength cycle[] = {ShakeStrength::Off, ShakeStrength::Reduced, ShakeStrength::Full};
    for (ShakeStrength expected : cycle) {
        screen->CycleShake();
        EXPECT_EQ(store->Get().Shake, expected);
    }
    // Ties a click to the preference it must flip and to the text that must change with it.
    struct Toggle {
        std::function<void()> Click;
        std::function<bool(const Preferences&)> Read;
        DoubleText* Shown;
    };
    const Toggle toggles[] = {
        {[this] { screen->ToggleReducedFlash(); }, [](const Preferences& p) { return p.ReducedFlash; },
         screen->ReducedFlashValue},
        {[this] { screen->ToggleOutline(); }, [](const Preferences& p) { return p.OutlineMode; }, screen->OutlineValue},
        {[this] { screen->TogglePauseOnFocusLoss(); }, [](const Preferences& p) { return p.PauseOnFocusLoss; },
         screen->FocusPauseValue},
    };
    for (const Toggle& t : toggles) {
        EXPECT_FALSE(t.Read(store->Get()));
        // Copied, because the click rewrites the displayed text in place.
        const std::string before = t.Shown->Text;
        t.Click();
        EXPECT_TRUE(t.Read(store->Get()));
        EXPECT_NE(t.Shown->Text, before);
    }

    // A second store on the same file sees only what was written to disk. The status check comes
    // first, so that a failed load is not mistaken for a wrong value.
    PreferencesStore reread(PreferencesStore::FileIn(folder));
    ASSERT_EQ(reread.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(reread.Get(), store->Get());
}

TEST_F(ComfortScreenTest, BackLeavesTheScreen) {
    int closed = 0;
    screen->Closed = [&closed] { ++closed; };
    // Press and release get a step of their own, with an update in both, and the screen must close
    // exactly once over the pair.
    input.OnKeyDown(engine::Key::Escape);
    input.BeginStep();
    screen->Update();
    input.EndStep();
    input.OnKeyUp(engine::Key::Escape);
    input.BeginStep();
    screen->Update();
    input.EndStep();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen->Shown());
}

}  // namespace
}  // namespace sortie
