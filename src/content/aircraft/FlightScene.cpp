/*
 * Checks the command line's flight options and runs a scene that flies the chosen level again and
 * again. The constructor builds the terrain, sounds, managers, sticks and weapons' panel, then
 * boots the core, whose scene callback links these objects to it, and starts the first flight once
 * the links are checked. From then on AfterFrame waits for the Restart state and calls StartFlight
 * anew. Teardown takes the scene apart, from the destructor or after a failed link check, while
 * the members its objects point to still exist.
 */
#include "content/aircraft/FlightScene.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "content/aircraft/OnScreenSticks.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/audio/GameSounds.h"
#include "content/effects/EffectTemplates.h"
#include "content/terrain/TerrainScene.h"
#include "content/weapons/SidePanelArt.h"
#include "content/weapons/SidePanelLayout.h"
#include "content/world/WorldContent.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/combat/Combat.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/hud/GuiHandler.h"
#include "game/input/Joystick.h"
#include "game/levels/LevelManager.h"
#include "game/objects/ObjectManager.h"
#include "game/weapons/SideController.h"
#include "services/LocalGameService.h"

namespace sortie {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLevel = 9999;

// Both the accepted values and the list printed in the error message, so an entry added here is
// parsed and announced at once.
constexpr ControlMethod kFlightControls[] = {
    ControlMethod::Keyboard,     ControlMethod::TapToFly,       ControlMethod::Joystick,
    ControlMethod::LeftJoystick, ControlMethod::MovingJoystick, ControlMethod::GamePad,
};

constexpr Campaign kCampaigns[] = {Campaign::Easy, Campaign::Normal, Campaign::DesertStrike,
                                   Campaign::DailyMission};

template <class E, size_t N>
std::string JoinNames(const E (&values)[N]) {
    std::string out;
    for (E value : values) {
        if (!out.empty())
            out += ", ";
        out += ToString(value);
    }
    return out;
}

template <class E, size_t N>
std::optional<E> FindName(const E (&values)[N], std::string_view name) {
    // Compares the whole name exactly, upper and lower case included; no match gives an empty
    // result and leaves the message to the caller.
    for (E value : values) {
        if (name == ToString(value))
            return value;
    }
    return std::nullopt;
}

}  // namespace

std::string AircraftNames() {
    std::string out;
    for (AircraftType type : kAircraftTypes) {
        if (!out.empty())
            out += ", ";
        out += ToString(type);
    }
    return out;
}

std::string CampaignNames() {
    return JoinNames(kCampaigns);
}

std::string ControlNames() {
    return JoinNames(kFlightControls);
}

// An empty result has two meanings: no flight was asked for, when error is left untouched, or the
// options are wrong, when error says why. The caller has to look at error to tell them apart, so
// it should pass it in empty.
std::optional<FlightOptions> FlightFromOptions(const engine::Options& opts, std::string& error) {
    if (!opts.FlyLevel) {
        if (opts.Aircraft)
            error = "--aircraft needs --fly N";
        else if (opts.Control && !opts.PlayLevel)
            error = "--control needs --fly N or --play N";
        return std::nullopt;
    }
    FlightOptions options;
    // The limit itself is allowed: 9999 passes and 10000 is refused.
    if (*opts.FlyLevel > kMaxLevel) {
        error = "--fly needs a level number from 1 to " + std::to_string(kMaxLevel) + ", not '" +
                std::to_string(*opts.FlyLevel) + "'";
        return std::nullopt;
    }
    options.Level = *opts.FlyLevel;
    if (opts.Mode) {
        error = "--mode does not apply to --fly, which flies the levels of a campaign";
        return std::nullopt;
    }
    if (opts.Campaign) {
        const auto campaign = FindName(kCampaigns, *opts.Campaign);
        if (!campaign) {
            error = "unknown campaign '" + *opts.Campaign + "'; valid campaigns: " + CampaignNames();
            return std::nullopt;
        }
        options.Campaign = *campaign;
    }
    if (opts.Aircraft) {
        const auto type = Parse<AircraftType>(*opts.Aircraft);
        if (!type) {
            error = "unknown aircraft '" + *opts.Aircraft + "'; valid aircraft: " + AircraftNames();
            return std::nullopt;
        }
        options.Aircraft = *type;
    }
    if (opts.Control) {
        // ControlFromOptions also returns nothing when the option is absent, but that case is
        // ruled out just above, so an empty result here means an unknown name with error already
        // set.
        const std::optional<ControlMethod> control = ControlFromOptions(opts, error);
        if (!control)
            return std::nullopt;
        options.Control = *control;
    }
    return options;
}

std::optional<ControlMethod> ControlFromOptions(const engine::Options& opts, std::string& error) {
    if (!opts.Control)
        return std::nullopt;
    const auto control = FindName(kFlightControls, *opts.Control);
    if (!control)
        error = "unknown control method '" + *opts.Control + "'; valid control methods: " + ControlNames();
    return control;
}

FlightScene::FlightScene(const Services& s, const FlightOptions& o) : services(s), options(o) {
    engine::Engine& eng = services.Eng;
    engine::Scene& scene = eng.GetScene();
    const fs::path folder = services.App.DataFolder() / "flight";
    // The overload with an error code keeps a failed creation from throwing; the result is not
    // looked at, and the game service is made all the same.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    gameService = std::make_unique<LocalGameService>(folder, eng.GetClockService());

    // Read here just for its level type, which picks the terrain. StartFlight passes the same
    // number and mode to the core, and the core's campaign is set to the same one below, so ground
    // and level agree.
    const Level level = LevelManager::GetLevel(options.Level, GameMode::Levels, options.Campaign);
    terrain = std::make_unique<TerrainScene>(BuildTerrainScene(scene, {level.LevelType, false}));

    if (services.Audio != nullptr)
        sounds = std::make_unique<GameSounds>(services.Audio->SampleRate());
    const GameSounds* gs = sounds.get();
    // Makes a named object with an emitter and gives it the chosen clip. Without audio the emitter
    // still exists, with a null device and no clip, so the objects linked to it below always get a
    // valid address.
    auto emitter = [&](const char* name, const GameSounds::Clip GameSounds::*clip) -> engine::SoundEmitter& {
        auto& e = scene.CreateObject(name).AddComponent<engine::SoundEmitter>(services.Audio);
        if (gs != nullptr)
            e.Clip = gs->*clip;
        return e;
    };

    auto effects = std::make_shared<EffectTemplates>();
    auto& explosions = scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
    effects->Configure(explosions);
    auto& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    objects.ExplosionController = &explosions;
    objects.NukeSound = &emitter("NukeSound", &GameSounds::NukeSound);
    objects.GroundController = terrain->Ground;
    // The local reference hides the member of the same name, hence the explicit this.
    this->objects = &objects;
    // The level's own units, fire and wrecks: the flight meets what a run meets.
    combat = &scene.CreateObject("Combat").AddComponent<Combat>();
    combat->BombHit = &emitter("BombHit", &GameSounds::BombHit);
    combat->BombDestroyed = &emitter("BombDestroyed", &GameSounds::BombDestroyed);
    combat->PowerupPickup = &emitter("PowerupPickup", &GameSounds::PowerupPickup);
    combat->MissileClip = &emitter("MissileClip", &GameSounds::MissileClip);
    // The canvas is a member of this class, so combat must be destroyed before it; Teardown sees
    // to that.
    combat->OverlayLayer = &canvas.Root();
    combat->Camera = &eng.GetCamera();
    InstallWorld(objects, combat,
                 {services.Images, services.Assets, effects, gs != nullptr ? gs->MissileClip : nullptr,
                  &eng.GetClockService()});

    // Built by hand rather than with the emitter helper, because the note must loop, plays to the
    // engine bus and shares its object with the controller.
    engine::SceneObject& engineObject = scene.CreateObject("PlaneEngineSound");
    auto& note = engineObject.AddComponent<engine::SoundEmitter>(services.Audio);
    note.Loop = true;
    note.Target = GameSounds::kEngineBus;
    if (gs != nullptr)
        note.Clip = gs->EngineNote;
    auto& engineSound = engineObject.AddComponent<PlaneEngineSoundController>();
    auto& explosionSound = emitter("PlaneExplosion", &GameSounds::PlaneExplosion);
    auto& waterSound = emitter("PlaneHitWater", &GameSounds::PlaneHitWater);

    std::shared_ptr<const AircraftArt> art;
    std::shared_ptr<const SidePanelArt> panelArt;
    // Without an image loader both art pointers stay null and are passed on like that to the
    // player's template and the panel.
    if (services.Images != nullptr) {
        art = std::make_shared<AircraftArt>(LoadAircraftArt(*services.Images, services.Assets));
        panelArt = std::make_shared<SidePanelArt>(LoadSidePanelArt(*services.Images, services.Assets));
    }
    // Has to come before the boot, whose scene callback reads the three sticks.
    BuildSticks();
    // The weapons' panel of the flight's control method, as a run shows it.
    panel = &BuildSidePanel(
        scene, canvas.Root(),
        GuiHandler::UsesOpenLayout(options.Control) ? SidePanelLayout::Open : SidePanelLayout::Panel,
        panelArt);

    BootOptions boot;
    boot.Log = services.Log;
    // Captures the constructor's locals by reference, so it may run only while the constructor
    // does. The handler set inside it is kept by the core for longer and therefore captures
    // nothing but this.
    boot.Scene = [&](GameCore& c) {
        c.PlayerTemplate = MakePlayerTemplate(art, effects);
        c.GroundControllerObject = terrain->GroundObject;
        c.ExplosionController = &explosions;
        c.ObjectManager = &objects;
        c.Combat = combat;
        c.ActiveSideController = panel;
        panel->GameCore = &c;
        c.PlaneEngineSoundController = &engineSound;
        c.PlaneExplosion = &explosionSound;
        c.PlaneHitWater = &waterSound;
        c.MovingBg = terrain->MovingBg;
        c.MovingBgBack = terrain->MovingBgBack;
        c.Joystick = sticks[0];
        c.LeftJoystick = sticks[1];
        c.MovingJoystick = sticks[2];
        // A key or a pad took over, or the pad went: only the new method's stick shows.
        c.ControlMethodChanged = [this](ControlMethod method) {
            // In the same order as the sticks array. LeftJoystick turns on sticks[1] and hides the
            // others; Keyboard, GamePad and TapToFly match no entry, so all three are hidden.
            const ControlMethod owners[] = {ControlMethod::Joystick, ControlMethod::LeftJoystick,
                                            ControlMethod::MovingJoystick};
            for (size_t i = 0; i < std::size(owners); ++i) sticks[i]->Stick().SetActive(owners[i] == method);
        };
    };
    boot.AfterFrameStep = [this] { AfterFrame(); };
    core = &BootGame(eng, GameServices{eng.GetClockService(), services.App, *gameService, folder}, boot);
    // These choices are set after the boot, so they replace whatever it put there, and before
    // StartFlight, which begins the level with them.
    GameCore::Campaign = options.Campaign;
    core->SetAircraft(options.Aircraft);
    GameCore::PersistantState.ControlMethod = options.Control;
    if (services.Audio != nullptr)
        GameSounds::ApplySettings(GameCore::PersistantState, *services.Audio);

    // Adds the sky first, then the particles and the canvas last. It captures this, so it must be
    // removed before the object goes; the returned handle is kept for that.
    collector = eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        if (terrain->Sky != nullptr)
            terrain->Sky->Collect(ctx.Viewport, ctx.WindowWidth, ctx.WindowHeight, out);
        engine::ParticleEffect::CollectAll(services.Eng.GetScene(), ctx.Cam, ctx.Viewport, out);
        canvas.SetScreenSize(ctx.WindowWidth, ctx.WindowHeight);
        canvas.Collect(out, ctx.Viewport);
    });
    core->RequireLinks(GameLinks::Flight);
    // An object whose constructor throws never has its destructor run, so the collector, the step
    // callback and the scene must be cleared by hand before the exception goes on.
    try {
        CheckLinks();
    } catch (...) {
        // Nothing of the scene may outlive it: the engine is left as it was given.
        Teardown();
        throw;
    }
    StartFlight();
}

void FlightScene::NeedLinks(LinkCheck& need) const {
    // All four parts report to the same LinkCheck, so Enforce judges the whole scene in one go.
    core->NeedLinks(need);
    combat->NeedLinks(need);
    objects->NeedLinks(need);
    panel->NeedLinks(need);
}

void FlightScene::CheckLinks() const {
    LinkCheck need("FlightScene");
    NeedLinks(need);
    need.Enforce();
}

FlightScene::~FlightScene() {
    Teardown();
}

void FlightScene::Teardown() {
    engine::Engine& eng = services.Eng;
    // The collector and the step callback both use this object, so they are taken away before
    // anything they read is destroyed.
    eng.RemoveDrawCollector(collector);
    eng.SetStepCallback(nullptr);
    // The core and its persister hold the game service; they go before it does.
    eng.GetScene().DestroyAll();
    // Flushed at once, because the canvas, sounds and game service are members and are destroyed
    // right after Teardown's callers finish; no scene object may still point at them then.
    eng.GetScene().FlushDestroyed();
}

engine::Color FlightScene::ClearColor() {
    return engine::Color(0.55f, 0.75f, 0.92f, 1.0f);
}

void FlightScene::BuildSticks() {
    // The order of the result matters: index 0 is linked as the joystick, 1 as the left one and 2
    // as the moving one.
    const std::array<sortie::Joystick*, 3> built = BuildOnScreenSticks(services.Eng.GetScene(), canvas);
    std::copy(built.begin(), built.end(), sticks);
}

void FlightScene::StartFlight() {
    // Hides the sticks of the previous flight before the core starts the next; the first flight
    // takes the same path.
    for (sortie::Joystick* stick : sticks) stick->Stick().SetActive(false);
    panel->Show(true);
    // Leaves the Restart state and clears the timer, so AfterFrame does not count the old ending
    // on and start another flight.
    GameCore::State = GameState::NotStarted;
    restartTimer = 0.0f;
    ++flights;
    core->StartGame(options.Level, GameMode::Levels);
}

void FlightScene::AfterFrame() {
    const engine::Input& input = services.Eng.GetInput();
    // The collector sets the size only when a frame is drawn; setting it here too keeps the canvas
    // in step with the window the input refers to.
    canvas.SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    if (GameCore::State != GameState::Restart)
        return;
    // Adds up time only in the Restart state, so the ended flight stays in view for
    // kRestartSeconds before the next one begins.
    restartTimer += services.Eng.GetFrameClock().DeltaTime();
    if (restartTimer >= kRestartSeconds)
        StartFlight();
}

}  // namespace sortie
