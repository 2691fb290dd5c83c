#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "content/run/ClickPath.h"
#include "content/run/GameScreens.h"
#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/GuiHandler.h"
#include "services/IAdService.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// The game scene as the program opens it, without a window.
class Game {
public:
    // `preferences`: the text of preferences.json the player starts with.
    explicit Game(const std::string& name, const std::string& preferences = "")
        : folder(fs::temp_directory_path() / ("sortie-menus-" + name + "-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 10, 0))),
          app(folder),
          eng(clock) {
        // The process id in the name keeps parallel test processes apart, and a folder left by an
        // earlier process with the same id is removed first. Preferences must be written before
        // the scene is built, since the scene takes its language from them at the start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!preferences.empty())
            std::ofstream(folder / "preferences.json") << preferences;
        // GameCore keeps its state in statics, so whatever an earlier test in this process left
        // there has to go before the scene is built.
        GameCore::ResetProcessState();
        eng.GetInput().SetScreenSize(1280, 720);
        scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false});
    }
    ~Game() {
        // The scene goes first, while the statics, strings and folder it was built on still exist.
        // Clearing them afterwards leaves the next test a fresh start.
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        fs::remove_all(folder);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GuiHandler& Gui() { return *scene->Interface().Gui; }
    // Moves the mouse onto a shown control and clicks it over three steps.
    void Click(const std::string& path) {
        // FindShown gives null when no shown control matches. The ASSERT then returns from Click
        // alone, so the calling test records the failure and carries on with its next line.
        engine::Widget* w = ClickPath::FindShown(scene->Canvas().Root(), path);
        ASSERT_NE(w, nullptr) << path;
        const engine::RectF r = w->ScreenRect();
        engine::Input& input = eng.GetInput();
        // Aims at the middle of the control: one at x 100 with width 200 is hit at x 200. Pointer
        // move, press and release each get an engine step of their own, so that the interface
        // meets them one after the other.
        input.OnMouseMove({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        eng.RunSteps(1);
        input.OnMouseButton(engine::MouseButton::Left, true);
        eng.RunSteps(1);
        input.OnMouseButton(engine::MouseButton::Left, false);
        eng.RunSteps(1);
    }

    // The order of these members matters. app is built from folder and eng from clock, so those
    // come first; scene holds on to eng and app, so it stands last and is destroyed before them.
    fs::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<RunScene> scene;
};

TEST(GameMenusTest, TheMouseLeadsFromTheMainMenuIntoALevelAndFromItsEndBackToTheLevels) {
    Game g("flow");
    EXPECT_EQ(g.Gui().State, GuiState::Main);
    EXPECT_FALSE(g.scene->Options().has_value());
    g.Click("MainMenu/Play");
    EXPECT_EQ(g.Gui().State, GuiState::CampaignSelect);
    g.Click("CampaignSelect/Normal");
    EXPECT_EQ(g.Gui().State, GuiState::LevelSelect);
    g.Click("LevelButtonUnlocked/Button");
    g.eng.RunSteps(6);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(GameCore::_level.Index, 1);
    EXPECT_FALSE(g.scene->Screens().LevelSelector->Shown());

    // Level 1 is flown to its end without input.
    for (int s = 0; s < 60 && ClickPath::FindShown(g.scene->Canvas().Root(), "GameEnd/Back") == nullptr; ++s)
        g.eng.RunSteps(300);
    // The loop above ends once the end screen's Back button is shown, or after 60 * 300 = 18000
    // steps at the latest. These further steps give that screen time before the click.
    g.eng.RunSteps(600);
    g.Click("GameEnd/Back");
    g.eng.RunSteps(2);
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    EXPECT_EQ(g.Gui().State, GuiState::LevelSelect);
    EXPECT_TRUE(g.scene->Screens().LevelSelector->Shown());
    const LevelState* first = GameCore::PersistantState.GetLevel(1, Campaign::Normal);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->Stars, 1);
    // The player's own record, in the data folder itself.
    GameCore::PersistantState = {};
    // The state in memory was emptied just above, so the stars found here must have been read back
    // from the saved record.
    EXPECT_GE(GameCore::GamePersister->LoadState().GetLevel(1, Campaign::Normal)->Stars, 1);
    EXPECT_FALSE(fs::exists(g.folder / "run"));
}

TEST(GameMenusTest, SettingsAndTheHangarOpenFromTheMainMenuAndComeBack) {
    Game g("side");
    g.eng.RunSteps(2);
    // The starting value is read instead of assumed, so the test checks that a click flips the
    // switch, whichever way it stood.
    const bool music = GameCore::PersistantState.MusicEnabled;
    g.Click("MainMenu/Settings");
    // The settings screen runs under the state named Upgrade; the hangar below has its own state,
    // Aircraft.
    EXPECT_EQ(g.Gui().State, GuiState::Upgrade);
    g.Click("SettingsMenu/Music");
    EXPECT_NE(GameCore::PersistantState.MusicEnabled, music);
    g.Click("SettingsMenu/Back");
    EXPECT_EQ(g.Gui().State, GuiState::Main);

    g.Click("MainMenu/Aircraft");
    EXPECT_EQ(g.Gui().State, GuiState::Aircraft);
    ASSERT_NE(g.scene->Progress(), nullptr);
    g.Click("Back");
    EXPECT_EQ(g.Gui().State, GuiState::Main);
    EXPECT_NE(ClickPath::FindShown(g.scene->Canvas().Root(), "MainMenu/Play"), nullptr);
}

TEST(GameMenusTest, TheKeyboardFocusesTheMenusAndPausesARun) {
    Game g("keys");
    g.eng.RunSteps(2);
    engine::Input& input = g.eng.GetInput();
    // Holds a key for `hold` steps, releases it and runs two more steps, so the effect of the tap
    // has arrived before the next check.
    auto tap = [&](engine::Key key, int hold = 1) {
        input.OnKeyDown(key);
        g.eng.RunSteps(hold);
        input.OnKeyUp(key);
        g.eng.RunSteps(2);
    };
    const GameScreens& s = g.scene->Screens();
    // Nothing is selected until a key is used; the first Down then picks the Play button instead
    // of moving on from it.
    ASSERT_EQ(g.scene->Events().Selected(), nullptr);
    tap(engine::Key::Down);
    EXPECT_EQ(g.scene->Events().Selected(), s.MainMenu->PlayButton);
    tap(engine::Key::Enter);
    EXPECT_EQ(g.Gui().State, GuiState::CampaignSelect);

    g.Click("CampaignSelect/Normal");
    g.Click("LevelButtonUnlocked/Button");
    g.eng.RunSteps(300);
    ASSERT_EQ(GameCore::State, GameState::Playing);
    // Arrows steer in flight; they focus nothing on screen.
    tap(engine::Key::Up, 30);
    const engine::Selectable* focus = g.scene->Events().Selected();
    // A selection may remain on a button whose menu is now hidden. That is accepted here; the
    // check fails if the selected control is still active on screen.
    EXPECT_TRUE(focus == nullptr || !focus->ActiveInHierarchy());
    tap(engine::Key::Escape);
    EXPECT_TRUE(GameCore::GamePaused);
    EXPECT_TRUE(s.Pause->Shown());
    // P is tapped after 200 steps spent in the pause, so the keys must still be read while the
    // game stands still.
    g.eng.RunSteps(200);
    tap(engine::Key::P);
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_FALSE(s.Pause->Shown());
}

// Every shown control and label of the screen lies inside the window.
void ExpectInside(engine::Canvas& canvas, const std::string& screen, int w, int h) {
    // Counted so that a screen which failed to appear cannot pass with nothing measured; labels
    // are checked for position but not counted.
    int controls = 0;
    canvas.Walk([&](engine::Widget& widget, const engine::WidgetTransform&,
                    const std::optional<engine::RectF>&) {
        const bool control = dynamic_cast<engine::Selectable*>(&widget) != nullptr;
        // A text without content is left out, as its rectangle shows the player nothing.
        const bool label = dynamic_cast<engine::Text*>(&widget) != nullptr &&
                           !static_cast<engine::Text&>(widget).GetText().empty();
        if (!control && !label)
            return true;
        controls += control ? 1 : 0;
        const engine::RectF r = widget.ScreenRect();
        // Half a pixel of slack on each side absorbs rounding: in a window 1280 wide a right edge
        // at 1280.5 passes and one at 1281 fails.
        const bool inside = r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f;
        EXPECT_TRUE(inside) << screen << " at " << w << "x" << h << ": " << widget.Name << " " << r.x << ","
                            << r.y << " " << r.w << "x" << r.h;
        return true;
    });
    EXPECT_GE(controls, 2) << screen;
}

TEST(GameMenusTest, EveryScreenFitsWideNarrowAndTallWindowsInEveryLanguage) {
    for (const char* language : {"en", "de", "fr", "es", "it", "pt_BR", "pl", "ru"}) {
        SCOPED_TRACE(language);
        Game g(std::string("fit-") + language, std::string(R"({"language": ")") + language + R"("})");
        ASSERT_EQ(Localizer::Shared().Language(), language);
        g.eng.RunSteps(2);
        GuiHandler& gui = g.Gui();
        const GameScreens& s = g.scene->Screens();
        const std::pair<int, int> windows[] = {
            {1280, 720}, {1920, 1200}, {1024, 768}, {2340, 1080}, {1080, 2340}};
        for (auto [w, h] : windows) {
            g.scene->Canvas().SetScreenSize(w, h);
            gui.ShowMenu();
            ExpectInside(g.scene->Canvas(), "main menu", w, h);
            gui.EnterCampaignSelect();
            ExpectInside(g.scene->Canvas(), "campaigns", w, h);
            GameCore::Campaign = Campaign::Normal;
            gui.EnterLevelSelect();
            ExpectInside(g.scene->Canvas(), "levels", w, h);
            gui.ShowSettingsMenu();
            ExpectInside(g.scene->Canvas(), "settings", w, h);
            s.SettingsMenu->OpenLanguages();
            ExpectInside(g.scene->Canvas(), "languages", w, h);
            s.SettingsMenu->CloseLanguages();
            gui.ShowResolutionMenu();
            ExpectInside(g.scene->Canvas(), "display modes", w, h);
            s.SettingsPause->Hide();
            s.Pause->Show();
            s.Pause->ShowPauseMenu();
            ExpectInside(g.scene->Canvas(), "pause", w, h);
            s.Pause->Hide();
        }
    }
}

// The stored language is shown from the start and the settings change it at once and for the
// next start; with adverts turned off no sponsor break is ever ready.
TEST(GameMenusTest, ThePreferencesChooseTheLanguageAndTurnAdvertsOff) {
    Game g("prefs", R"({"language": "de"})");
    EXPECT_EQ(Localizer::Shared().Language(), "de");
    EXPECT_EQ(Localizer::GetString("MenuSettings"), "Einstellungen");
    IAdService& ads = *g.scene->Core().AdService;
    ads.Load("video", [](bool, const std::string&) {});
    g.eng.RunSteps(2);
    EXPECT_TRUE(ads.CanShow());

    g.Click("MainMenu/Settings");
    g.Click("SettingsMenu/Language");
    g.Click("SettingsMenu/LanguagePicker/LanguageEnglish");
    g.Click("SettingsMenu/Adverts");
    EXPECT_FALSE(ads.CanShow());
    EXPECT_EQ(Localizer::Shared().Language(), "en");
    EXPECT_EQ(Localizer::GetString("MenuSettings"), "Settings");
    PreferencesStore stored(g.folder / "preferences.json");
    ASSERT_EQ(stored.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(stored.Get().Language, "en");
    EXPECT_FALSE(stored.Get().AdvertsEnabled);

    // The next start.
    g.scene.reset();
    GameCore::ResetProcessState();
    Localizer::Shared().Clear();
    g.scene = std::make_unique<RunScene>(
        RunScene::Services{g.eng, g.app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false});
    EXPECT_EQ(Localizer::Shared().Language(), "en");
    IAdService& next = *g.scene->Core().AdService;
    next.Load("video", [](bool, const std::string&) {});
    g.eng.RunSteps(2);
    EXPECT_FALSE(next.CanShow());
}

}  // namespace
}  // namespace sortie
