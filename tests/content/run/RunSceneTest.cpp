// The game scene's own links beyond the game core's: what it refreshes at the start and what the
// settings, controls, comfort and statistics screens can be driven with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "content/run/ClickPath.h"
#include "content/run/GameScreens.h"
#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageLoader.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/core/GameCore.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/ControlsScreen.h"
#include "game/gui/InputSettings.h"
#include "game/gui/MainMenu.h"
#include "game/gui/OkCancelDialog.h"
#include "game/gui/SettingsMenu.h"
#include "game/gui/StatisticsScreen.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Every picture a small texture of its own, so each sprite can be told apart by its texture.
class BlankImages : public engine::IImageLoader {
public:
    std::shared_ptr<engine::Texture> Load(const fs::path&, float) override {
        return std::make_shared<engine::Texture>(4, 4, engine::Color::White());
    }
};

class SceneFolder {
public:
    explicit SceneFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("sortie-runscene-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
        GameCore::ResetProcessState();
    }
    ~SceneFolder() {
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        fs::remove_all(path);
    }
    fs::path path;
};

// The stored choice shows on the settings screen from the start, before the screen is opened.
TEST(RunSceneComfortTest, TheJoystickReleaseChoiceIsShownFromTheStart) {
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops);
        SceneFolder folder("release");
        PersistantState state;
        state.ReleaseJoystickStopsTurn = stops;
        const std::vector<uint8_t> bytes = WriteStateFile(state);
        std::ofstream(folder.path / GamePersister::kStateFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0));
        engine::NullAppServices app(folder.path);
        engine::Engine eng(clock);
        BlankImages images;
        auto scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, &images, SORTIE_SOURCE_ASSETS, false});
        const JoystickReleaseSetting& release = *scene->Screens().SettingsMenu->ReleaseSetting;
        ASSERT_TRUE(release.RadioButtonChecked && release.RadioButton);
        ASSERT_NE(release.RadioButtonChecked->Tex, release.RadioButton->Tex);
        ASSERT_TRUE(release.YesButton->SpriteRef && release.NoButton->SpriteRef);
        EXPECT_EQ(release.YesButton->SpriteRef->Tex,
                  (stops ? release.RadioButtonChecked : release.RadioButton)->Tex);
        EXPECT_EQ(release.NoButton->SpriteRef->Tex,
                  (stops ? release.RadioButton : release.RadioButtonChecked)->Tex);
        scene.reset();
    }
}

// Each picture's pixels follow from its file name, so a picture loaded again can be compared.
class NamedImages : public engine::IImageLoader {
public:
    std::shared_ptr<engine::Texture> Load(const fs::path& path, float) override {
        auto tex = std::make_shared<engine::Texture>(3, 2);
        const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(path.filename().string()));
        for (size_t i = 0; i < tex->MutablePixels().size(); ++i)
            tex->MutablePixels()[i] = (seed + static_cast<uint32_t>(i)) | 0xff000000u;
        first.emplace(path.filename().string(), tex);
        return tex;
    }
    // The texture the scene was handed for a file.
    std::shared_ptr<engine::Texture> First(const std::string& file) const {
        auto it = first.find(file);
        return it == first.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<engine::Texture>> first;
};

// The level and campaign tiles are in memory only while their screen shows, and every frame that
// shows them is built with their pixels, the same as they first were.
TEST(RunSceneTileTest, TilesAreHeldOnlyWhileTheirScreenShows) {
    SceneFolder folder("tiles");
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0));
    engine::NullAppServices app(folder.path);
    engine::Engine eng(clock);
    NamedImages images;
    auto scene =
        std::make_unique<RunScene>(RunScene::Services{eng, app, nullptr, &images, SORTIE_SOURCE_ASSETS, false});
    const std::vector<std::string> campaign{"campaign_easy.svg", "campaign_normal.svg", "campaign_desert.svg",
                                            "campaign_daily.svg", "campaign_locked.svg"};
    const std::vector<std::string> levels{"level_easy.svg",   "level_normal.svg",  "level_desert.svg",
                                          "level_locked.svg", "endless_easy.svg",  "endless_normal.svg",
                                          "endless_desert.svg"};
    std::map<std::string, std::vector<uint32_t>> loaded;
    for (const auto& group : {campaign, levels}) {
        for (const std::string& file : group) {
            ASSERT_NE(images.First(file), nullptr) << file;
            loaded[file] = images.First(file)->Pixels();
        }
    }
    GuiHandler& gui = *scene->Interface().Gui;
    engine::DrawList list;
    // Whether each file's texture is in memory and, if it is drawn this frame, drawn with its pixels.
    auto frame = [&](const std::vector<std::string>& group, bool held) {
        eng.RunSteps(2);
        eng.BuildDrawList(list, 1280, 720);
        bool drawn = false;
        for (const std::string& file : group) {
            SCOPED_TRACE(file);
            const engine::Texture& tex = *images.First(file);
            EXPECT_EQ(tex.PixelsReleased(), !held);
            if (held)
                EXPECT_EQ(tex.Pixels(), loaded[file]);
            for (const engine::DrawItem& item : list.Items()) drawn = drawn || item.Tex == &tex;
        }
        return drawn;
    };
    gui.ShowMenu();
    EXPECT_FALSE(frame(campaign, false));
    EXPECT_FALSE(frame(levels, false));

    gui.EnterCampaignSelect();
    EXPECT_TRUE(frame(campaign, true));
    EXPECT_FALSE(frame(levels, false));

    gui.EnterLevelSelect();
    EXPECT_FALSE(frame(campaign, false));
    EXPECT_TRUE(frame(levels, true));

    gui.ShowMenu();
    EXPECT_FALSE(frame(levels, false));
    gui.EnterLevelSelect();
    EXPECT_TRUE(frame(levels, true));
    scene.reset();
}

using engine::NavDirection;
using engine::PadButton;
using engine::Selectable;

// Drives the interface with a game pad alone: the D-pad to move the selection, A and B.
class PadOnly {
public:
    static constexpr int kPad = 7;

    PadOnly(engine::Engine& eng, engine::EventSystem& events) : eng(eng), events(events) {
        eng.GetInput().OnPadAdded(kPad, "Test Pad");
        eng.RunSteps(30);
    }
    void Press(PadButton button) {
        eng.GetInput().OnPadButton(kPad, button, true);
        eng.RunSteps(3);
        eng.GetInput().OnPadButton(kPad, button, false);
        eng.RunSteps(20);
    }
    // Moves the selection onto `target` with the D-pad, along a way the event system's own
    // navigation offers; false when no way leads there.
    bool Reach(Selectable* target) {
        if (target == nullptr || events.Selected() == nullptr)
            return false;
        const std::optional<std::vector<NavDirection>> way = Way(events.Selected(), target);
        if (!way)
            return false;
        for (NavDirection d : *way) Press(DPad(d));
        return events.Selected() == target;
    }
    // Reaches `target` and presses A on it.
    bool Choose(Selectable* target) {
        if (!Reach(target))
            return false;
        Press(PadButton::A);
        return true;
    }

private:
    static PadButton DPad(NavDirection d) {
        switch (d) {
            case NavDirection::Up:
                return PadButton::DPadUp;
            case NavDirection::Down:
                return PadButton::DPadDown;
            case NavDirection::Left:
                return PadButton::DPadLeft;
            case NavDirection::Right:
                break;
        }
        return PadButton::DPadRight;
    }
    // One move as the event system makes it: to the neighbour, past those not interactable.
    static Selectable* Move(Selectable* from, NavDirection d) {
        std::vector<Selectable*> seen{from};
        Selectable* next = from->Neighbour(d);
        while (next != nullptr && !next->IsInteractable()) {
            if (std::find(seen.begin(), seen.end(), next) != seen.end())
                return nullptr;
            seen.push_back(next);
            next = next->Neighbour(d);
        }
        return next;
    }
    static std::optional<std::vector<NavDirection>> Way(Selectable* from, Selectable* to) {
        std::map<Selectable*, std::vector<NavDirection>> ways{{from, {}}};
        std::deque<Selectable*> open{from};
        while (!open.empty()) {
            Selectable* at = open.front();
            open.pop_front();
            if (at == to)
                return ways[at];
            for (NavDirection d :
                 {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
                Selectable* next = Move(at, d);
                if (next == nullptr || ways.count(next) != 0)
                    continue;
                std::vector<NavDirection> way = ways[at];
                way.push_back(d);
                ways.emplace(next, std::move(way));
                open.push_back(next);
            }
        }
        return std::nullopt;
    }

    engine::Engine& eng;
    engine::EventSystem& events;
};

// Every option of the settings and of the controls, comfort and statistics screens is reached and
// changed with the pad alone, and B leads back out of each screen to the main menu.
TEST(RunSceneComfortTest, ThePadAloneReachesAndChangesEveryOption) {
    SceneFolder folder("pad");
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0));
    engine::NullAppServices app(folder.path);
    engine::Engine eng(clock);
    PreferencesStore prefs(PreferencesStore::FileIn(folder.path));
    // As in the program, every change of the preferences reaches the mixer.
    engine::Mixer mixer;
    const int listener = prefs.AddListener([&mixer](const Preferences& p) { ApplyAudioLevels(p, mixer); });
    auto scene = std::make_unique<RunScene>(RunScene::Services{
        eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false, nullptr, std::string(), &prefs});
    engine::EventSystem& events = scene->Events();
    PadOnly pad(eng, events);
    ASSERT_TRUE(GameCore::HasGamePad);
    ASSERT_NE(events.Selected(), nullptr) << "a connected pad has a selection on the main menu";
    const GameScreens& screens = scene->Screens();
    SettingsMenu& settings = *screens.SettingsMenu;
    const auto snapshot = [&prefs] { return std::make_pair(GameCore::PersistantState, prefs.Get()); };
    const auto find = [&scene](const char* path) {
        return dynamic_cast<Selectable*>(ClickPath::FindShown(scene->Canvas().Root(), path));
    };
    // Pressing A on `name` changes something that is kept.
    const auto changes = [&](Selectable* control, const char* name) {
        SCOPED_TRACE(name);
        const auto before = snapshot();
        ASSERT_TRUE(pad.Choose(control)) << "not reachable by pad";
        EXPECT_NE(snapshot(), before) << "nothing changed";
    };

    ASSERT_TRUE(pad.Choose(screens.MainMenu->UpgradeButton));
    ASSERT_TRUE(settings.Shown());
    for (const auto& [control, name] : std::vector<std::pair<Selectable*, const char*>>{
             {settings.SoundFxButton, "sound"},
             {settings.MusicButton, "music"},
             {settings.VibrateButton, "vibration"},
             {settings.AircraftSoundButton, "engine sound"},
             {settings.AdvertsButton, "adverts"},
             {settings.ReleaseSetting->YesButton, "release stops"},
             {settings.ReleaseSetting->NoButton, "release goes on"}}) {
        changes(control, name);
    }
    for (InputSetting* method : settings.ControlSettings->InputControllers) {
        if (method->ControlMethod != GameCore::PersistantState.ControlMethod)
            changes(method->ClickButton, "control method");
    }
    // Each language from the list the language button opens.
    for (const SettingsMenu::LanguageOption& language : settings.Languages) {
        if (language.Code == prefs.Get().Language)
            continue;
        ASSERT_TRUE(pad.Choose(settings.LanguageButton)) << "the language list";
        ASSERT_TRUE(settings.LanguagePicker->ActiveSelf());
        changes(language.Button, language.Code.c_str());
        EXPECT_FALSE(settings.LanguagePicker->ActiveSelf());
    }
    // B closes the list and leaves the settings open.
    ASSERT_TRUE(pad.Choose(settings.LanguageButton));
    pad.Press(PadButton::B);
    EXPECT_FALSE(settings.LanguagePicker->ActiveSelf());
    EXPECT_TRUE(settings.Shown());
    // The reset asks first; B there cancels it and nothing is lost.
    {
        const auto before = snapshot();
        ASSERT_TRUE(pad.Choose(find("Reset")));
        EXPECT_EQ(settings.CurrentMode(), SettingsMenu::Mode::ConfirmErase);
        pad.Press(PadButton::B);
        EXPECT_EQ(settings.CurrentMode(), SettingsMenu::Mode::Normal);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(settings.Shown());
    }

    // The display modes open over the settings and B brings the settings back.
    ASSERT_TRUE(pad.Choose(find("DisplayModes")));
    EXPECT_FALSE(settings.Shown());
    pad.Press(PadButton::B);
    ASSERT_TRUE(settings.Shown()) << "B leaves the display modes for the settings";

    // Sound and comfort: both sliders a step down, every other option flipped.
    ASSERT_TRUE(pad.Choose(find("ComfortButton")));
    ComfortScreen& comfort = *eng.GetScene().FindComponents<ComfortScreen>().front();
    ASSERT_TRUE(comfort.Shown());
    for (const char* name : {"Slider_MusicVolume", "Slider_EffectsVolume"}) {
        SCOPED_TRACE(name);
        const auto before = snapshot();
        ASSERT_TRUE(pad.Reach(find(name)));
        pad.Press(PadButton::DPadLeft);
        EXPECT_NE(snapshot(), before);
    }
    EXPECT_EQ(prefs.Get().MusicVolume(), 95);
    EXPECT_EQ(prefs.Get().EffectsVolume(), 95);
    EXPECT_FLOAT_EQ(mixer.BusVolume(engine::Bus::Music), 0.95f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(engine::Bus::Effects), 0.95f);
    for (const char* name : {"Toggle_ShakeStrength", "Toggle_ReducedFlash", "Toggle_OutlineMode",
                             "Toggle_PauseOnFocusLoss", "Toggle_MouseSteering"})
        changes(find(name), name);
    pad.Press(PadButton::B);
    EXPECT_FALSE(comfort.Shown());
    ASSERT_TRUE(settings.Shown());

    // Controls: a pad slot takes the next pad button pressed; the resets undo it. (Key slots need
    // a key, which a pad does not have.)
    ASSERT_TRUE(pad.Choose(find("ControlsButton")));
    ControlsScreen& controls = *eng.GetScene().FindComponents<ControlsScreen>().front();
    ASSERT_TRUE(controls.Shown());
    {
        const auto before = snapshot();
        ASSERT_TRUE(pad.Choose(find("Pad2_bomb")));
        pad.Press(PadButton::RightShoulder);
        EXPECT_NE(snapshot(), before) << "the pad slot took the shoulder button";
        changes(find("Reset_bomb"), "reset the bomb");
        // The shoulder button was taken from another action, which only the full reset returns.
        changes(find("ResetAll"), "reset all");
        EXPECT_EQ(prefs.Get().Controls, ControlBindings::Defaults());
    }
    pad.Press(PadButton::B);
    EXPECT_FALSE(controls.Shown());
    ASSERT_TRUE(settings.Shown());

    ASSERT_TRUE(pad.Choose(find("StatisticsButton")));
    StatisticsScreen& statistics = *eng.GetScene().FindComponents<StatisticsScreen>().front();
    EXPECT_TRUE(statistics.Shown());
    pad.Press(PadButton::B);
    EXPECT_FALSE(statistics.Shown());
    ASSERT_TRUE(settings.Shown());

    pad.Press(PadButton::B);
    EXPECT_FALSE(settings.Shown());
    EXPECT_EQ(screens.MainMenu->Root->ActiveInHierarchy(), true);
    scene.reset();
    prefs.RemoveListener(listener);
}

}  // namespace
}  // namespace sortie
