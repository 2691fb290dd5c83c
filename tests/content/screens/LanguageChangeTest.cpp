// A change of language in the settings of the game scene: every text of every screen, shown or
// not, reads as it would had the game started in that language, at once.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "../run/SceneRig.h"
#include "engine/ui/Text.h"
#include "game/persistence/GamePersister.h"
#include "services/Localizer.h"
#include "services/Preferences.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

// Every text of the interface, shown or not, by its place in the tree.
std::map<std::string, std::string> Texts(SceneRig& rig) {
    std::map<std::string, std::string> texts;
    std::function<void(const engine::Widget&, const std::string&)> visit = [&](const engine::Widget& w,
                                                                               const std::string& at) {
        if (const auto* text = dynamic_cast<const engine::Text*>(&w))
            texts[at] = text->GetText();
        for (size_t i = 0; i < w.Children().size(); ++i)
            visit(*w.Children()[i], at + "/" + std::to_string(i) + w.Children()[i]->Name);
    };
    visit(rig.scene->Canvas().Root(), "");
    return texts;
}

// A player in `language` on the settings screen.
void StartInSettings(SceneRig& rig, const std::string& language) {
    rig.KeepPreferences().Change([&](Preferences& p) { p.Language = language; });
    PersistantState state = GamePersister::CreateNewGameState();
    state.ShownSigninPopup = true;
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
    ASSERT_TRUE(rig.Click("MainMenu/Settings"));
}

TEST(LanguageChangeTest, TheSettingsChangeEveryTextAtOnce) {
    std::map<std::string, std::string> german;
    {
        SceneRig rig("language-de");
        StartInSettings(rig, "de");
        german = Texts(rig);
    }
    SceneRig rig("language-switch");
    StartInSettings(rig, "en");
    const std::map<std::string, std::string> english = Texts(rig);
    // The choice is made in the list the settings open; the list closes on it.
    ASSERT_TRUE(rig.Click("SettingsMenu/Language"));
    ASSERT_TRUE(rig.Click("SettingsMenu/LanguagePicker/LanguageGerman"));
    EXPECT_EQ(Localizer::Shared().Language(), "de");
    EXPECT_EQ(rig.FindWidget("SettingsMenu/LanguagePicker"), nullptr);
    const std::map<std::string, std::string> switched = Texts(rig);

    int changed = 0;
    bool listChanged = false, buttonChanged = false;
    for (const auto& [at, text] : german) {
        const auto found = switched.find(at);
        ASSERT_NE(found, switched.end()) << at;
        EXPECT_EQ(found->second, text) << at;
        const auto before = english.find(at);
        if (before == english.end() || before->second == text)
            continue;
        ++changed;
        listChanged |= at.find("LanguagePicker/") != std::string::npos;
        buttonChanged |= at.find("Language/") != std::string::npos;
    }
    EXPECT_GT(changed, 200) << "the menus, the shops, the end screen and the interface in flight";
    EXPECT_TRUE(listChanged) << "the language list's own texts";
    EXPECT_TRUE(buttonChanged) << "the settings' button that opens the list";
    EXPECT_EQ(rig.FindWidget("SettingsMenu/LanguageNote"), nullptr) << "no 'from the next start'";
    // And back, again through the list.
    ASSERT_TRUE(rig.Click("SettingsMenu/Language"));
    ASSERT_TRUE(rig.Click("SettingsMenu/LanguagePicker/LanguageEnglish"));
    EXPECT_EQ(Localizer::Shared().Language(), "en");
    EXPECT_EQ(Texts(rig), english);
}

}  // namespace
}  // namespace sortie
