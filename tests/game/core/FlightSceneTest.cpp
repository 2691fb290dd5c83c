/*
 * Flies whole runs through FlightScene on a stepped clock and checks the command line flags that
 * describe such a run. Flight sets up a temporary folder, a clock, null app services and an
 * engine, then builds the scene on top of them. A test presses keys through the engine's input,
 * runs steps and reads the outcome from the scene's core and from GameCore's statics. Those
 * statics outlive a scene, so the fixture resets them before and after a run. The flag test needs
 * no scene: it sends argument lists through ParseCommandLine and then FlightFromOptions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/aircraft/FlightScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/effects/ExplosionController.h"
#include "game/input/Joystick.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

constexpr int kStepsPerSecond = engine::FrameClock::kStepsPerSecond;

// The process id keeps test processes running side by side apart, and the counter separates the
// fixtures within one process. A folder left over under the same name is emptied first, since
// process ids get reused.
fs::path FreshFolder() {
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() /
                            ("sortie-flight-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The whole game without a window: a stepped clock, null app services, no mixer, no images.
class Flight {
public:
    // Members are initialised in the order of their declaration: folder must come before app, and
    // clock before eng, because each is passed on to the other.
    explicit Flight(FlightOptions options)
        : folder(FreshFolder()),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30))),
          app(folder),
          eng(clock) {
        // Has to run before the scene is built, or the new run would start on the state an earlier
        // test left in the statics.
        GameCore::ResetProcessState();
        scene = std::make_unique<FlightScene>(FlightScene::Services{eng, app, nullptr, nullptr, {}, false},
                                              options);
    }
    // The scene goes first, while the engine and app services it was given are still alive; the
    // folder goes once the run is over.
    ~Flight() {
        scene.reset();
        GameCore::ResetProcessState();
        fs::remove_all(folder);
    }
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    // Looked up on every call, because a restart brings a new aircraft and a reference kept from
    // before it would be stale.
    Player& Aircraft() const { return *scene->Core().GetPlayer(); }
    void Steps(int n) { eng.RunSteps(n); }
    // Steps until the run ends or the time is up; the steps run.
    int StepsUntilRestart(int maxSteps) {
        // The state is checked before a step, so a run that is already over returns 0. A result of
        // maxSteps means that the end was not seen in time, which is why the caller asserts
        // strictly less.
        for (int i = 0; i < maxSteps; ++i) {
            if (GameCore::State == GameState::Restart)
                return i;
            eng.RunSteps(1);
        }
        return maxSteps;
    }

    fs::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<FlightScene> scene;
};

TEST(FlightSceneTest, LevelFlightThenADiveEndsTheRunInTheGameCore) {
    Flight f({1, Campaign::Normal, AircraftType::F35, ControlMethod::Keyboard});
    GameCore& core = f.scene->Core();
    Player& player = f.Aircraft();
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(GameCore::_level.Index, 1);
    EXPECT_EQ(player.PlayerState, PlayerState::Moving);
    EXPECT_EQ(player.Position(), engine::Vec3(800.0f, 400.0f, 0.0f));
    ASSERT_NE(core.GetCollisionChecker(), nullptr);
    EXPECT_EQ(core.GetCollisionChecker()->LevelWidth(), GameCore::BackgroundWidth());

    // Down is held from the start, but input is read only once more than 200 ms of stepped time
    // have passed: the step at exactly 200 ms still reads nothing.
    engine::Input& input = f.eng.GetInput();
    input.OnKeyDown(engine::Key::Down);
    // At 300 steps a second this is 61 steps. The first runs at time zero, so the 61st is the one
    // at exactly 200 ms.
    f.Steps(kStepsPerSecond / 5 + 1);
    EXPECT_EQ(player._desiredDirection, 0.0f);
    f.Steps(1);
    EXPECT_LT(player._desiredDirection, 0.0f);
    input.OnKeyUp(engine::Key::Down);

    // Level flight for five seconds with the right arrow.
    input.OnKeyDown(engine::Key::Right);
    // The short press of Down left a slightly lowered heading; half a second of Right brings the
    // aircraft level before the measurement starts.
    f.Steps(kStepsPerSecond / 2);
    const engine::Vec3 before = player.Position();
    f.Steps(5 * kStepsPerSecond);
    const engine::Vec3 after = player.Position();
    EXPECT_EQ(player.PlayerState, PlayerState::Moving);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_NEAR(player.zRot, 0.0f, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1.0f);
    // Air speed 70, the F35's 1.5 and the run's global speed 1.5.
    EXPECT_NEAR(after.x - before.x, 5.0f * 70.0f * 1.5f * 1.5f, 2.0f);
    // The camera follows.
    EXPECT_EQ(f.eng.GetCamera().Position.x, after.x);
    input.OnKeyUp(engine::Key::Right);

    // Then straight down into the ground.
    input.OnKeyDown(engine::Key::Down);
    const int steps = f.StepsUntilRestart(10 * kStepsPerSecond);
    ASSERT_LT(steps, 10 * kStepsPerSecond);
    EXPECT_EQ(GameCore::State, GameState::Restart);
    EXPECT_EQ(player.PlayerState, PlayerState::Dead);
    EXPECT_FALSE(player.Object().ActiveSelf());
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 1);
    // The crater of the crash lowered the ground under the wreck.
    const int x = static_cast<int>(player.Position().x);
    // Both sides are cut to whole units, as the ground height is looked up by whole column.
    EXPECT_LE(core.GetCollisionChecker()->GetHeight(x), static_cast<int>(player.Position().y));
    bool exploding = false;
    // Explosions are pooled copies, and one in progress is an active copy. Which copy was taken
    // does not matter, so the whole pool is searched.
    for (engine::SceneObject* copy : core.ExplosionController->Pool[ExplosionType::Big]) {
        exploding = exploding || copy->ActiveSelf();
    }
    EXPECT_TRUE(exploding);

    // After a moment the flight starts again with a fresh aircraft.
    f.Steps(static_cast<int>(FlightScene::kRestartSeconds * kStepsPerSecond) + 1);
    EXPECT_EQ(f.scene->Flights(), 2);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    // The aircraft is fetched through the fixture again; the reference named player belongs to the
    // flight that ended.
    EXPECT_EQ(f.Aircraft().PlayerState, PlayerState::Moving);
    EXPECT_EQ(f.Aircraft().Position(), engine::Vec3(800.0f, 400.0f, 0.0f));
}

TEST(FlightSceneTest, EveryControlMethodFliesWithItsOwnStick) {
    struct Case {
        ControlMethod Control;
        AircraftType Aircraft;
        const char* Stick;  // the stick shown, or none
        // The method in force once input has been read; it differs from Control only where the
        // fallback applies.
        ControlMethod After;
    };
    const Case cases[] = {
        {ControlMethod::Keyboard, AircraftType::B2, nullptr, ControlMethod::Keyboard},
        {ControlMethod::Joystick, AircraftType::F4, "Joystick", ControlMethod::Joystick},
        {ControlMethod::MovingJoystick, AircraftType::Harrier, "MovingJoystick",
         ControlMethod::MovingJoystick},
        // Without a pad the pad method gives way to the keyboard of the desktop.
        {ControlMethod::GamePad, AircraftType::SU35, nullptr, ControlMethod::Keyboard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Control));
        // The method is kept in static state, so a new fixture per case keeps one case's fallback
        // from reaching the next.
        Flight f({2, Campaign::Easy, c.Aircraft, c.Control});
        // Past the input gate, so the handler of the method has run.
        f.Steps(kStepsPerSecond / 4);
        EXPECT_EQ(GameCore::State, GameState::Playing);
        EXPECT_EQ(f.Aircraft().PlayerState, PlayerState::Moving);
        EXPECT_EQ(f.Aircraft().AirCraft.Type, c.Aircraft);
        EXPECT_EQ(GameCore::PersistantState.ControlMethod, c.After);
        // The three sticks exist in each of these flights; the method decides which of them is
        // active.
        for (const char* name : {"Joystick", "LeftJoystick", "MovingJoystick"}) {
            const engine::SceneObject* holder = f.eng.GetScene().FindObject(name);
            ASSERT_NE(holder, nullptr);
            const Joystick* stick = holder->GetComponent<Joystick>();
            ASSERT_NE(stick, nullptr);
            // The null test must stay in front, because comparing a std::string with a null
            // pointer is undefined. With no stick expected, all three have to be inactive.
            EXPECT_EQ(stick->Stick().ActiveSelf(), c.Stick != nullptr && std::string(name) == c.Stick)
                << name;
        }
    }
}

TEST(FlightSceneTest, FlightFlagsAreCheckedWithTheValidNames) {
    struct Case {
        std::vector<const char*> Args;
        std::optional<FlightOptions> Options;
        std::string ErrorPart;  // empty when the flags are fine
    };
    // The second case pins the defaults that --fly alone gives. The third mixes in --log and
    // --frames, which must not disturb the flight's own flags.
    const Case cases[] = {
        {{"sortie", "--headless"}, std::nullopt, ""},
        {{"sortie", "--fly", "3"},
         FlightOptions{3, Campaign::Normal, AircraftType::F35, ControlMethod::Keyboard},
         ""},
        {{"sortie", "--log", "--fly", "12", "--campaign", "DesertStrike", "--aircraft", "B52", "--control",
          "GamePad", "--frames", "9"},
         FlightOptions{12, Campaign::DesertStrike, AircraftType::B52, ControlMethod::GamePad},
         ""},
        {{"sortie", "--fly", "2", "--aircraft", "Spitfire"},
         std::nullopt,
         "valid aircraft: F35, F16, B52, T50, A10, F22, B2, Harrier, F18, F4, SU35, EURO"},
        {{"sortie", "--fly", "2", "--control", "Mouse"},
         std::nullopt,
         "valid control methods: Keyboard, TapToFly, Joystick, LeftJoystick, MovingJoystick, GamePad"},
        {{"sortie", "--fly", "2", "--campaign", "Hard"},
         std::nullopt,
         "valid campaigns: Easy, Normal, DesertStrike, DailyMission"},
        {{"sortie", "--fly", "10000"}, std::nullopt, "level number from 1"},
        {{"sortie", "--fly", "2", "--mode", "Endless"}, std::nullopt, "--mode does not apply"},
        {{"sortie", "--aircraft", "F16"}, std::nullopt, "--aircraft needs --fly N"},
        {{"sortie", "--control", "Keyboard"}, std::nullopt, "--control needs --fly N or --play N"},
        // --play takes --control for its run; the flight is not asked for.
        {{"sortie", "--play", "3", "--control", "Keyboard"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Args.size() << " args, last " << c.Args.back());
        const engine::ParseResult parsed = engine::ParseCommandLine(static_cast<int>(c.Args.size()), c.Args.data());
        // The parser accepts even the unknown Spitfire; names and level numbers are judged in the
        // second stage, by FlightFromOptions.
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        std::string error;
        const std::optional<FlightOptions> options = FlightFromOptions(parsed.Opts, error);
        // An empty result can mean either no flight asked for or bad flags, so the error text
        // below has to tell the two apart.
        EXPECT_EQ(options, c.Options);
        // An empty part needs its own branch: find would match it in any text and so hide an
        // unexpected error.
        if (c.ErrorPart.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace sortie
