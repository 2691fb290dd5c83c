// Every screen, dialog and panel a player can open, and the flight view with the tutorial, in
// every language the game has at four window shapes, drawn with the interface's own font: no text
// runs out of its control or panel or is drawn too small to read, no control leaves the window,
// and no two controls of one layer lie on top of each other.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../content/run/SceneRig.h"
#include "../support/LayoutCheck.h"
#include "content/run/GameScreens.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/ProgressScreens.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "game/gui/MainMenu.h"
#include "game/gui/RatingPopup.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"
#include "services/ProfileStore.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

constexpr int kSecond = SceneRig::kStepsPerSecond;

struct Window {
    int W, H;
};
constexpr Window kWindows[] = {{1280, 720}, {1024, 768}, {1280, 800}, {1920, 1080}};

enum class Player { New, Seasoned };

// A screen and the player's way to it from the main menu.
struct Screen {
    const char* Name;
    Player Who;
    std::function<void(SceneRig&)> Open;
    // What the window's screen offers.
    std::vector<engine::DisplayMode> Modes = engine::NullAppServices::DefaultModes();
};

void Click(SceneRig& rig, const std::string& path) {
    ASSERT_TRUE(rig.Click(path)) << path << " is not shown";
    rig.Steps(kSecond / 2);
}

void Clicks(SceneRig& rig, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        Click(rig, path);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

std::function<void(SceneRig&)> By(std::vector<std::string> paths) {
    return [paths](SceneRig& rig) { Clicks(rig, paths); };
}

// Into the first level, flown until the tutorial or the title shows.
void IntoLevel(SceneRig& rig) {
    Clicks(rig, {"MainMenu/Play", "CampaignSelect/Normal", "LevelButtonUnlocked/Button"});
    rig.Steps(2 * kSecond);
}

void Paused(SceneRig& rig) {
    IntoLevel(rig);
    rig.Tap(engine::Key::P);
    rig.Steps(kSecond / 2);
}

// Left from the pause menu: the end screen of a lost run.
void Lost(SceneRig& rig) {
    Paused(rig);
    Click(rig, "PausePanel/LeaveLevel");
    rig.Steps(3 * kSecond);
}

// Level 1 flown to its end without input: the end screen of a won run.
void Won(SceneRig& rig) {
    IntoLevel(rig);
    for (int s = 0; s < 90 && rig.Find("GameEnd/Back") == nullptr; ++s) rig.Steps(kSecond);
    rig.Steps(3 * kSecond);
    ASSERT_NE(rig.Find("GameEnd/Back"), nullptr) << "the level never ended";
}

void Upgrades(SceneRig& rig) {
    Lost(rig);
    Click(rig, "GameEnd/Upgrade");
}

// The sponsor break sat through to its end.
void Watched(SceneRig& rig) {
    for (int s = 0; s < 30 && rig.Find("SponsorBreak/Skip") != nullptr; ++s) rig.Steps(kSecond);
    rig.Steps(kSecond / 2);
    ASSERT_EQ(rig.Find("SponsorBreak/Skip"), nullptr) << "the sponsor break never ended";
}

// What the advert service answers when it has no break to show.
void NoAdvert(SceneRig& rig, const std::string& reward) {
    rig.scene->Interface().Gui->OnVideoPlayed(false, reward);
    rig.Steps(kSecond / 2);
}

// Level 1 flown to its end without input, until its stars and the offer to add more show.
void Completed(SceneRig& rig) {
    IntoLevel(rig);
    for (int s = 0; s < 90 && rig.Find("LevelComplete/RewardedVideo") == nullptr; ++s) rig.Steps(kSecond);
    ASSERT_NE(rig.Find("LevelComplete/RewardedVideo"), nullptr) << "the level never ended";
    rig.Steps(kSecond);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> all = {
        {"main menu", Player::Seasoned, nullptr},
        {"quit dialog", Player::Seasoned, By({"MainMenu/Quit"})},
        {"sign-in dialog", Player::Seasoned, By({"MainMenu/SignIn"})},
        {"credits", Player::Seasoned, By({"MainMenu/Credits"})},
        {"web address", Player::Seasoned, By({"MainMenu/Community"})},
        // The other game service's sign-in, and the note on a save from a newer version.
        {"second sign-in dialog", Player::Seasoned,
         [](SceneRig& rig) {
             rig.scene->Screens().MainMenu->AltServiceClicked();
             rig.Steps(kSecond / 2);
         }},
        {"newer save", Player::Seasoned,
         [](SceneRig& rig) {
             rig.scene->Screens().MainMenu->ShowOldVersionDialog();
             rig.Steps(kSecond / 2);
         }},
        {"campaign select", Player::Seasoned, By({"MainMenu/Play"})},
        {"level selector", Player::Seasoned, By({"MainMenu/Play", "CampaignSelect/Normal"})},
        {"hangar page 1", Player::Seasoned, By({"MainMenu/Aircraft"})},
        {"hangar page 2", Player::Seasoned, By({"MainMenu/Aircraft", "AircraftMenu1/Forward"})},
        {"hangar page 3", Player::Seasoned,
         By({"MainMenu/Aircraft", "AircraftMenu1/Forward", "AircraftMenu2/Forward"})},
        {"purchase confirmation", Player::Seasoned,
         By({"MainMenu/Aircraft", "AircraftMenu1/Forward", "AircraftMenu2/Forward", "AircraftMenu3/B2",
             "AircraftMenu3/B2"})},
        {"settings", Player::Seasoned, By({"MainMenu/Settings"})},
        {"language list", Player::Seasoned, By({"MainMenu/Settings", "SettingsMenu/Language"})},
        {"reset confirmation", Player::Seasoned, By({"MainMenu/Settings", "SettingsMenu/Reset"})},
        {"display modes", Player::Seasoned, By({"MainMenu/Settings", "SettingsMenu/DisplayModes"})},
        {"display modes, none offered",
         Player::Seasoned,
         By({"MainMenu/Settings", "SettingsMenu/DisplayModes"}),
         {}},
        {"display modes, rates unknown",
         Player::Seasoned,
         By({"MainMenu/Settings", "SettingsMenu/DisplayModes"}),
         {{1920, 1080, 0}, {1280, 720, 0}}},
        {"cloud folder", Player::Seasoned, By({"MainMenu/Settings", "SettingsMenu/CloudFolder"})},
        // A long folder in use (written into the profile by hand), and the longest refusal.
        {"cloud folder, a long path and a refusal", Player::Seasoned,
         [](SceneRig& rig) {
             ProfileStore profile(rig.folder / "profile.sqlite");
             ASSERT_TRUE(profile.Open() &&
                         profile.SetSetting("slot_folder",
                                            "/home/a-pilot-with-a-long-name/Documents/Folders kept in step "
                                            "between machines/Sortie progress"))
                 << profile.LastError();
             Clicks(rig, {"MainMenu/Settings", "SettingsMenu/CloudFolder"});
             std::filesystem::create_directories(rig.folder / "replays");
             rig.eng.GetInput().OnTextInput((rig.folder / "replays").string());
             rig.Steps(2);
             rig.Tap(engine::Key::Enter);
             ASSERT_NE(rig.FindWidget("CloudFolderScreen/Message/Front"), nullptr);
         }},
        {"controls", Player::Seasoned, By({"MainMenu/Settings", "ControlsButton"})},
        {"comfort", Player::Seasoned, By({"MainMenu/Settings", "ComfortButton"})},
        {"statistics", Player::Seasoned, By({"MainMenu/Settings", "StatisticsButton"})},
        {"flight with the tutorial", Player::New, IntoLevel},
        {"flight with the title", Player::Seasoned, IntoLevel},
        {"pause menu", Player::Seasoned, Paused},
        {"end screen, lost", Player::Seasoned, Lost},
        {"end screen, won", Player::Seasoned, Won},
        {"upgrade menu", Player::Seasoned, Upgrades},
        {"sponsor break", Player::Seasoned,
         [](SceneRig& rig) {
             Upgrades(rig);
             Click(rig, "UpgradeMenu/RewardedVideo");
         }},
        {"sponsor break watched", Player::Seasoned,
         [](SceneRig& rig) {
             Upgrades(rig);
             Click(rig, "UpgradeMenu/RewardedVideo");
             Watched(rig);
         }},
        {"no sponsor break to show", Player::Seasoned,
         [](SceneRig& rig) {
             Upgrades(rig);
             NoAdvert(rig, "gold");
         }},
        {"level complete", Player::Seasoned, Completed},
        {"level complete, video watched", Player::Seasoned,
         [](SceneRig& rig) {
             Completed(rig);
             Click(rig, "LevelComplete/RewardedVideo");
             Watched(rig);
         }},
        {"level complete, no sponsor break to show", Player::Seasoned,
         [](SceneRig& rig) {
             Completed(rig);
             NoAdvert(rig, "double");
         }},
        {"pilot perks", Player::Seasoned,
         [](SceneRig& rig) {
             Lost(rig);
             rig.scene->Progress()->Perks->Show();
             rig.Steps(kSecond / 2);
         }},
        {"leaderboards", Player::Seasoned,
         [](SceneRig& rig) {
             Lost(rig);
             Click(rig, "GameEnd/Leaderboards");
         }},
        {"rating prompt", Player::Seasoned,
         [](SceneRig& rig) {
             Lost(rig);
             rig.scene->Screens().Rating->Show();
             rig.Steps(kSecond / 2);
         }},
    };
    return all;
}

PersistantState PlayerFor(Player who) {
    PersistantState state = GamePersister::CreateNewGameState();
    state.ControlMethod = ControlMethod::Keyboard;
    if (who == Player::Seasoned) {
        state.TutorialPlayed = true;
        state.NumStars = 5000;
        // Levels flown with every count of stars, and one more open.
        for (int32_t level = 1; level <= 5; ++level) {
            state.UnlockLevel(level, Campaign::Normal);
            state.GetLevel(level, Campaign::Normal)->Stars = level <= 4 ? level - 1 : 0;
        }
    }
    return state;
}

// The screens and dialogs the scene has: the menu and overlay layers' children and every dialog,
// by path, with whether each shows now.
std::map<std::string, bool> ScreensAndDialogs(const RunScene& scene) {
    std::map<std::string, bool> found;
    const auto shown = [](const engine::Widget& w) {
        for (const engine::Widget* at = &w; at != nullptr; at = at->Parent()) {
            if (!at->ActiveSelf() || at->Alpha <= 0.0f)
                return false;
        }
        return true;
    };
    std::function<void(const engine::Widget&, const std::string&, bool)> walk =
        [&](const engine::Widget& w, const std::string& path, bool onLayer) {
            for (const auto& child : w.Children()) {
                const std::string here = path + "/" + child->Name;
                if (onLayer || child->Modal)
                    found[here] = found[here] || shown(*child);
                walk(*child, here, false);
            }
        };
    const GameScreens& screens = scene.Screens();
    for (const engine::Widget* layer : {screens.ScreenLayer, screens.PauseLayer, screens.TopLayer})
        walk(*layer, layer->Name, true);
    return found;
}

class ScreenLayoutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenLayoutTest, EveryScreenFitsAtEveryWindowShape) {
    const std::string language = GetParam();
    auto font = std::make_shared<sdl::SdlTextRasterizer>();
    ASSERT_TRUE(font->UsesTrueType()) << "no interface font: scripts/setup installs it";
    std::map<std::string, bool> opened;
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(std::string(screen.Name) + ", " + language);
        SceneRig rig("layout-" + language, screen.Modes);
        rig.text = font;
        rig.language = language;
        rig.WriteState(PlayerFor(screen.Who), false);
        rig.eng.GetInput().SetScreenSize(kWindows[0].W, kWindows[0].H);
        rig.Start();
        rig.Steps(kSecond / 2);
        if (screen.Open)
            screen.Open(rig);
        if (HasFatalFailure())
            return;
        for (const auto& [path, shown] : ScreensAndDialogs(*rig.scene)) opened[path] = opened[path] || shown;
        for (const Window& window : kWindows) {
            rig.eng.GetInput().SetScreenSize(window.W, window.H);
            rig.Steps(2);
            const layout_check::Faults faults(rig.scene->Canvas());
            for (const std::string& line : faults.Lines())
                ADD_FAILURE() << screen.Name << ", " << language << ", " << window.W << "x" << window.H
                              << ": " << line;
        }
    }
    // A screen or dialog added to the game needs its way in added above.
    for (const auto& [path, shown] : opened) EXPECT_TRUE(shown) << path << " is never opened by the test";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTest, ::testing::ValuesIn(layout_check::Languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace sortie
