#pragma once
// A flight: one level prepared by the real game core, with its units and the weapons' panel, and
// flown with a chosen aircraft and control method; the camera follows, and a crash shows its
// explosion and then starts the flight again.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Color.h"
#include "engine/render/ImageLoader.h"
#include "engine/ui/Canvas.h"
#include "game/core/Enums.h"

namespace sortie {

class Combat;
class GameCore;
class GameSounds;
class IGameService;
class Joystick;
class LinkCheck;
class ObjectManager;
class SideController;
struct TerrainScene;

// What to fly.
struct FlightOptions {
    int Level = 1;
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    AircraftType Aircraft = AircraftType::F35;
    ControlMethod Control = ControlMethod::Keyboard;
    bool operator==(const FlightOptions&) const = default;
};

// The flight asked for by `--fly N [--campaign C] [--aircraft T] [--control M]`: none without
// --fly; `error` names the valid values when a name is unknown, and refuses --aircraft and
// --control without --fly, so a misspelt flight never starts something else.
std::optional<FlightOptions> FlightFromOptions(const engine::Options& options, std::string& error);
// The accepted names, comma separated, in the enumerations' order.
std::string AircraftNames();
std::string CampaignNames();
std::string ControlNames();
// The control method --control names (for --fly and --play); none without the flag, or with
// `error` set when the name is unknown.
std::optional<ControlMethod> ControlFromOptions(const engine::Options& options, std::string& error);

// Builds its objects in the engine's scene and boots the game core on them. Everything passed in
// outlives it. Needs no window: without an image loader the aircraft flies unseen, without a
// mixer it is silent. The game's files live in the "flight" folder of the data folder, so a
// flight leaves the player's own progress alone.
class FlightScene {
public:
    struct Services {
        engine::Engine& Eng;
        engine::IAppServices& App;
        engine::Mixer* Audio = nullptr;
        engine::IImageLoader* Images = nullptr;
        // The folder holding sprites/.
        std::filesystem::path Assets;
        // Turns the game's log on.
        bool Log = false;
    };

    // How long the wreck burns before the flight starts again.
    static constexpr float kRestartSeconds = 2.5f;

    FlightScene(const Services& services, const FlightOptions& options);
    ~FlightScene();
    FlightScene(const FlightScene&) = delete;
    FlightScene& operator=(const FlightScene&) = delete;

    static engine::Color ClearColor();

    GameCore& Core() const { return *core; }
    const FlightOptions& Options() const { return options; }
    // How many times the flight has started (1 after construction).
    int Flights() const { return flights; }

    // Declares the links of the flight's game: the core's, the world's and the panel's. The
    // constructor checks them before the flight starts.
    void NeedLinks(LinkCheck& need) const;
    // Throws MissingLinks naming every declared link that is empty.
    void CheckLinks() const;

private:
    // Takes the scene's objects out of the engine.
    void Teardown();
    void BuildSticks();
    void AfterFrame();
    void StartFlight();

    Services services;
    FlightOptions options;
    std::unique_ptr<IGameService> gameService;
    std::unique_ptr<TerrainScene> terrain;
    std::unique_ptr<GameSounds> sounds;
    engine::Canvas canvas;
    GameCore* core = nullptr;
    ObjectManager* objects = nullptr;
    sortie::Combat* combat = nullptr;
    SideController* panel = nullptr;
    sortie::Joystick* sticks[3] = {};
    engine::Engine::CollectorId collector = 0;
    float restartTimer = 0.0f;
    int flights = 0;
};

}  // namespace sortie
