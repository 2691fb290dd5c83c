// The menus' texts in every language the game has, as the game scene draws them: each fits its
// control or panel clear of the edges at a readable size, and two buttons side by side never
// share a word.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../run/SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/ProgressScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GuiHandler.h"
#include "services/Preferences.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

constexpr const char* kLanguages[] = {"en", "de", "fr", "es", "it", "pt_BR", "pl", "ru"};
// Drawn smaller than this share of its size, a text is too small to read at a glance.
constexpr float kReadable = 0.75f;

void StartIn(SceneRig& rig, const std::string& language) {
    rig.KeepPreferences().Change([&](Preferences& p) { p.Language = language; });
    rig.Start();
    rig.Steps(5);
}

TEST(MenuTextsTest, EveryTextFitsItsControlInEveryLanguage) {
    const struct {
        const char* Text;
        const char* Box;
        // Screen pixels (at 1280 x 720) the text keeps from the box's edges.
        float Margin;
        std::function<void(SceneRig&)> Open;
    } cases[] = {
        {"MainMenu/Community/Label/Front", "MainMenu/Community", 6.0f, nullptr},
        {"MainMenu/Privacy/Label/Front", "MainMenu/Privacy", 6.0f, nullptr},
        {"MainMenu/SignIn/Label/Front", "MainMenu/SignIn", 6.0f, nullptr},
        {"SignInDialog/PilotNameLabel/Front", "SignInDialog/PilotNameLabel", 0.0f,
         [](SceneRig& r) { r.Click("MainMenu/SignIn"); }},
        {"LinkNotice/Message/Front", "LinkNotice/Panel", 6.0f,
         [](SceneRig& r) {
             r.Click("SignInDialog/Cancel");
             r.Click("MainMenu/Community");
         }},
        {"CampaignSelect/Easy/Text/Front", "CampaignSelect/Easy", 6.0f,
         [](SceneRig& r) { r.scene->Interface().Gui->EnterCampaignSelect(); }},
        {"CampaignSelect/Normal/Text/Front", "CampaignSelect/Normal", 6.0f,
         [](SceneRig& r) { r.scene->Interface().Gui->EnterCampaignSelect(); }},
        {"CampaignSelect/DesertStrike/Text/Front", "CampaignSelect/DesertStrike", 6.0f,
         [](SceneRig& r) { r.scene->Interface().Gui->EnterCampaignSelect(); }},
        {"CampaignSelect/DailyMission/Text/Front", "CampaignSelect/DailyMission", 6.0f,
         [](SceneRig& r) { r.scene->Interface().Gui->EnterCampaignSelect(); }},
        {"PausePanel/KeyboardInstructions/Front", "PausePanel", 6.0f,
         [](SceneRig& r) {
             r.scene->Screens().Pause->Show();
             r.scene->Screens().Pause->ShowPauseMenu();
         }},
        {"Leaderboards/Previous/Label/Front", "Leaderboards/Previous", 6.0f,
         [](SceneRig& r) { r.scene->Progress()->Leaderboards->Open(); }},
        {"Leaderboards/Next/Label/Front", "Leaderboards/Next", 6.0f,
         [](SceneRig& r) { r.scene->Progress()->Leaderboards->Open(); }},
    };
    for (const char* language : kLanguages) {
        SceneRig rig(std::string("texts-") + language);
        StartIn(rig, language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.Text);
            if (c.Open)
                c.Open(rig);
            const auto* text = dynamic_cast<const engine::Text*>(rig.FindWidget(c.Text));
            const engine::Widget* box = rig.FindWidget(c.Box);
            ASSERT_NE(text, nullptr);
            ASSERT_NE(box, nullptr);
            ASSERT_FALSE(text->GetText().empty());
            const engine::RectF drawn = SceneRig::Drawn(*text), room = box->ScreenRect();
            EXPECT_GE(drawn.x, room.x + c.Margin) << text->GetText();
            EXPECT_LE(drawn.x + drawn.w, room.x + room.w - c.Margin) << text->GetText();
            EXPECT_GE(drawn.y, room.y) << text->GetText();
            EXPECT_LE(drawn.y + drawn.h, room.y + room.h) << text->GetText();
            EXPECT_GE(static_cast<float>(text->DrawnFontSize()),
                      kReadable * static_cast<float>(text->FontSize()))
                << text->GetText();
        }
    }
}

TEST(MenuTextsTest, BackAndPreviousSayDifferentThingsInEveryLanguage) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        SceneRig rig(std::string("words-") + language);
        StartIn(rig, language);
        rig.scene->Progress()->Leaderboards->Open();
        const auto label = [&](const char* button) {
            const auto* text = dynamic_cast<const engine::Text*>(
                rig.FindWidget(std::string("Leaderboards/") + button + "/Label/Front"));
            return text != nullptr ? text->GetText() : std::string();
        };
        EXPECT_FALSE(label("Back").empty());
        EXPECT_NE(label("Back"), label("Previous"));
        EXPECT_NE(label("Previous"), label("Next"));
    }
}

}  // namespace
}  // namespace sortie
