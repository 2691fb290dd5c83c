// The dialogs that open over a screen of the game the program builds: while one is open the pad's
// selection cannot reach the screen beneath, and Escape closes the dialog alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneRig.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameCore.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

constexpr int kSecond = SceneRig::kStepsPerSecond;

TEST(DialogFocusTest, ADialogKeepsThePadAndTakesEscapeAlone) {
    const struct {
        const char* Name;
        std::vector<std::string> Clicks;
        // A control of the dialog.
        const char* Dialog;
        // A control of the screen the dialog covers.
        const char* Beneath;
    } cases[] = {
        {"language list",
         {"MainMenu/Settings", "SettingsMenu/Language"},
         "LanguagePicker/LanguageGerman",
         "SettingsMenu/Music"},
        {"leaderboards",
         {"MainMenu/Play", "CampaignSelect/Normal", "LevelButtonUnlocked/Button", "PausePanel/LeaveLevel",
          "GameEnd/Leaderboards"},
         "Leaderboards/Next",
         "GameEnd/Replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneRig rig(std::string("dialog-") + c.Name);
        rig.Start();
        rig.Steps(kSecond / 2);
        for (const std::string& path : c.Clicks) {
            if (path == "PausePanel/LeaveLevel") {
                rig.Steps(kSecond);
                rig.Tap(engine::Key::P);
            }
            ASSERT_TRUE(rig.Click(path)) << path;
            rig.Steps(kSecond);
        }
        engine::Widget* dialog = rig.FindWidget(c.Dialog);
        ASSERT_NE(dialog, nullptr);
        auto* beneath = dynamic_cast<engine::Selectable*>(rig.FindWidget(c.Beneath));
        ASSERT_NE(beneath, nullptr);
        engine::EventSystem& events = rig.scene->Events();
        EXPECT_TRUE(events.OpenModal() != nullptr && dialog->IsDescendantOf(*events.OpenModal()))
            << "the dialog takes the input";
        events.SetSelected(beneath);
        EXPECT_NE(events.Selected(), beneath) << "the pad cannot select under the dialog";

        rig.Tap(engine::Key::Escape);
        rig.Steps(kSecond / 2);
        EXPECT_EQ(rig.FindWidget(c.Dialog), nullptr) << "Escape closes the dialog";
        EXPECT_NE(rig.FindWidget(c.Beneath), nullptr) << "and leaves the screen under it open";
    }
}

}  // namespace
}  // namespace sortie
