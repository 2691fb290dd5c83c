/*
 * Builds the whole playable scene on an engine it is given, runs it and takes it down again. The
 * constructor goes from services and texts to terrain, effects, art, interface and game core,
 * checks that every needed link is set, and then opens either the menus or one level from the
 * command line. After that the work is done by callbacks: the draw collector adds sky, particles
 * and interface to a frame, and AfterFrame feeds the interface its events. Scene objects point
 * into members of this class, so Teardown destroys them before those members go.
 */
#include "content/run/RunScene.h"

#include <algorithm>
#include <system_error>

#include "content/aircraft/FlightScene.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/demopilot/DemoFlight.h"
#include "content/demopilot/DemoPilotTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "content/hud/HudLayout.h"
#include "content/hud/SaveNotice.h"
#include "content/run/ClickPath.h"
#include "content/run/GameInterface.h"
#include "content/run/GameScreens.h"
#include "content/run/MenuKeys.h"
#include "content/run/SaveReplayButton.h"
#include "content/run/SystemLanguage.h"
#include "content/screens/CloudFolderLayout.h"
#include "content/screens/ExtraSettingsScreens.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SettingsLayout.h"
#include "content/screens/UiArt.h"
#include "content/screens/progress/AircraftMenu.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "content/terrain/TerrainScene.h"
#include "content/weapons/SidePanelArt.h"
#include "content/world/WorldContent.h"
#include "engine/app/RunTogether.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/core/Random.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/effects/PlayComforts.h"
#include "game/gui/CampaignSelect.h"
#include "game/gui/CloudFolderScreen.h"
#include "game/gui/InputSettings.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/RankDisplay.h"
#include "game/gui/RatingPopup.h"
#include "game/gui/SettingsMenu.h"
#include "game/gui/SignInMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/hud/LevelCompleteController.h"
#include "game/hud/LevelText.h"
#include "game/hud/Tutorial.h"
#include "game/input/IGamePadController.h"
#include "game/input/Joystick.h"
#include "game/levels/LevelManager.h"
#include "game/objects/ObjectManager.h"
#include "game/weapons/SideController.h"
#include "services/LocalAdService.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

namespace fs = std::filesystem;

// Highest level the command line accepts: 9999 passes, 10000 gives the error text.
constexpr int kMaxLevel = 9999;
// The menus' ground is the same on every start.
constexpr int kMenuSeed = 1;
// Where ClearMenuWorld puts the camera; the parallax layers are placed for the same x.
constexpr float kMenuCameraX = 1000.0f;
constexpr float kMenuCameraY = 260.0f;
// Used only to list the valid names in an error text. Whether a mode is accepted is up to Parse,
// so a new mode has to be added here as well to be listed.
constexpr GameMode kModes[] = {GameMode::Levels, GameMode::Endless};

// Gives every copy of the aircraft its gun reports.
engine::Template WithGunSounds(engine::Template player, const GameSounds* sounds) {
    // Without sounds the template goes back unwrapped, and its copies keep whatever clips they
    // had.
    if (sounds == nullptr)
        return player;
    // The template and both clips are held by value, so the wrapper can be called at any later
    // time without reaching back to its arguments.
    return [player = std::move(player), mg = sounds->MgFire, cannon = sounds->Fire30mmSound](
               engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = player(scene, parent);
        // A root without a Player component passes through unchanged.
        if (auto* p = root.GetComponent<Player>()) {
            p->MgFire = mg;
            p->Fire30mmSound = cannon;
        }
        return root;
    };
}

}  // namespace

// Joins the names with a comma and a space. The separator goes in only when something is already
// there, so two modes give one separator and none at the ends.
std::string GameModeNames() {
    std::string out;
    for (GameMode mode : kModes) {
        if (!out.empty())
            out += ", ";
        out += ToString(mode);
    }
    return out;
}

// Has three outcomes: no value and no error when no level was asked for, no value with an error
// text for a bad option, and otherwise the run. The error string must be empty on entry, because
// the last check takes any text in it for a failed control option.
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
    // An option that was not given leaves the default of RunOptions in place; the same goes for
    // the mode below.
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
    // The control method can be absent without being wrong, so failure is told by the error text
    // and not by an empty result.
    options.Control = ControlFromOptions(opts, error);
    if (!error.empty())
        return std::nullopt;
    return options;
}

// The order of the steps matters: each part takes pointers or references to parts made before it.
// Whether options hold a value splits the scene in two. With one, it has its own record folder,
// the level's music, the plain end panel, and leaving the run quits; without one, it has the
// normal record, menu music, the progress screens and the menu at the start.
RunScene::RunScene(const Services& s, std::optional<RunOptions> o) : services(s), options(std::move(o)) {
    engine::Engine& eng = services.Eng;
    engine::Scene& scene = eng.GetScene();
    // A run from the command line keeps its record in a subfolder, so it doesn't touch the one the
    // menus use. Preferences and the cache are shared by both.
    const fs::path folder = options ? services.App.DataFolder() / "run" : services.App.DataFolder();
    std::error_code ignored;
    // The overload with an error code doesn't throw for a file system error, so a folder that
    // can't be made does not stop the start here.
    fs::create_directories(folder, ignored);
    gameService = std::make_unique<LocalGameService>(folder, eng.GetClockService());
    ads = std::make_unique<LocalAdService>(eng.GetClockService());
    // A store passed in is used as it is. Only when there is none is one loaded from the data
    // folder and owned here; the plain pointer is what the rest of the class uses in both cases.
    preferences = services.Preferences;
    if (preferences == nullptr) {
        ownPreferences =
            std::make_unique<PreferencesStore>(PreferencesStore::FileIn(services.App.DataFolder()));
        ownPreferences->Load();
        preferences = ownPreferences.get();
    }
    // The labels are written as the screens are built, so the tables come first.
    Localizer& texts = Localizer::Shared();
    // Set before the tables are loaded, so that anything the loading reports reaches the game's
    // log.
    texts.SetLog([](const std::string& line) { GameCore::Log.Write(line); });
    const fs::path strings = services.Assets / "strings";
    // A language given by the caller goes before the saved one; the system's language is passed
    // along as a further choice.
    const std::string preferred = services.Language.empty() ? preferences->Get().Language : services.Language;
    texts.Load(strings, ChooseLanguage(preferred, SystemLanguage(), strings));
    // Every label remembers the key of its text, so a change of language can read them again.
    canvas.SetTextSource([](std::string_view text) { return Localizer::Shared().KeyOf(text); });

    // Without a run the defaults of RunOptions choose the level whose ground lies behind the
    // menus.
    const RunOptions first = options.value_or(RunOptions{});
    const Level level = LevelManager::GetLevel(first.Level, first.Mode, first.Campaign);
    // The first frame's music and ground are made on workers while the rest is built; each
    // later level's theme and track are made when they come.
    const engine::CacheFolder cache(services.App.DataFolder() / "cache");
    if (services.Audio != nullptr) {
        music = std::make_unique<GameMusic>(services.Audio->SampleRate(), cache);
        // The cast relies on TrackOf numbering the tracks as MusicTrack does; change one and the
        // other must follow.
        music->Prepare(options ? static_cast<MusicTrack>(GuiHandler::TrackOf(first.Level))
                               : MusicTrack::MenuMusic);
    }
    terrain = std::make_unique<TerrainScene>(BuildTerrainScene(scene, {level.LevelType, false, cache}));

    if (services.Audio != nullptr)
        sounds = GameSounds::MadeAhead(services.Audio->SampleRate());
    // Makes a named scene object with one emitter on it. With no clip the emitter still exists, so
    // the links to it are set and the link check passes in a silent run.
    auto emitter = [&](const char* name, const GameSounds::Clip* clip) -> engine::SoundEmitter& {
        auto& e = scene.CreateObject(name).AddComponent<engine::SoundEmitter>(services.Audio);
        if (clip != nullptr)
            e.Clip = *clip;
        return e;
    };
    // Null when there is no audio, so look at it before taking a clip from it.
    const GameSounds* gs = sounds.get();

    auto effects = std::make_shared<EffectTemplates>();
    explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
    effects->Configure(*explosions);
    objects = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    // The object manager and the combat part get their partners here, by hand; their NeedLinks are
    // asked about them at the end of the constructor.
    objects->ExplosionController = explosions;
    objects->NukeSound = &emitter("NukeSound", gs != nullptr ? &gs->NukeSound : nullptr);
    combat = &scene.CreateObject("Combat").AddComponent<Combat>();
    combat->BombHit = &emitter("BombHit", gs != nullptr ? &gs->BombHit : nullptr);
    combat->BombDestroyed = &emitter("BombDestroyed", gs != nullptr ? &gs->BombDestroyed : nullptr);
    combat->PowerupPickup = &emitter("PowerupPickup", gs != nullptr ? &gs->PowerupPickup : nullptr);
    combat->MissileClip = &emitter("MissileClip", gs != nullptr ? &gs->MissileClip : nullptr);

    std::shared_ptr<const SidePanelArt> panelArt;
    std::shared_ptr<const AircraftArt> aircraftArt;
    std::shared_ptr<const DemoPilotArt> demoArt;
    // Made even when there is no image loader, because the interface takes a reference to it. It
    // then simply stays empty.
    art = std::make_unique<UiArt>();
    WorldArt worldArt;
    if (services.Images != nullptr) {
        engine::IImageLoader& images = *services.Images;
        // Each job below writes to a different variable, so they need no lock between them. The
        // results are read only after RunTogether has returned.
        const fs::path& assets = services.Assets;
        // Each picture family on a thread of its own, when the loader allows it.
        engine::RunTogether(
            {[&] { panelArt = std::make_shared<SidePanelArt>(LoadSidePanelArt(images, assets)); },
             [&] { aircraftArt = std::make_shared<AircraftArt>(LoadAircraftArt(images, assets)); },
             [&] { demoArt = std::make_shared<DemoPilotArt>(LoadDemoPilotArt(images, assets)); },
             // The canvas's skin draws the buttons and panels.
             [&] { *art = LoadUiArt(images, assets, true); },
             [&] { worldArt = LoadWorldArt(&images, assets); }},
            images.LoadsInParallel());
    }
    // Has to follow the loading above, since it is given the address of the world art filled
    // there.
    InstallWorld(*objects, combat,
                 {services.Images, services.Assets, effects, gs != nullptr ? gs->MissileClip : nullptr,
                  &eng.GetClockService(), &worldArt});

    // The menus' background: the first level's ground under demo aircraft. The menu adds them
    // itself, so the flight's own refill stays off.
    menuChecker.GroundController = terrain->Ground;
    {
        Random rand(kMenuSeed);
        // The curve that is painted is also the one the checker keeps, so what the demo aircraft
        // hit matches the ground that is seen.
        menuChecker.HeightCurve = terrain->Ground->GenerateMask(level, rand);
        terrain->Ground->PaintTopLayer(menuChecker.HeightCurve);
    }
    objects->GroundController = terrain->Ground;
    // The manager is given the address of a member, which holds because Teardown destroys the
    // scene before members are released.
    objects->SetCollisionChecker(&menuChecker);
    demo = &BuildDemoFlight(scene, *objects, DemoPilotTemplates{demoArt, effects}, &eng.GetClockService());
    demo->Enabled = false;

    engine::SceneObject& engineObject = scene.CreateObject("PlaneEngineSound");
    auto& note = engineObject.AddComponent<engine::SoundEmitter>(services.Audio);
    // The engine note is one looping clip on a bus of its own; the controller added below sits on
    // the same object.
    note.Loop = true;
    note.Target = GameSounds::kEngineBus;
    if (gs != nullptr)
        note.Clip = gs->EngineNote;
    auto& engineSound = engineObject.AddComponent<PlaneEngineSoundController>();
    auto& explosionSound = emitter("PlaneExplosion", gs != nullptr ? &gs->PlaneExplosion : nullptr);
    auto& waterSound = emitter("PlaneHitWater", gs != nullptr ? &gs->PlaneHitWater : nullptr);

    if (services.Text != nullptr)
        canvas.SetTextRasterizer(services.Text);
    events = std::make_unique<engine::EventSystem>(eng.GetInput());
    events->AddCanvas(canvas);
    // Comes after the art, the sounds and the event system, all of which it is handed. The
    // interface art is passed by reference and lives on the heap, so its address stays the same.
    ui = std::make_unique<GameInterface>(
        BuildGameInterface({scene, canvas, eng.GetInput(), *events, *art, services.App, gameService.get(),
                            panelArt, services.Audio, gs}));
    // This and the next line copy structures of pointers. The copies lead to the same widgets, but
    // a pointer replaced later in one of them does not change in the other.
    hud = ui->Hud;
    screens = std::make_unique<GameScreens>(ui->Screens);
    GuiHandler& gui = *hud.Gui;
    // Without audio the handler's tracks stay unset, and NeedLinks leaves out the music links for
    // the same reason.
    if (music != nullptr) {
        gui.GameMusic1 = music->Track(MusicTrack::GameMusic1);
        gui.GameMusic2 = music->Track(MusicTrack::GameMusic2);
        gui.GameMusic3 = music->Track(MusicTrack::GameMusic3);
        gui.MenuMusic = music->Track(MusicTrack::MenuMusic);
        gui.BossMusic = music->Track(MusicTrack::BossMusic);
        gui.Music().SetMixer(services.Audio);
    }
    const ScreenContext context{scene, eng.GetInput(), events.get(), *art, gui, *ui->Texts};
    screens->LevelSelector->RefreshView();
    ads->AttachOverlay(*screens->TopLayer);
    ads->Events = events.get();
    ads->SwallowPad = [] {
        // The controller is looked up on each call, since the chosen one may change or be missing.
        IGamePadController* pad = GameCore::ChosenGamePadController;
        if (pad == nullptr)
            return false;
        // Only the B button's answer is kept, as the signal to go back. The other buttons are
        // popped and their answers dropped.
        const bool back = pad->PopB();
        pad->PopA();
        pad->PopX();
        pad->PopY();
        pad->PopStart();
        return back;
    };
    MainMenu& menu = *screens->MainMenu;
    // The menu's callbacks hold this object, so the menu must not outlive it; it goes with the
    // scene in Teardown.
    menu.ClearWorld = [this] { ClearMenuWorld(); };
    menu.AddDemoAircraft = [this] { demo->AddDemoAircraft(); };
    menu.CollidableCount = [this] { return objects->NumCollisionObjects(); };
    menu.ClickExplosion = [this](engine::Vec3 at) { MenuExplosion(at); };
    // Turns a window position into a point of the game's plane, at z = 0, using the camera and
    // window size at the time of the call.
    menu.ScreenToWorld = [this](engine::Vec2 px) {
        const engine::Input& in = services.Eng.GetInput();
        const engine::Vec2 p =
            services.Eng.GetCamera().ScreenToWorld(px, in.ScreenWidth(), in.ScreenHeight());
        return engine::Vec3(p.x, p.y, 0.0f);
    };

    BootOptions boot;
    boot.Log = services.Log;
    boot.Ads = ads.get();
    // Captures locals of this constructor by reference, so it may be called only while the
    // constructor runs, as BootGame does. Callbacks that it leaves in the core must hold things
    // that last longer, such as the app service or the handler.
    boot.Scene = [&](GameCore& c) {
        c.PlayerTemplate = WithGunSounds(MakePlayerTemplate(aircraftArt, effects), gs);
        c.GroundControllerObject = terrain->GroundObject;
        c.ExplosionController = explosions;
        c.ObjectManager = objects;
        c.Combat = combat;
        c.PlaneEngineSoundController = &engineSound;
        c.PlaneExplosion = &explosionSound;
        c.PlaneHitWater = &waterSound;
        c.MovingBg = terrain->MovingBg;
        c.MovingBgBack = terrain->MovingBgBack;
        // Leaving a run closes the program when it was started from the command line. Otherwise it
        // leads back to the selector: the campaign screen for the daily mission, the level screen
        // for the other campaigns.
        if (options) {
            c.LeaveRun = [app = &services.App] { app->Quit(); };
        } else {
            c.LeaveRun = [&gui] {
                if (GameCore::Campaign == Campaign::DailyMission)
                    gui.EnterCampaignSelect();
                else
                    gui.EnterLevelSelect();
            };
        }
        ConnectGameInterface(*ui, c, combat, services.Eng.GetCamera(), *events);
    };
    boot.AfterFrameStep = [this] { AfterFrame(); };
    core = &BootGame(eng, GameServices{eng.GetClockService(), services.App, *gameService, folder}, boot);
    // The loaded record's joystick-release choice shows on the settings from the start.
    if (screens->SettingsMenu->ReleaseSetting != nullptr)
        screens->SettingsMenu->ReleaseSetting->UpdateGui();
    if (!options) {
        // The game's own end screen and shops; a run from the command line keeps the plain panel.
        ProgressLinks links;
        // The progress screens need the core, so they can be built only after BootGame has
        // returned it.
        links.GameCore = core;
        links.GuiHandler = &gui;
        links.GameService = gameService.get();
        links.Input = &eng.GetInput();
        links.Events = events.get();
        links.DescribeReward = [this](const std::string& reward) { ads->SetRewardDescription(reward); };
        links.RefreshLevelSelector = [this] { screens->LevelSelector->RefreshView(); };
        links.AircraftPictures = aircraftArt.get();
        links.BuySound = &emitter("BuySound", gs != nullptr ? &gs->BuySound : nullptr);
        links.LevelUpSound = &emitter("LevelUpSound", gs != nullptr ? &gs->LevelUpSound : nullptr);
        // This emitter is set to loop, unlike the two above.
        auto& transfer = emitter("TransferSound", gs != nullptr ? &gs->TransferSound : nullptr);
        transfer.Loop = true;
        links.TransferSound = &transfer;
        progress =
            std::make_unique<ProgressScreens>(BuildProgressScreens(scene, *screens->ScreenLayer, links));
        ConnectProgressScreens(*progress, gui);
        if (progress->GameEnd != nullptr && progress->GameEnd->Root != nullptr)
            SaveReplayButton::Attach(scene, *progress->GameEnd->Root, services.App.DataFolder() / "replays");
    }
    ConnectSettingsPads(*screens->SettingsMenu, *core);
    screens->SettingsMenu->Preferences = preferences;
    // The folder path is a local, so it is captured by value; the callback runs when the player
    // picks a language, long after this constructor.
    screens->SettingsMenu->ApplyLanguage = [this, strings](const std::string& code) {
        ChangeLanguage(strings, code);
    };
    AttachExtraSettingsScreens(context, *screens->ScreenLayer, *screens->SettingsMenu, preferences,
                               [] { return &GameCore::PersistantState; });
    cloudFolder =
        &AttachCloudFolderScreen(context, *screens->ScreenLayer, *screens->SettingsMenu, gameService.get());
    comforts = std::make_unique<PlayComforts>(eng, preferences, objects);
    // Reads the preference on each call, so a change in the settings counts at once.
    ads->AdvertsEnabled = [prefs = preferences] { return prefs->Get().AdvertsEnabled; };
    if (services.Audio != nullptr)
        GameSounds::ApplySettings(GameCore::PersistantState, *services.Audio);

    // The returned id is kept because Teardown needs it to remove the collector. The canvas is
    // collected last, after the tiles have been seen to and its size has been set to the window
    // being drawn.
    collector = eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        if (terrain->Sky != nullptr)
            terrain->Sky->Collect(ctx.Viewport, ctx.WindowWidth, ctx.WindowHeight, out);
        engine::ParticleEffect::CollectAll(services.Eng.GetScene(), ctx.Cam, ctx.Viewport, out);
        KeepScreenArt();
        canvas.SetScreenSize(ctx.WindowWidth, ctx.WindowHeight);
        canvas.Collect(out, ctx.Viewport);
    });
    const engine::Input& input = eng.GetInput();
    // Gives the canvas its size before the first frame, when neither the collector nor AfterFrame
    // has run yet.
    canvas.SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    AttachSaveNotice(scene, canvas.Root());
    keys = &scene.CreateObject("MenuKeys").AddComponent<MenuKeys>();
    keys->Input = &eng.GetInput();
    keys->Events = events.get();
    keys->Gui = &gui;
    keys->Pause = screens->Pause;
    // The reverse of the order in which the layers were built, so a control on the topmost layer
    // is found first.
    keys->Layers = {screens->TopLayer, screens->PauseLayer, screens->ScreenLayer};
    // Tells the core to expect the links of the whole game; it must come before CheckLinks, which
    // asks the core for its needs.
    core->RequireLinks(GameLinks::WholeGame);
    // An exception that leaves a constructor skips the destructor, so the scene has to be taken
    // down by hand here. Members are then released as usual.
    try {
        CheckLinks();
    } catch (...) {
        // Nothing of the scene may outlive it: the engine is left as it was given.
        Teardown();
        throw;
    }
    // Runs after the link check and before any screen or level is opened.
    gui.Start();
    if (options) {
        // The campaign is set first because StartGame takes only the level and the mode. The
        // control method replaces the recorded one only when the command line named it.
        GameCore::Campaign = options->Campaign;
        if (options->Control)
            GameCore::PersistantState.ControlMethod = *options->Control;
        gui.StartGame(options->Level, options->Mode);
    } else {
        gui.ShowMenu();
        gui.OnPersistantStateChanged(GameCore::PersistantState);
    }
    // Added last, when the screens exist and the first one is open. With no clicks given, no
    // component is made.
    if (!services.Clicks.empty()) {
        scene.CreateObject("ClickPath")
            .AddComponent<ClickPath>(eng.GetInput(), canvas, ClickPath::Split(services.Clicks));
    }
}

// The body runs before the members are destroyed, which is what lets scene objects still use them
// while they go.
RunScene::~RunScene() {
    Teardown();
}

// First removes the two hooks through which the engine calls back here, then destroys the scene
// and flushes it, so the objects are gone by the time this returns. It runs once for each object:
// from the destructor, or from a constructor that fails its link check.
void RunScene::Teardown() {
    engine::Engine& eng = services.Eng;
    eng.RemoveDrawCollector(collector);
    eng.SetStepCallback(nullptr);
    // The core and its persister hold the game service; they go before it does.
    eng.GetScene().DestroyAll();
    eng.GetScene().FlushDestroyed();
}

// A light blue; the parts run from 0 to 1, so 0.55, 0.75 and 0.92 are about 140, 191 and 235 of
// 255.
engine::Color RunScene::ClearColor() {
    return engine::Color(0.55f, 0.75f, 0.92f, 1.0f);
}

// Empties the world, then puts the camera and the parallax layers back to the same x so that the
// background lines up with the view.
void RunScene::ClearMenuWorld() {
    objects->ClearGame();
    engine::Camera& camera = services.Eng.GetCamera();
    camera.Position.x = kMenuCameraX;
    camera.Position.y = kMenuCameraY;
    PlaceParallax(*terrain, kMenuCameraX);
}

// The flash and the damage are separate: the first call only shows the explosion, the second
// destroys what lies within the click radius. The radius is cut to a whole number.
void RunScene::MenuExplosion(engine::Vec3 at) {
    explosions->InitExplosion(ExplosionType::Normal, at, engine::Quat::Identity());
    combat->DestroyObjectsAt(at, static_cast<int>(MainMenu::kClickRadius), ObjectKind::Bomb, engine::Vec3{});
}

// Gathers the needs of every part in one list, which CheckLinks then enforces. A part added to the
// scene has to be entered here too, or a forgotten link is found only when it is used.
void RunScene::NeedLinks(LinkCheck& need) const {
    core->NeedLinks(need);
    const GuiHandler& gui = *hud.Gui;
    gui.NeedLinks(need);
    if (services.Audio != nullptr)
        gui.NeedMusicLinks(need);
    hud.Sequence->NeedLinks(need);
    hud.Bar->NeedLinks(need);
    NeedFlightHudLinks(hud, need);
    for (const SideController* panel : {ui->Open, ui->Panel}) panel->NeedLinks(need);
    combat->NeedLinks(need);
    objects->NeedLinks(need);
    // The demo flight's links are listed by hand here, as are those of the menu keys and the
    // advert service below.
    need.For("DemoFlight")
        .Need("ObjectManager", demo->ObjectManager)
        .Need("AutoPlayer", demo->AutoPlayer)
        .Need("AutoPlayer2", demo->AutoPlayer2)
        .Need("Clock", demo->Clock);
    screens->MainMenu->NeedLinks(need);
    screens->MainMenu->SignInMenuGameService->NeedLinks(need);
    screens->CampaignSelect->NeedLinks(need);
    screens->LevelSelector->NeedLinks(need);
    screens->SettingsMenu->NeedLinks(need);
    screens->Pause->NeedLinks(need);
    screens->SettingsPause->NeedLinks(need);
    screens->Rating->NeedLinks(need);
    screens->Game.Tutorial->NeedLinks(need);
    need.For("MenuKeys")
        .Need("Input", keys->Input)
        .Need("Events", keys->Events)
        .Need("Gui", keys->Gui)
        .Need("Pause", keys->Pause)
        .Need("Layers", keys->Layers);
    need.For("LocalAdService")
        .Need("Overlay", ads->Overlay())
        .Need("Events", ads->Events)
        .Need("SwallowPad", ads->SwallowPad)
        .Need("AdvertsEnabled", ads->AdvertsEnabled);
    // Everything below this branch is checked only when the progress screens exist. A link needed
    // in both kinds of run belongs above it.
    if (progress == nullptr) {
        // A run from the command line ends on the plain panel.
        const EndPanel& end = hud.Parts->End;
        need.For("EndPanel")
            .Need("Root", end.Root)
            .Need("PlayButton", end.PlayButton)
            .Need("DefaultButton", end.DefaultButton)
            .Need("Events", end.Events);
        return;
    }
    // The game's own end screen and shops (the menus, not a run from the command line).
    gui.NeedProgressLinks(need);
    progress->GameEnd->NeedLinks(need);
    progress->Upgrades->NeedLinks(need);
    progress->Perks->NeedLinks(need);
    for (const AircraftMenu* page : progress->AircraftPages) page->NeedLinks(need);
    progress->Leaderboards->NeedLinks(need);
}

void RunScene::CheckLinks() const {
    LinkCheck need("RunScene");
    NeedLinks(need);
    need.Enforce();
}

// Pauses only a run that is being played and isn't paused yet, and only if the preference asks for
// it. In the menus, or before the core has its pause callback, nothing happens.
void RunScene::WindowFocusLost() {
    if (preferences->Get().PauseOnFocusLoss && GameCore::State == GameState::Playing &&
        !GameCore::GamePaused && core->PauseClicked)
        core->PauseClicked();
}

// The new tables must be loaded first, because all later steps read from them. Labels with a
// remembered key are read again through it; texts made from numbers or the record are then written
// anew by the screens that own them.
void RunScene::ChangeLanguage(const std::filesystem::path& strings, const std::string& code) {
    Localizer::Shared().Load(strings, code);
    canvas.Retext([](const std::string& key) { return Localizer::Lines(Localizer::GetString(key)); });
    ui->Texts->Retext();
    RetextHud(hud);
    if (cloudFolder != nullptr)
        cloudFolder->Retext();
    // The texts the screens make from the record.
    hud.Gui->OnPersistantStateChanged(GameCore::PersistantState);
    screens->LevelSelector->SetHighScore();
    if (RankDisplay* ranks = screens->SettingsMenu->RankHandler)
        ranks->ShowRank(GameCore::PersistantState.PilotState.Level);
    // A run from the command line has no progress screens, so there are no aircraft pages to
    // refresh.
    if (progress != nullptr) {
        for (AircraftMenu* page : progress->AircraftPages) page->UpdateVisuals();
    }
    GameCore::Log.Write("Language " + code);
}

// The tiles come back before the frame that shows their screen is handed to the renderer, which
// reads the pixels only then.
void RunScene::KeepScreenArt() {
    if (services.Images == nullptr)
        return;
    // A screen counts as shown only if its root and all the widgets above it are active; a missing
    // screen or root counts as hidden.
    const auto shown = [](const Screen* screen) {
        return screen != nullptr && screen->Root != nullptr && screen->Root->ActiveInHierarchy();
    };
    if (!art->LevelTiles.Keep(shown(screens->LevelSelector), *services.Images) ||
        !art->CampaignTiles.Keep(shown(screens->CampaignSelect), *services.Images))
        GameCore::Log.Write("a level or campaign tile could not be loaded again; its screen shows it blank");
}

// The size is set before the events are handled, so a click is matched against the layout of the
// current window even after a resize.
void RunScene::AfterFrame() {
    const engine::Input& input = services.Eng.GetInput();
    canvas.SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    events->Update(services.Eng.GetFrameClock().DeltaTime());
}

}  // namespace sortie
