#include "content/run/RunScene.h"
#include "content/aircraft/OnScreenSticks.h"

#include <algorithm>
#include <system_error>

#include "content/aircraft/FlightScene.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/effects/EffectTemplates.h"
#include "content/hud/HudLayout.h"
#include "content/terrain/TerrainScene.h"
#include "content/weapons/SidePanelArt.h"
#include "content/weapons/SidePanelLayout.h"
#include "content/world/WorldContent.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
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
constexpr GameMode kModes[] = {GameMode::Levels, GameMode::Endless};

// Gives every copy of the aircraft its gun reports.
engine::Template WithGunSounds(engine::Template player, const GameSounds* sounds) {
    if (sounds == nullptr)
        return player;
    return [player = std::move(player), mg = sounds->MgFire, cannon = sounds->Fire30mmSound](
               engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = player(scene, parent);
        if (auto* p = root.GetComponent<Player>()) {
            p->MgFire = mg;
            p->Fire30mmSound = cannon;
        }
        return root;
    };
}

}  // namespace

std::string GameModeNames() {
    std::string out;
    for (GameMode mode : kModes) {
        if (!out.empty())
            out += ", ";
        out += ToString(mode);
    }
    return out;
}

std::optional<RunOptions> RunFromOptions(const engine::Options& opts, std::string& error) {
    if (!opts.PlayLevel)
        return std::nullopt;
    RunOptions options;
    if (*opts.PlayLevel > kMaxLevel) {
        error = "--play needs a level number from 1 to " + std::to_string(kMaxLevel) + ", not '" +
                std::to_string(*opts.PlayLevel) + "'";
        return std::nullopt;
    }
    options.Level = *opts.PlayLevel;
    if (opts.Campaign) {
        const auto campaign = Parse<sortie::Campaign>(*opts.Campaign);
        if (!campaign) {
            error = "unknown campaign '" + *opts.Campaign + "'; valid campaigns: " + CampaignNames();
            return std::nullopt;
        }
        options.Campaign = *campaign;
    }
    if (opts.Mode) {
        const auto mode = Parse<GameMode>(*opts.Mode);
        if (!mode) {
            error = "unknown mode '" + *opts.Mode + "'; valid modes: " + GameModeNames();
            return std::nullopt;
        }
        options.Mode = *mode;
    }
    return options;
}

RunScene::RunScene(const Services& s, const RunOptions& o) : services(s), options(o) {
    engine::Engine& eng = services.Eng;
    engine::Scene& scene = eng.GetScene();
    const fs::path folder = services.App.DataFolder() / "run";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    gameService = std::make_unique<LocalGameService>(folder, eng.GetClockService());

    const Level level = LevelManager::GetLevel(options.Level, options.Mode, options.Campaign);
    terrain = std::make_unique<TerrainScene>(BuildTerrainScene(scene, {level.LevelType, false}));

    if (services.Audio != nullptr) {
        sounds = std::make_unique<GameSounds>(services.Audio->SampleRate());
        music = std::make_unique<GameMusic>(services.Audio->SampleRate());
    }
    auto emitter = [&](const char* name, const GameSounds::Clip* clip) -> engine::SoundEmitter& {
        auto& e = scene.CreateObject(name).AddComponent<engine::SoundEmitter>(services.Audio);
        if (clip != nullptr)
            e.Clip = *clip;
        return e;
    };
    const GameSounds* gs = sounds.get();

    auto effects = std::make_shared<EffectTemplates>();
    auto& explosions = scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
    effects->Configure(explosions);
    auto& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    objects.ExplosionController = &explosions;
    objects.NukeSound = &emitter("NukeSound", gs != nullptr ? &gs->NukeSound : nullptr);
    auto& combat = scene.CreateObject("Combat").AddComponent<Combat>();
    combat.BombHit = &emitter("BombHit", gs != nullptr ? &gs->BombHit : nullptr);
    combat.PowerupPickup = &emitter("PowerupPickup", gs != nullptr ? &gs->PowerupPickup : nullptr);
    combat.MissileClip = &emitter("MissileClip", gs != nullptr ? &gs->MissileClip : nullptr);

    std::shared_ptr<const SidePanelArt> panelArt;
    std::shared_ptr<const AircraftArt> aircraftArt;
    if (services.Images != nullptr) {
        panelArt = std::make_shared<SidePanelArt>(LoadSidePanelArt(*services.Images, services.Assets));
        aircraftArt = std::make_shared<AircraftArt>(LoadAircraftArt(*services.Images, services.Assets));
    }
    InstallWorld(objects, &combat,
                 {services.Images, services.Assets, effects, gs != nullptr ? gs->MissileClip : nullptr});

    engine::SceneObject& engineObject = scene.CreateObject("PlaneEngineSound");
    auto& note = engineObject.AddComponent<engine::SoundEmitter>(services.Audio);
    note.Loop = true;
    note.Target = GameSounds::kEngineBus;
    if (gs != nullptr)
        note.Clip = gs->EngineNote;
    auto& engineSound = engineObject.AddComponent<PlaneEngineSoundController>();
    auto& explosionSound = emitter("PlaneExplosion", gs != nullptr ? &gs->PlaneExplosion : nullptr);
    auto& waterSound = emitter("PlaneHitWater", gs != nullptr ? &gs->PlaneHitWater : nullptr);

    BuildSticks();
    if (services.Text != nullptr)
        canvas.SetTextRasterizer(services.Text);
    hud = BuildHud(scene, canvas, eng.GetInput());
    SideController& open = BuildSidePanel(scene, canvas.Root(), SidePanelLayout::Open, panelArt);
    SideController& panel = BuildSidePanel(scene, canvas.Root(), SidePanelLayout::Panel, panelArt);
    if (music != nullptr) {
        hud.Gui->GameMusic1 = music->Track(MusicTrack::GameMusic1);
        hud.Gui->GameMusic2 = music->Track(MusicTrack::GameMusic2);
        hud.Gui->GameMusic3 = music->Track(MusicTrack::GameMusic3);
        hud.Gui->MenuMusic = music->Track(MusicTrack::MenuMusic);
        hud.Gui->BossMusic = music->Track(MusicTrack::BossMusic);
        hud.Gui->Music().SetMixer(services.Audio);
    }
    events = std::make_unique<engine::EventSystem>(eng.GetInput());
    events->AddCanvas(canvas);

    BootOptions boot;
    boot.Log = services.Log;
    boot.Strings = services.Assets / "strings";
    boot.Scene = [&](GameCore& c) {
        c.PlayerTemplate = WithGunSounds(MakePlayerTemplate(aircraftArt, effects), gs);
        c.GroundControllerObject = terrain->GroundObject;
        c.ExplosionController = &explosions;
        c.ObjectManager = &objects;
        c.Combat = &combat;
        c.PlaneEngineSoundController = &engineSound;
        c.PlaneExplosion = &explosionSound;
        c.PlaneHitWater = &waterSound;
        c.MovingBg = terrain->MovingBg;
        c.MovingBgBack = terrain->MovingBgBack;
        c.Joystick = sticks[0];
        c.LeftJoystick = sticks[1];
        c.MovingJoystick = sticks[2];
        c.EventSystem = events.get();
        c.GuiBoxes = SidePanelBoxes(panel);
        c.LeftJoystickGuiBoxes = SidePanelBoxes(open);
        c.LeaveRun = [app = &services.App] { app->Quit(); };
        ConnectHud(hud, c, &combat, services.Eng.GetCamera());
        ConnectSidePanels(*hud.Gui, c, open, panel);
    };
    boot.AfterFrameStep = [this] { AfterFrame(); };
    core = &BootGame(eng, GameServices{eng.GetClockService(), services.App, *gameService, folder}, boot);
    GameCore::Campaign = options.Campaign;
    if (services.Audio != nullptr)
        GameSounds::ApplySettings(GameCore::PersistantState, *services.Audio);

    collector = eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        if (terrain->Sky != nullptr)
            terrain->Sky->Collect(ctx.Viewport, ctx.WindowWidth, ctx.WindowHeight, out);
        engine::ParticleEffect::CollectAll(services.Eng.GetScene(), ctx.Cam, ctx.Viewport, out);
        canvas.SetScreenSize(ctx.WindowWidth, ctx.WindowHeight);
        canvas.Collect(out, ctx.Viewport);
    });
    const engine::Input& input = eng.GetInput();
    canvas.SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    hud.Gui->StartGame(options.Level, options.Mode);
}

RunScene::~RunScene() {
    engine::Engine& eng = services.Eng;
    eng.RemoveDrawCollector(collector);
    eng.SetStepCallback(nullptr);
    // The core and its persister hold the game service; they go before it does.
    eng.GetScene().DestroyAll();
    eng.GetScene().FlushDestroyed();
}

engine::Color RunScene::ClearColor() {
    return engine::Color(0.55f, 0.75f, 0.92f, 1.0f);
}

void RunScene::BuildSticks() {
    const std::array<sortie::Joystick*, 3> built = BuildOnScreenSticks(services.Eng.GetScene(), canvas);
    std::copy(built.begin(), built.end(), sticks);
}

void RunScene::AfterFrame() {
    const engine::Input& input = services.Eng.GetInput();
    canvas.SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    events->Update(services.Eng.GetFrameClock().DeltaTime());
}

}  // namespace sortie
