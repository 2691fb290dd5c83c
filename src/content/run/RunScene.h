#pragma once
// The game scene: the menus over a live background, and the runs they start with the whole
// in-game interface, both side panels, every unit, sounds and music, all in one scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/hud/HudLayout.h"
#include "engine/app/AppServices.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Color.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Enums.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

class ClickPath;
class Combat;
class DemoFlight;
class GameCore;
class LocalAdService;
class PreferencesStore;
class TextStore;
struct GameInterface;
struct GameScreens;
struct ProgressScreens;
struct UiArt;
class GameMusic;
class ExplosionController;
class GameSounds;
class CloudFolderScreen;
class LocalGameService;
class ObjectManager;
class SideController;
class Joystick;
class LinkCheck;
class MenuKeys;
struct TerrainScene;

// What to play.
struct RunOptions {
    int Level = 1;
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    GameMode Mode = GameMode::Levels;
    // The control method for this run; none: the stored one.
    std::optional<ControlMethod> Control{};
    bool operator==(const RunOptions&) const = default;
};

// The run asked for by `--play N [--campaign C] [--mode M] [--control K]`: none without --play;
// `error` names the valid values when a campaign, mode or control method is unknown.
std::optional<RunOptions> RunFromOptions(const engine::Options& options, std::string& error);
// The accepted mode names, comma separated.
std::string GameModeNames();

// Builds its objects in the engine's scene and boots the game core on them; everything passed in
// outlives it. Needs no window: without an image loader nothing is drawn, without a mixer it is
// silent. Without a run it opens on the main menu and keeps the player's progress in the data
// folder. With one (`--play`) it starts that run at once, keeps its files in the "run" folder of
// the data folder, so the player's own progress is left alone, and leaving the run quits.
class PlayComforts;

class RunScene {
public:
    struct Services {
        engine::Engine& Eng;
        engine::IAppServices& App;
        engine::Mixer* Audio = nullptr;
        engine::IImageLoader* Images = nullptr;
        // The folder holding sprites/ and strings/.
        std::filesystem::path Assets;
        bool Log = false;
        // The interface's font; the built-in pixel font when none.
        std::shared_ptr<engine::ITextRasterizer> Text = nullptr;
        // Interface controls to click in turn (comma separated), for scripted runs.
        std::string Clicks{};
        // The player's preferences (language, adverts); without them the scene reads
        // preferences.json of the data folder itself.
        PreferencesStore* Preferences = nullptr;
        // The texts' language for this run over the preferences' choice (--language); empty: theirs.
        std::string Language{};
    };

    RunScene(const Services& services, std::optional<RunOptions> run = std::nullopt);
    ~RunScene();
    RunScene(const RunScene&) = delete;
    RunScene& operator=(const RunScene&) = delete;

    static engine::Color ClearColor();

    GameCore& Core() const { return *core; }
    // The run asked for; none when the scene opened on the menus.
    const std::optional<RunOptions>& Options() const { return options; }
    // The in-game interface: the end panel's buttons, the title, the health bar.
    const Hud& Interface() const { return hud; }
    const GameScreens& Screens() const { return *screens; }
    // None in a run from the command line.
    const ProgressScreens* Progress() const { return progress.get(); }
    // Opened from the settings.
    CloudFolderScreen& CloudFolder() const { return *cloudFolder; }
    engine::Canvas& Canvas() { return canvas; }
    engine::EventSystem& Events() { return *events; }
    // The window lost the keyboard focus: with the player's preference on, a run in play pauses.
    void WindowFocusLost();

    // Declares the links of the scene's game: the core's, the interface's, every screen's, the
    // world's and the services'. The constructor checks them before anything starts.
    void NeedLinks(LinkCheck& need) const;
    // Throws MissingLinks naming every declared link that is empty.
    void CheckLinks() const;

private:
    // Takes the scene's objects out of the engine.
    void Teardown();
    void AfterFrame();
    // Lets the level and campaign tiles go while their screens are hidden.
    void KeepScreenArt();
    // The menus' background: the camera over the start of the level, no world objects.
    void ClearMenuWorld();
    void MenuExplosion(engine::Vec3 at);
    // Reads the string tables of `code` from `strings` and puts every text of the interface into
    // that language.
    void ChangeLanguage(const std::filesystem::path& strings, const std::string& code);

    Services services;
    std::optional<RunOptions> options;
    std::unique_ptr<LocalGameService> gameService;
    std::unique_ptr<PreferencesStore> ownPreferences;
    PreferencesStore* preferences = nullptr;
    std::unique_ptr<LocalAdService> ads;
    std::unique_ptr<TerrainScene> terrain;
    // The menus' own collision checker, over the first level's ground.
    CollisionChecker menuChecker;
    std::unique_ptr<UiArt> art;
    // The interface: heads-up parts, side panels, sticks and screens.
    std::unique_ptr<GameInterface> ui;
    std::unique_ptr<GameScreens> screens;
    // The end screen and the shops (menus only).
    std::unique_ptr<ProgressScreens> progress;
    CloudFolderScreen* cloudFolder = nullptr;
    ObjectManager* objects = nullptr;
    Combat* combat = nullptr;
    ExplosionController* explosions = nullptr;
    DemoFlight* demo = nullptr;
    std::unique_ptr<GameSounds> sounds;
    std::unique_ptr<GameMusic> music;
    engine::Canvas canvas;
    std::unique_ptr<engine::EventSystem> events;
    Hud hud;
    GameCore* core = nullptr;
    MenuKeys* keys = nullptr;
    engine::Engine::CollectorId collector = 0;
    // Bindings, comfort options and the enemy outline; goes first, with its links.
    std::unique_ptr<PlayComforts> comforts;
};

}  // namespace sortie
