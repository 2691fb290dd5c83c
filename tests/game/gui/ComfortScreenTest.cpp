#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "content/screens/ComfortLayout.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/UiArt.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/gui/ComfortScreen.h"
#include "game/hud/DoubleText.h"
#include "game/hud/GuiHandler.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

class ComfortScreenTest : public ::testing::Test {
protected:
    ComfortScreenTest()
        : folder(std::filesystem::temp_directory_path() / ("sortie-comfort-" + std::to_string(::getpid()))),
          events(input) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store.emplace(PreferencesStore::FileIn(folder));
        events.AddCanvas(canvas);
        gui = &scene.CreateObject("GuiHandler").AddComponent<GuiHandler>();
        texts = &scene.CreateObject("Texts").AddComponent<TextStore>();
        const ScreenContext ctx{scene, input, &events, art, *gui, *texts};
        screen = &BuildComfortScreen(ctx, canvas.Root(), &*store);
        screen->Show();
    }
    ~ComfortScreenTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::optional<PreferencesStore> store;
    engine::Scene scene;
    engine::Input input;
    engine::Canvas canvas;
    engine::EventSystem events;
    UiArt art;
    GuiHandler* gui = nullptr;
    TextStore* texts = nullptr;
    ComfortScreen* screen = nullptr;
};

// The volumes step by ten and stop at the ends; the toggles flip; shake cycles through its three
// strengths; every change is saved and shown.
TEST_F(ComfortScreenTest, EachControlChangesItsPreferenceAndSavesIt) {
    for (int i = 0; i < 3; ++i) screen->ChangeMusic(-ComfortScreen::kVolumeStep);
    screen->ChangeEffects(ComfortScreen::kVolumeStep);
    EXPECT_EQ(store->Get().MusicVolume(), 70);
    EXPECT_EQ(store->Get().EffectsVolume(), 100);
    EXPECT_EQ(screen->MusicValue->Text, "70 %");
    for (int i = 0; i < 12; ++i) screen->ChangeEffects(-ComfortScreen::kVolumeStep);
    EXPECT_EQ(store->Get().EffectsVolume(), 0);

    const ShakeStrength cycle[] = {ShakeStrength::Off, ShakeStrength::Reduced, ShakeStrength::Full};
    for (ShakeStrength expected : cycle) {
        screen->CycleShake();
        EXPECT_EQ(store->Get().Shake, expected);
    }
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
        const std::string before = t.Shown->Text;
        t.Click();
        EXPECT_TRUE(t.Read(store->Get()));
        EXPECT_NE(t.Shown->Text, before);
    }

    PreferencesStore reread(PreferencesStore::FileIn(folder));
    ASSERT_EQ(reread.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(reread.Get(), store->Get());
}

TEST_F(ComfortScreenTest, BackLeavesTheScreen) {
    int closed = 0;
    screen->Closed = [&closed] { ++closed; };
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
