#pragma once
// A run as the player plays it: one level (or the endless mode) of a campaign with the whole
// in-game interface, both side panels, the projectiles, ground units and crates, sounds and music.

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

namespace sortie {

class Combat;
class GameCore;
class GameMusic;
class GameSounds;
class IGameService;
class Joystick;
struct TerrainScene;

// What to play.
struct RunOptions {
    int Level = 1;
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    GameMode Mode = GameMode::Levels;
    bool operator==(const RunOptions&) const = default;
};

// The run asked for by `--play N [--campaign C] [--mode M]`: none without --play; `error` names
// the valid values when a campaign or mode is unknown.
std::optional<RunOptions> RunFromOptions(const engine::Options& options, std::string& error);
// The accepted mode names, comma separated.
std::string GameModeNames();

// Builds its objects in the engine's scene and boots the game core on them; everything passed in
// outlives it. Needs no window: without an image loader nothing is drawn, without a mixer it is
// silent. The game's files live in the "run" folder of the data folder, so a run started here
// leaves the player's own progress alone. Leaving the run quits the program.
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
    };

    RunScene(const Services& services, const RunOptions& options);
    ~RunScene();
    RunScene(const RunScene&) = delete;
    RunScene& operator=(const RunScene&) = delete;

    static engine::Color ClearColor();

    GameCore& Core() const { return *core; }
    const RunOptions& Options() const { return options; }
    // The in-game interface: the end panel's buttons, the title, the health bar.
    const Hud& Interface() const { return hud; }

private:
    void BuildSticks();
    void AfterFrame();

    Services services;
    RunOptions options;
    std::unique_ptr<IGameService> gameService;
    std::unique_ptr<TerrainScene> terrain;
    std::unique_ptr<GameSounds> sounds;
    std::unique_ptr<GameMusic> music;
    engine::Canvas canvas;
    std::unique_ptr<engine::EventSystem> events;
    Hud hud;
    GameCore* core = nullptr;
    sortie::Joystick* sticks[3] = {};
    engine::Engine::CollectorId collector = 0;
};

}  // namespace sortie
