/*
 * Runs the game core on a stepped clock with a temporary data folder and checks start-up, sign-in,
 * pausing, the camera, level seeding, saving and process-wide reset. Most tests build a Harness,
 * prepare the clock, app services or state file, call Boot, then change the core's static state or
 * members and advance frames with Steps. Results are read back from the same statics, from the
 * captured log lines and from the files in the folder. Preparation has to come before Boot when
 * start-up consumes it, while controls, music and layers are attached to the core afterwards.
 * Tests of the static rule functions, such as GoBackTextWanted and ChooseRestart, need no harness
 * and run straight through a case table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/run/GameInterface.h"
#include "content/screens/UiArt.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"
#include "game/gui/MainMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/infantry/Soldier.h"
#include "game/persistence/StateFile.h"
#include "services/LocalGameService.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running at the same time apart, and the counter keeps
// harnesses within one process apart, so the first folder of process 812 ends in "812-1" and the
// next in "812-2".
fs::path FreshFolder() {
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() / ("sortie-gamecore-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(++counter));
    // Process ids are reused, so a folder of the same name may be left from an earlier run. Its
    // state file would otherwise be loaded as if the test had written it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file that can't be opened yields an empty vector, because the stream iterator is then at its
// end from the start.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when the new content is shorter than the old: without it the tail of the
// earlier file would remain behind the new bytes.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The raw bytes go through the game's own reader, so a test sees what a later start would load.
// The error text of the result is dropped; callers check the optional instead.
std::optional<PersistantState> ReadStateAt(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    StateReadResult result = ReadStateFile(bytes);
    return result.State;
}

// The generator is taken by value, so drawing from GameCore::Rand here leaves the shared one where
// it was. Comparing a few draws with those of a fresh Random(seed) is how the tests tell which
// seed was used.
std::vector<int32_t> Draws(Random generator, int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(generator.Next());
    return out;
}

BootOptions MakeBootOptions(bool logOn, std::function<void(GameCore&)> scene = {}) {
    BootOptions options;
    options.Log = logOn;
    options.Scene = std::move(scene);
    return options;
}

// The whole game on the headless platform: a stepped clock, null app services, the local game
// service and a temporary data folder. The process-wide state is reset before and after.
class Harness {
public:
    // The clock is given UTC ticks, so the offset is subtracted from the local start. A local
    // 01:00 on the 18th with an offset of two hours becomes 23:00 on the 17th in UTC.
    explicit Harness(int64_t localStartTicks = engine::TicksFromDate(2026, 12, 18, 10, 30),
                     int64_t utcOffsetTicks = 0)
        : folder(FreshFolder()),
          clock(engine::ClockService::Stepped(localStartTicks - utcOffsetTicks, utcOffsetTicks)),
          app(folder) {
        GameCore::ResetProcessState();
    }
    // The order matters. The engine goes first because it takes the core with it, and the core was
    // handed a reference to the service, which goes second. Only then are the statics reset and
    // the folder removed, when no game object is left to use either.
    ~Harness() {
        engine.reset();
        service.reset();
        GameCore::ResetProcessState();
        fs::remove_all(folder);
    }
    // The log sink captures this object's address and the booted game holds references to its
    // members, so a copy would leave them tied to the original.
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // `scene` hands the core its content, as the game's scene does.
    GameCore& Boot(bool logOn = true, std::function<void(GameCore&)> scene = {}) {
        // The service and engine are made here and not in the constructor, which gives a test time
        // to set the seed, the touch screen or a state file after constructing the harness and
        // before start-up reads them.
        service = std::make_unique<LocalGameService>(folder, clock);
        engine = std::make_unique<engine::Engine>(clock);
        // The sink is installed before the core exists so that lines written during start-up, such
        // as "Start game", are captured too.
        GameCore::Log.SetSink([this](const std::string& line) { log.push_back(line); });
        core = &BootGame(*engine, GameServices{clock, app, *service, folder},
                         MakeBootOptions(logOn, std::move(scene)));
        return *core;
    }

    // The core sets a target of 300 frames per second at start-up, so a step stands for 1/300 s:
    // 30 steps are a tenth of a second.
    void Steps(int n) { engine->RunSteps(n); }
    // Compares whole lines, so "Start level 3" is not found in "Start level 30".
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // The cloud slot goes by the same name, "state.vsk", in the tests that open one through the
    // service. WriteState has to run before Boot for start-up to load its record.
    fs::path StateFile() const { return folder / "state.vsk"; }
    void WriteState(const PersistantState& state) { WriteBytes(StateFile(), WriteStateFile(state)); }

    // The sign-in has no callback and is checked after one step. The assertion ends only this
    // helper when it fails; the calling test carries on. Needs Boot first, since the service and
    // engine are null until then.
    void SignIn() {
        service->SignIn(nullptr);
        Steps(1);
        ASSERT_TRUE(service->IsSignedIn());
    }

    // Must stay ahead of app, which is constructed from it: members are initialised in the order
    // they are declared, whatever the order of the initialiser list.
    fs::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<engine::Engine> engine;
    // Not owned. It is null until Boot and dangles once the engine is destroyed.
    GameCore* core = nullptr;
    std::vector<std::string> log;
};

TEST(GameCoreTest, StartUpLoadsTheStateFileSelectsItsAircraftAndAsksFor300Fps) {
    Harness h;
    PersistantState saved = GamePersister::CreateNewGameState();
    saved.NumStars = 77;
    saved.SelectedAircraft = AircraftType::B52;
    h.WriteState(saved);
    // Has to precede Boot, because the core draws its seed while it is being constructed.
    h.clock.SetSeedOverride(4321);

    h.Boot();

    EXPECT_TRUE(h.Logged("Start game"));
    ASSERT_NE(GameCore::GamePersister, nullptr);
    EXPECT_EQ(GameCore::PersistantState.NumStars, 77);
    EXPECT_EQ(h.core->SelectedAircraftType(), AircraftType::B52);
    ASSERT_NE(GameCore::AircraftState, nullptr);
    // Compares addresses, not contents: AircraftState must point into the loaded record itself, so
    // that changes made through it are part of the next save.
    EXPECT_EQ(GameCore::AircraftState, GameCore::PersistantState.FindAircraft(AircraftType::B52));
    EXPECT_EQ(h.engine->GetFrameClock().TargetFrameRate(), 300);
    // Construction seeds the shared generator from the clock service.
    EXPECT_EQ(Draws(GameCore::Rand, 3), Draws(Random(4321), 3));
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
}

// A new game on a desktop steers with the keyboard; with a touch screen, with the left stick.
TEST(GameCoreTest, StartUpWithoutAStateFileStartsANewGame) {
    for (const bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen);
        Harness h;
        h.app.SetTouchScreen(touchScreen);
        h.Boot();
        // The argument says whether the new game is for a desktop, hence the negated touch-screen
        // flag: true gives Keyboard, false gives LeftJoystick.
        EXPECT_EQ(GameCore::PersistantState, GamePersister::CreateNewGameState(!touchScreen));
        EXPECT_EQ(GameCore::PersistantState.ControlMethod,
                  touchScreen ? ControlMethod::LeftJoystick : ControlMethod::Keyboard);
        ASSERT_NE(GameCore::AircraftState, nullptr);
        EXPECT_EQ(GameCore::AircraftState->Name, "F35");
        EXPECT_EQ(h.engine->GetFrameClock().TargetFrameRate(), 300);
        // Loading does not write: the file appears with the first save.
        EXPECT_FALSE(fs::exists(h.StateFile()));
    }
}

// A stored choice stays what it is on either machine: only a new game takes the desktop's.
TEST(GameCoreTest, AStoredControlMethodIsKeptOnEveryMachine) {
    for (const bool touchScreen : {false, true}) {
        // None of these is Keyboard, the desktop's own choice, so a start-up that overrode the
        // stored value there would show in all three cases. On a touch screen TapToFly and GamePad
        // do the same job, as the choice there is LeftJoystick.
        for (const ControlMethod stored :
             {ControlMethod::TapToFly, ControlMethod::LeftJoystick, ControlMethod::GamePad}) {
            SCOPED_TRACE(testing::Message() << touchScreen << " " << ToString(stored));
            Harness h;
            h.app.SetTouchScreen(touchScreen);
            PersistantState saved = GamePersister::CreateNewGameState();
            saved.ControlMethod = stored;
            h.WriteState(saved);
            h.Boot();
            EXPECT_EQ(GameCore::PersistantState.ControlMethod, stored);
        }
    }
}

TEST(GameCoreTest, TheLogIsSilentUnlessAskedFor) {
    Harness h;
    GameCore& core = h.Boot(false);
    // With the log on, both calls write a line ("Start level 2" and "Exit game"), so an empty list
    // shows that the switch works and not that nothing happened.
    core.StartGame(2, GameMode::Levels);
    core.ExitGame();
    EXPECT_TRUE(h.log.empty());
}

// An attempt is made when a sign-in control is bound and the player is either recorded as signed
// in or has not been shown the popup yet. The attempt marks the popup as shown and saves, even if
// the control throws.
TEST(GameCoreTest, FirstFrameSignInRule) {
    enum class Control { None, Records, Throws };
    struct Case {
        bool SignedIn, ShownSigninPopup;
        Control Bound;
        bool ExpectAttempt;
    };
    const Case cases[] = {
        {false, false, Control::Records, true},  // never asked
        {true, false, Control::Records, true},
        {true, true, Control::Records, true},    // chose to be signed in
        {false, true, Control::Records, false},  // asked before and signed out
        {false, false, Control::Throws, true},   // a throwing sign-in is swallowed
        {false, false, Control::None, false},    // no sign-in control: nothing is marked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signedIn=" << c.SignedIn << " shown=" << c.ShownSigninPopup
                                        << " control=" << static_cast<int>(c.Bound));
        Harness h;
        PersistantState saved = GamePersister::CreateNewGameState();
        saved.SignedIn = c.SignedIn;
        saved.ShownSigninPopup = c.ShownSigninPopup;
        h.WriteState(saved);
        GameCore& core = h.Boot();
        int attempts = 0;
        // Binding the control after Boot is early enough, because the rule runs in the first frame
        // and not during start-up.
        if (c.Bound == Control::Records)
            core.SignInControl = [&attempts] { ++attempts; };
        if (c.Bound == Control::Throws) {
            core.SignInControl = [&attempts] {
                ++attempts;
                throw std::runtime_error("no service");
            };
        }

        // More than one frame is run so that the count of 1 below also shows that the attempt is
        // not repeated in later frames.
        h.Steps(3);

        EXPECT_EQ(attempts, c.ExpectAttempt ? 1 : 0);
        // The file exists in every case because the test wrote it before Boot, so its presence
        // proves nothing about a save. The backup file is what tells whether the core wrote.
        const std::optional<PersistantState> onDisk = ReadStateAt(h.StateFile());
        ASSERT_TRUE(onDisk.has_value());
        // A save keeps the file it replaces as the backup.
        EXPECT_EQ(fs::exists(h.folder / "state.vsk.bak"), c.ExpectAttempt);
        EXPECT_EQ(onDisk->ShownSigninPopup, c.ExpectAttempt || c.ShownSigninPopup);
        EXPECT_EQ(GameCore::PersistantState.ShownSigninPopup, c.ExpectAttempt || c.ShownSigninPopup);
    }
}

TEST(GameCoreTest, PauseTogglesPlayingParticleEffectsAndMusic) {
    for (const bool musicEnabled : {true, false}) {
        SCOPED_TRACE(testing::Message() << "music enabled " << musicEnabled);
        Harness h;
        GameCore& core = h.Boot();
        // Set after Boot, since start-up replaces the record with a loaded or new one.
        GameCore::PersistantState.MusicEnabled = musicEnabled;
        engine::Mixer mixer(44100);
        engine::MusicPlayer music(&mixer);
        auto track = std::make_shared<engine::SoundClip>();
        track->Samples.assign(44100, 0.1f);
        music.Play(track);
        core.Music = &music;

        engine::Scene& scene = h.engine->GetScene();
        auto& playing = scene.CreateObject("smoke").AddComponent<engine::ParticleEffect>();
        playing.Emitters.emplace_back();
        playing.Play();
        // This effect is not started. It shows that pausing touches only effects that are playing,
        // and that resuming doesn't start one that was idle before.
        auto& idle = scene.CreateObject("spare").AddComponent<engine::ParticleEffect>();
        idle.Emitters.emplace_back();
        // Lets PauseTimer grow above zero; otherwise the check that PauseGame sets it back to zero
        // would pass without any reset.
        h.Steps(30);
        ASSERT_GT(core.PauseTimer, 0.0f);

        core.PauseGame();
        EXPECT_TRUE(GameCore::GamePaused);
        EXPECT_EQ(core.PauseTimer, 0.0f);
        EXPECT_TRUE(playing.IsPaused());
        EXPECT_FALSE(idle.IsPaused());
        // Pausing leaves the music alone when the record has it disabled. The track then simply
        // keeps playing, which is why the music is expected to play after resuming in both rounds.
        EXPECT_EQ(music.IsPaused(), musicEnabled);

        h.Steps(30);
        // The same call resumes, because PauseGame toggles on the current flag. It restarts the
        // timer in this direction as well.
        core.PauseGame();
        EXPECT_FALSE(GameCore::GamePaused);
        EXPECT_EQ(core.PauseTimer, 0.0f);
        EXPECT_TRUE(playing.IsPlaying());
        EXPECT_FALSE(idle.IsPlaying());
        EXPECT_TRUE(music.IsPlaying());
    }
}

TEST(GameCoreTest, UnPausingLeavesTheAnimationsOfDeadSoldiersAndCrashedHelicoptersOff) {
    Harness h;
    GameCore& core = h.Boot();
    engine::Scene& scene = h.engine->GetScene();
    // Each unit carries its animation on a part below its own object.
    auto animated = [&scene](engine::SceneObject& unit) -> AnimationController& {
        return scene.CreateObject("Sprite", &unit).AddComponent<AnimationController>();
    };
    engine::SceneObject& walkerObject = scene.CreateObject("Walker");
    Soldier& walker = walkerObject.AddComponent<Soldier>();
    AnimationController& walking = animated(walkerObject);
    engine::SceneObject& fallenObject = scene.CreateObject("Fallen");
    Soldier& fallen = fallenObject.AddComponent<Soldier>();
    AnimationController& fallenAnim = animated(fallenObject);
    engine::SceneObject& flyingObject = scene.CreateObject("Flying");
    Helicopter& flying = flyingObject.AddComponent<Helicopter>();
    AnimationController& rotor = animated(flyingObject);
    engine::SceneObject& wreckObject = scene.CreateObject("Wreck");
    Helicopter& wreck = wreckObject.AddComponent<Helicopter>();
    AnimationController& wreckRotor = animated(wreckObject);
    // No soldier or helicopter sits above this one, so nothing can keep its animation off when the
    // game resumes.
    AnimationController& loose = scene.CreateObject("Loose").AddComponent<AnimationController>();
    walker._state = SoldierState::Moving;
    // The soldier dies through Die, while the wreck below only has its state set. Resuming has to
    // respect both ways of being out of action.
    fallen.Die(fallen.Position(), ObjectKind::Bomb);
    flying.State = ObjectState::Moving;
    wreck.State = ObjectState::Dead;

    core.PauseGame();
    // Pausing switches off every controller, including those of living units, so afterwards the
    // flag alone can't tell which ones were running. Resuming therefore has to decide by the state
    // of the unit that carries the animation.
    for (const AnimationController* a : {&walking, &fallenAnim, &rotor, &wreckRotor, &loose})
        EXPECT_FALSE(a->Enabled);
    core.UnPauseGame();
    EXPECT_TRUE(walking.Enabled);
    EXPECT_FALSE(fallenAnim.Enabled);
    EXPECT_TRUE(rotor.Enabled);
    EXPECT_FALSE(wreckRotor.Enabled);
    EXPECT_TRUE(loose.Enabled);
}

TEST(GameCoreTest, AutoRemovePauseTimerClearsOnlyThePauseFlag) {
    Harness h;
    GameCore& core = h.Boot();
    engine::Mixer mixer(44100);
    engine::MusicPlayer music(&mixer);
    auto track = std::make_shared<engine::SoundClip>();
    track->Samples.assign(44100, 0.1f);
    music.Play(track);
    core.Music = &music;
    auto& effect = h.engine->GetScene().CreateObject("smoke").AddComponent<engine::ParticleEffect>();
    effect.Emitters.emplace_back();
    effect.Play();

    core.PauseGame();
    // At 1/300 s a step, 0.01 s lasts about three steps. After two some 0.0033 s are left; after
    // four the timer is at about -0.0033. The test stays clear of the third step, where rounding
    // would decide the outcome.
    core.AutoRemovePauseTimer = 0.01f;
    h.Steps(2);  // 2/300 s: still running down
    EXPECT_TRUE(GameCore::GamePaused);
    h.Steps(2);
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_LE(core.AutoRemovePauseTimer, 0.0f);
    // The timer ends the pause flag without going through UnPauseGame, so the effect and the music
    // it stopped remain paused.
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_TRUE(music.IsPaused());
    // PauseTimer has run since PauseGame set it to zero, four steps ago, and the expiry did not
    // restart it.
    EXPECT_NEAR(core.PauseTimer, 4.0f / 300.0f, 1e-6f);

    // An expired timer leaves a later pause alone.
    core.PauseGame();
    h.Steps(5);
    EXPECT_TRUE(GameCore::GamePaused);
}

// Escape never quits by itself: on the main screen the main menu asks first (its own tests).
TEST(GameCoreTest, EscapeReleasedNeverQuitsByItself) {
    struct Case {
        GameState State;
        std::optional<GuiState> Screen;
        bool Paused;
    };
    const Case cases[] = {
        {GameState::NotStarted, GuiState::Main, false},
        {GameState::NotStarted, GuiState::LevelSelect, false},
        {GameState::NotStarted, GuiState::SignIn, false},
        {GameState::NotStarted, std::nullopt, false},  // no interface yet
        {GameState::Playing, GuiState::Main, false},
        {GameState::Restart, GuiState::Main, false},
        {GameState::NotStarted, GuiState::Main, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state=" << ToString(c.State)
                     << " screen=" << (c.Screen ? ToString(*c.Screen) : "none") << " paused=" << c.Paused);
        Harness h;
        GameCore& core = h.Boot();
        // The core is given the address of this local, so it has to outlive the steps below. The
        // fallback value only fills the variable; without a screen in the case the pointer isn't
        // set.
        GuiState screen = c.Screen.value_or(GuiState::Main);
        if (c.Screen)
            core.InterfaceState = &screen;
        GameCore::State = c.State;
        GameCore::GamePaused = c.Paused;

        // Press and release fall in separate steps, so that a quit bound to either of them would
        // be noticed by its own check.
        h.engine->GetInput().OnKeyDown(engine::Key::Escape);
        h.Steps(1);
        EXPECT_FALSE(h.app.QuitRequested());  // pressing is not enough
        h.engine->GetInput().OnKeyUp(engine::Key::Escape);
        h.Steps(1);
        EXPECT_FALSE(h.app.QuitRequested());
        EXPECT_FALSE(h.Logged("Exit game"));
    }
}

TEST(GameCoreTest, ExitGameLogsAndQuits) {
    Harness h;
    GameCore& core = h.Boot();
    core.ExitGame();
    EXPECT_TRUE(h.Logged("Exit game"));
    // The null app services only record the request, so the test process keeps running and can
    // look at it.
    EXPECT_TRUE(h.app.QuitRequested());
}

// The camera takes the player's x, a height of 260 and keeps its own z. The near layer moves at a
// quarter of the player's x and the far one at half, both less 300: for 1024 that is 256 - 300 =
// -44 and 512 - 300 = 212. The values are exact in binary, so the floats can be compared for
// equality.
TEST(GameCoreTest, CameraAndParallaxFollowThePlayer) {
    struct Case {
        float PlayerX;
        bool Shake;
        engine::Vec3 ExpectCamera;
        float ExpectNearX, ExpectFarX;
    };
    const engine::Vec3 offset(2.0f, 3.0f, -1.0f);
    const Case cases[] = {
        {0.0f, false, {0.0f, 260.0f, -10.0f}, -300.0f, -300.0f},
        {1024.0f, false, {1024.0f, 260.0f, -10.0f}, -44.0f, 212.0f},
        {5000.5f, false, {5000.5f, 260.0f, -10.0f}, 950.125f, 2200.25f},
        // The shake moves the camera only, by its offset after this frame's tick.
        {1024.0f, true, {1024.0f, 260.0f, -10.0f}, -44.0f, 212.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.PlayerX << " shake=" << c.Shake);
        Harness h;
        GameCore& core = h.Boot();
        engine::Scene& scene = h.engine->GetScene();
        engine::SceneObject& nearLayer = scene.CreateObject("MovingBg");
        nearLayer.LocalPosition = engine::Vec3(1.0f, 2.0f, 3.0f);
        engine::SceneObject& farLayer = scene.CreateObject("MovingBgBack");
        farLayer.LocalPosition = engine::Vec3(4.0f, 5.0f, 6.0f);
        core.MovingBg = &nearLayer;
        core.MovingBgBack = &farLayer;
        // Starts away from the expected x and y, so both have to be written, while the z of -10
        // has to survive.
        h.engine->GetCamera().Position = engine::Vec3(-7.0f, -8.0f, -10.0f);
        ScreenShakerContoller& shake = GameCore::_screenShakerContoller;
        if (c.Shake)
            shake.Shake();
        // Set even when no shake is running: a leftover offset must then have no effect on the
        // camera.
        shake.CurrentPos = offset;

        core.LetCameraFollowPlayer(c.PlayerX);

        const engine::Vec3 cam = h.engine->GetCamera().Position;
        engine::Vec3 expect = c.ExpectCamera;
        if (c.Shake) {
            EXPECT_NE(shake.CurrentPos, offset);  // ticked before it was applied
            expect += shake.CurrentPos;
        }
        EXPECT_EQ(cam.x, expect.x);
        EXPECT_EQ(cam.y, expect.y);
        EXPECT_EQ(cam.z, expect.z);
        EXPECT_EQ(nearLayer.WorldPosition().x, c.ExpectNearX);
        EXPECT_EQ(nearLayer.WorldPosition().y, 2.0f);
        EXPECT_EQ(nearLayer.WorldPosition().z, 3.0f);
        EXPECT_EQ(farLayer.WorldPosition().x, c.ExpectFarX);
        EXPECT_EQ(farLayer.WorldPosition().y, 5.0f);
        EXPECT_EQ(farLayer.WorldPosition().z, 6.0f);
    }
}

// The rule answers only for a moving player on level index 4 of the Normal campaign in Levels
// mode; any other combination gives no value, which is different from false. The bound itself is
// excluded, so 1748 gives false and 1748.5 gives true.
TEST(GameCoreTest, GoBackHintRule) {
    struct Case {
        PlayerState Player;
        GameMode Mode;
        Campaign Camp;
        int Index;
        float PlayerX;
        std::optional<bool> Expect;
    };
    // Length 3: the hint shows past 3 * 1024 - 1324 = 1748.
    const Case cases[] = {
        {PlayerState::Moving, GameMode::Levels, Campaign::Normal, 4, 100.0f, false},
        {PlayerState::Moving, GameMode::Levels, Campaign::Normal, 4, 1748.0f, false},
        {PlayerState::Moving, GameMode::Levels, Campaign::Normal, 4, 1748.5f, true},
        {PlayerState::Moving, GameMode::Levels, Campaign::Normal, 5, 3000.0f, std::nullopt},
        {PlayerState::Moving, GameMode::Levels, Campaign::Easy, 4, 3000.0f, std::nullopt},
        {PlayerState::Moving, GameMode::Levels, Campaign::DailyMission, 4, 3000.0f, std::nullopt},
        {PlayerState::Moving, GameMode::Endless, Campaign::Normal, 4, 3000.0f, std::nullopt},
        {PlayerState::Falling, GameMode::Levels, Campaign::Normal, 4, 3000.0f, std::nullopt},
        {PlayerState::NoGame, GameMode::Levels, Campaign::Normal, 4, 3000.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Player) << " " << ToString(c.Mode) << " "
                                        << ToString(c.Camp) << " index " << c.Index << " x " << c.PlayerX);
        Level level;
        level.Index = c.Index;
        level.Length = 3;
        EXPECT_EQ(GameCore::GoBackTextWanted(c.Player, c.Mode, c.Camp, level, c.PlayerX), c.Expect);
    }
}

// In Levels mode Normal seeds with the level number, Easy and DesertStrike add 1'000'000 to it
// (level 7 becomes 1'000'007), and DailyMission uses a number derived from the date, whatever the
// level. Endless takes the clock's seed in any campaign tested here, DailyMission included.
TEST(GameCoreTest, StartGameSeedsTheLevelGenerator) {
    struct Case {
        Campaign Camp;
        GameMode Mode;
        int Level;
        int64_t LocalTicks;
        int64_t UtcOffset;
        int32_t ExpectSeed;
        // Empty means that StartGame must leave DailyLevel alone; the test puts -1 there
        // beforehand to see it.
        std::optional<int> ExpectDailyLevel;
    };
    const int64_t dec18 = engine::TicksFromDate(2026, 12, 18, 10, 30);
    const int32_t clockSeed = 98765;
    const Case cases[] = {
        {Campaign::Normal, GameMode::Levels, 7, dec18, 0, 7, std::nullopt},
        {Campaign::Easy, GameMode::Levels, 7, dec18, 0, 1'000'007, std::nullopt},
        {Campaign::DesertStrike, GameMode::Levels, 3, dec18, 0, 1'000'003, std::nullopt},
        {Campaign::DailyMission, GameMode::Levels, 30, dec18, 0, 314'880, 314'880},
        {Campaign::DailyMission, GameMode::Levels, 30, engine::TicksFromDate(2025, 1, 1, 23, 59), 0, 128'640,
         128'640},
        // The local date counts: 01:00 on the 18th is still the 17th in UTC.
        {Campaign::DailyMission, GameMode::Levels, 30, engine::TicksFromDate(2026, 12, 18, 1, 0),
         2 * engine::kTicksPerHour, 314'880, 314'880},
        {Campaign::Normal, GameMode::Endless, 1, dec18, 0, clockSeed, std::nullopt},
        {Campaign::DailyMission, GameMode::Endless, 1, dec18, 0, clockSeed, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ToString(c.Camp) << " " << ToString(c.Mode) << " level " << c.Level);
        Harness h(c.LocalTicks, c.UtcOffset);
        GameCore& core = h.Boot();
        GameCore::Campaign = c.Camp;
        // Applied after Boot so that StartGame is the one to pick it up. The generator already
        // holds a seed from construction, which the new one has to replace.
        h.clock.SetSeedOverride(clockSeed);
        core.DailyLevel = -1;

        core.StartGame(c.Level, c.Mode);

        EXPECT_TRUE(h.Logged("Start level " + std::to_string(c.Level)));
        EXPECT_EQ(GameCore::GlobalSpeed, 1.5f);
        EXPECT_EQ(GameCore::GameMode, c.Mode);
        EXPECT_EQ(Draws(GameCore::Rand, 4), Draws(Random(c.ExpectSeed), 4));
        EXPECT_EQ(core.DailyLevel, c.ExpectDailyLevel.value_or(-1));
    }
}

TEST(GameCoreTest, SaveLocalAndCloudGoesToTheCloudOnlyWhenSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(testing::Message() << "signed in " << signedIn);
        Harness h;
        GameCore& core = h.Boot();
        if (signedIn)
            h.SignIn();
        EXPECT_EQ(core.Authenticated(), signedIn);
        // Enabled in both rounds, leaving the sign-in as the only difference between them.
        GameCore::GamePersister->CloudSaveEnabled = true;
        GameCore::PersistantState.NumStars = 5;

        core.SaveLocalAndCloud();
        // The local file and the cloud copy are looked at only after a few frames, which gives the
        // service time to complete its requests.
        h.Steps(5);

        const std::optional<PersistantState> local = ReadStateAt(h.StateFile());
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->NumStars, 5);
        EXPECT_EQ(h.Logged("Save to cloud"), signedIn);
        if (!signedIn)
            continue;
        std::vector<uint8_t> cloud;
        // The read is issued from inside the open callback because it needs the slot that callback
        // receives. The steps below let both answers arrive before the bytes are parsed.
        h.service->OpenSlot(
            "state.vsk", ConflictPolicy::LongestPlayedTime, [&](ServiceStatus status, const SavedGame& game) {
                ASSERT_EQ(status, ServiceStatus::Success);
                h.service->ReadSlot(game,
                                    [&](ServiceStatus, const std::vector<uint8_t>& bytes) { cloud = bytes; });
            });
        h.Steps(3);
        const StateReadResult read = ReadStateFile(cloud);
        ASSERT_TRUE(read.Ok()) << read.Error;
        EXPECT_EQ(read.State->NumStars, 5);
    }
}

TEST(GameCoreTest, CloudCopyThatReplacesTheRecordRepointsTheAircraftState) {
    Harness h;
    GameCore& core = h.Boot();
    h.SignIn();
    GameCore::GamePersister->CloudSaveEnabled = true;
    // The record saved to the cloud has twelve aircraft with the B52 at index 1, which is what the
    // last checks rely on.
    core.SetAircraft(AircraftType::B52);
    GameCore::PersistantState.NumStars = 9;
    core.SaveLocalAndCloud();
    h.Steps(5);
    // Saving alone must not report a load; otherwise the same check after LoadFromCloud would
    // prove nothing.
    EXPECT_FALSE(h.Logged("Save game loaded complete"));

    // Another player's record on this device, with its entries in another order.
    GameCore::PersistantState.PlayerId = "someone-else";
    GameCore::PersistantState.NumStars = 1;
    auto& aircrafts = GameCore::PersistantState.Aircrafts;
    // Erasing the first entry moves the B52 from index 1 to index 0 and leaves AircraftState
    // pointing at the wrong element, so SetAircraft has to be called again.
    aircrafts.erase(aircrafts.begin());
    core.SetAircraft(AircraftType::B52);
    ASSERT_EQ(GameCore::AircraftState, &aircrafts[0]);

    core.LoadFromCloud();
    h.Steps(5);

    EXPECT_TRUE(h.Logged("Save game loaded complete"));
    EXPECT_EQ(GameCore::PersistantState.NumStars, 9);
    ASSERT_EQ(GameCore::PersistantState.Aircrafts.size(), 12u);
    EXPECT_EQ(GameCore::AircraftState, GameCore::PersistantState.FindAircraft(AircraftType::B52));
    // The loaded record has the B52 at index 1 again. An AircraftState kept from before the load
    // would still refer to index 0 or to released storage.
    EXPECT_EQ(GameCore::AircraftState, &GameCore::PersistantState.Aircrafts[1]);
}

// The game scene's interface (its handler, layers and main menu with the old-version dialog
// among it); it records the star count of every record the screens are told about.
struct Screens {
    engine::Canvas Canvas;
    std::unique_ptr<engine::EventSystem> Events;
    UiArt Art;
    GameInterface Ui;
    // Gui and Menu are not owned and stay null until the scene callback has run inside Boot; the
    // accessors below must not be used before that.
    GuiHandler* Gui = nullptr;
    MainMenu* Menu = nullptr;
    std::vector<int> Told;

    const engine::Widget& GameLayer() const { return *Gui->GameLayer; }
    const engine::Widget& ScreenLayer() const { return *Gui->ScreenLayer; }
    const engine::Widget& OldVersionDialog() const { return *Menu->OldVersionDialog; }

    // The callback keeps references to this object and the harness, so both must be alive when
    // Boot runs it. It may use the harness's engine and service because Boot creates them before
    // it starts the game.
    std::function<void(GameCore&)> Scene(Harness& h) {
        return [this, &h](GameCore& c) {
            Events = std::make_unique<engine::EventSystem>(h.engine->GetInput());
            Ui = BuildGameInterface(
                {h.engine->GetScene(), Canvas, h.engine->GetInput(), *Events, Art, h.app, h.service.get()});
            Gui = Ui.Hud.Gui;
            Menu = Ui.Screens.MainMenu;
            // Starts on a screen other than Main, so that finding Main after Boot shows that
            // start-up switched to the menu.
            Gui->State = GuiState::Credits;
            // Hooked up before the interface is connected to the core, so the record told during
            // start-up is caught.
            Gui->OnStateChanged = [this](const PersistantState& s) { Told.push_back(s.NumStars); };
            ConnectGameInterface(Ui, c, nullptr, h.engine->GetCamera(), *Events);
        };
    }
};

TEST(GameCoreTest, StartUpShowsTheMainMenuAndTellsTheScreensTheLoadedRecord) {
    // Declared before the harness and therefore destroyed after it: the engine's scene goes while
    // the canvas, event system and art its widgets were built with still exist.
    Screens screens;
    Harness h;
    PersistantState saved = GamePersister::CreateNewGameState();
    saved.NumStars = 31;
    h.WriteState(saved);
    h.Boot(true, screens.Scene(h));
    EXPECT_EQ(screens.Gui->State, GuiState::Main);
    EXPECT_FALSE(screens.GameLayer().ActiveSelf());
    EXPECT_TRUE(screens.ScreenLayer().ActiveSelf());
    EXPECT_EQ(screens.Told, std::vector<int>{31});
    // The scene showing the menu once more changes nothing.
    screens.Gui->ShowMenu();
    // This explicit call accounts for the second 31 below. Showing the menu again adds no entry of
    // its own.
    screens.Gui->OnPersistantStateChanged(GameCore::PersistantState);
    h.Steps(3);
    EXPECT_EQ(screens.Gui->State, GuiState::Main);
    EXPECT_FALSE(screens.GameLayer().ActiveSelf());
    EXPECT_EQ(screens.Told, (std::vector<int>{31, 31}));
}

TEST(GameCoreTest, ACloudLoadTellsTheScreensAndANewerCloudCopyShowsTheOldVersionDialog) {
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer cloud copy" : "cloud copy of this version");
        Screens screens;
        Harness h;
        GameCore& core = h.Boot(true, screens.Scene(h));
        h.SignIn();
        PersistantState cloud = GameCore::PersistantState;
        cloud.NumStars = 12;
        std::vector<uint8_t> bytes = WriteStateFile(cloud);
        // Only the first byte is changed. That is enough for the reader to take the copy as one
        // from a newer version, while the rest stays a regular record.
        if (newer)
            bytes[0] = 34;
        h.service->OpenSlot("state.vsk", ConflictPolicy::LongestPlayedTime,
                            [&](ServiceStatus status, const SavedGame& game) {
                                ASSERT_EQ(status, ServiceStatus::Success);
                                h.service->CommitSlot(game, bytes, "test", PlayedTime{1}, nullptr);
                            });
        h.Steps(3);
        // Start-up has already told the screens one record; clearing the list leaves only what the
        // load reports.
        screens.Told.clear();

        core.LoadFromCloud();
        h.Steps(5);

        ASSERT_TRUE(h.Logged("Save game loaded complete"));
        // A copy from a newer version turns cloud saving off; one of this version leaves it on.
        EXPECT_EQ(GameCore::GamePersister->CloudSaveEnabled, !newer);
        // The screens are told exactly once in either round. The expected count is read from the
        // record in memory, so the check holds whether or not the cloud copy was taken over.
        EXPECT_EQ(screens.Told, std::vector<int>{GameCore::PersistantState.NumStars});
        EXPECT_EQ(screens.OldVersionDialog().ActiveSelf(), newer);
        EXPECT_EQ(screens.Gui->State, newer ? GuiState::OldVersion : GuiState::Main);
    }
}

TEST(GameCoreTest, SetAircraftOfAnUnknownTypeKeepsTheSelectionAndFindsNoEntry) {
    Harness h;
    GameCore& core = h.Boot();
    core.SetAircraft(AircraftType::F16);
    // The record stores the unknown value as given, the core keeps F16 as its last valid
    // selection, and the lookup finds no entry. AircraftState is null after such a call, so code
    // that follows it has to check.
    core.SetAircraft(static_cast<AircraftType>(42));
    EXPECT_EQ(core.SelectedAircraftType(), AircraftType::F16);
    EXPECT_EQ(GameCore::PersistantState.SelectedAircraft, static_cast<AircraftType>(42));
    EXPECT_EQ(GameCore::AircraftState, nullptr);
}

TEST(GameCoreTest, ResetRestoresTheProgramStartState) {
    {
        // Every value set in this block differs from its start value, for example DesertStrike
        // against Easy, so a static that the reset forgot would show below. The harness ends with
        // the block, and the checks run with no game alive.
        Harness h;
        GameCore& core = h.Boot();
        core.StartGame(3, GameMode::Endless);
        GameCore::State = GameState::Playing;
        GameCore::GamePaused = true;
        GameCore::HasGamePad = true;
        GameCore::Campaign = Campaign::DesertStrike;
        GameCore::_screenShakerContoller.Active = true;
        GameCore::_level.Length = 9;
        GameCore::PersistantState.NumStars = 50;
        GameCore::ResetProcessState();
    }
    // StartGame lowered the speed to 1.5, so 1.6 can only come from the reset.
    EXPECT_EQ(GameCore::GlobalSpeed, 1.6f);
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    EXPECT_EQ(GameCore::GameMode, GameMode::Levels);
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_FALSE(GameCore::HasGamePad);
    EXPECT_EQ(GameCore::Campaign, Campaign::Easy);
    EXPECT_FALSE(GameCore::_screenShakerContoller.Active);
    // The width comes from the level, whose length was set to 9 above; zero shows that the level
    // was reset too.
    EXPECT_EQ(GameCore::BackgroundWidth(), 0);
    EXPECT_EQ(GameCore::PersistantState, PersistantState());
    EXPECT_EQ(GameCore::GamePersister, nullptr);
    EXPECT_EQ(GameCore::AircraftState, nullptr);
    EXPECT_EQ(GameCore::ChosenGamePadController, nullptr);
    EXPECT_FALSE(GameCore::Log.Enabled());
}

TEST(GameCoreTest, DestroyingTheCoreReleasesItsPersister) {
    Harness h;
    h.Boot();
    ASSERT_NE(GameCore::GamePersister, nullptr);
    // The engine owns the core, so this destroys it and h.core must not be used afterwards. The
    // static persister pointer has to be cleared along with it, before any ResetProcessState call
    // could do so.
    h.engine.reset();
    EXPECT_EQ(GameCore::GamePersister, nullptr);
}

// A pause needs a pad that was there before and is gone now, in a game that is being played and is
// not paused yet. The first case meets all of this, and each of the others breaks one condition.
TEST(GameCoreTest, PadLossPausesOnlyWhilePlaying) {
    struct Case {
        bool HadPad, HasPad, Paused;
        GameState State;
        bool Expect;
    };
    const Case cases[] = {
        {true, false, false, GameState::Playing, true},
        {true, true, false, GameState::Playing, false},
        {false, false, false, GameState::Playing, false},
        {true, false, true, GameState::Playing, false},
        {true, false, false, GameState::Restart, false},
        {true, false, false, GameState::LevelComplete, false},
        {true, false, false, GameState::NotStarted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.HadPad << c.HasPad << c.Paused << " " << ToString(c.State));
        EXPECT_EQ(GameCore::PadLossPauses(c.HadPad, c.HasPad, c.Paused, c.State), c.Expect);
    }
}

// The flags are tested in the order replay, play, go back, so all three set together mean Replay.
// Play with an index of 0 has no next level to offer and leads to the menu instead.
TEST(GameCoreTest, RestartChoiceFromTheEndScreenFlags) {
    struct Case {
        bool Replay, Play, GoBack;
        int Index;
        RestartChoice Expect;
    };
    const Case cases[] = {
        {false, false, false, 3, RestartChoice::None},
        {true, true, true, 3, RestartChoice::Replay},
        {false, true, true, 3, RestartChoice::PlayNextLevel},
        {false, true, false, 0, RestartChoice::EnterMenu},
        {false, false, true, 3, RestartChoice::EnterMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Replay << c.Play << c.GoBack << " index " << c.Index);
        EXPECT_EQ(GameCore::ChooseRestart(c.Replay, c.Play, c.GoBack, c.Index), c.Expect);
    }
}

}  // namespace
}  // namespace sortie
