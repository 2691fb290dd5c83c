// The game as the program assembles it: what its parts do once linked in the real scene, with
// nothing wired by the test. Enemy fire, the hit log, saving to the cloud slot after sign-in, the
// level-complete sequence's video offer, jingles and pad, the sticks, the pause button, the
// rating prompt and the level-up burst.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SceneRig.h"
#include "content/run/GameScreens.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/UiBurst.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/RatingPopup.h"
#include "game/gui/SignInMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/LevelCompleteController.h"
#include "game/input/Joystick.h"
#include "game/objects/ObjectManager.h"
#include "game/progression/PlayerLevel.h"
#include "game/terrain/CollisionChecker.h"
#include "services/LocalGameService.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

using scene_test::SceneRig;
constexpr int kSecond = SceneRig::kStepsPerSecond;

// The first enemy projectile of `kind` in flight.
const AceObject* InFlight(const ObjectManager& objects, ObjectKind kind) {
    for (const std::vector<AceObject*>* list : {&objects.CollisionObjects(), &objects.OtherObjects()}) {
        for (const AceObject* o : *list) {
            if (o->Kind() == kind && o->Object().ActiveInHierarchy())
                return o;
        }
    }
    return nullptr;
}

// Every kind of enemy fire hurts the aircraft: a unit of each kind is placed ahead of it on a
// quiet stretch of its level, the aircraft passes over a ground unit again and again (the
// aircraft of the enemy come after it), and once the unit has fired the aircraft is put in the
// projectile's way (aim is the unit's business; this is about the hit). Each loss of hit points is one line
// of the log naming the projectile and the hit points left.
TEST(AssembledGameTest, EveryKindOfEnemyFireCostsHitPointsAndIsLogged) {
    struct Case {
        const char* Name;
        sortie::Campaign Campaign;
        int Level;
        ObjectType Unit;
        ObjectKind Projectile;
    };
    const Case cases[] = {
        {"tank shell", Campaign::Normal, 8, ObjectType::Tank, ObjectKind::Shot},
        {"ship shell", Campaign::Normal, 8, ObjectType::Ship, ObjectKind::Shot},
        {"bazooka rocket", Campaign::DesertStrike, 4, ObjectType::BazookaRebel, ObjectKind::BazookaRocket},
        {"truck missile", Campaign::Normal, 8, ObjectType::Truck, ObjectKind::Missile},
        {"helicopter burst", Campaign::Normal, 8, ObjectType::Helicopter, ObjectKind::AircraftBullet},
        {"enemy fighter's bullet", Campaign::Normal, 8, ObjectType::EnemyFighter, ObjectKind::AircraftBullet},
    };
    const std::regex line("Player hit by ([A-Za-z]+) \\(([0-9]+) hit points left\\)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneRig rig(std::string("fire-") + ToString(c.Unit));
        PersistantState state = GamePersister::CreateNewGameState();
        state.ControlMethod = ControlMethod::Keyboard;
        rig.WriteState(state, true);
        rig.Start(RunOptions{c.Level, c.Campaign, GameMode::Levels});
        rig.Steps(5);
        Player& player = *rig.Core().GetPlayer();
        const ObjectManager& objects = *rig.Core().ObjectManager;
        // The first column far enough ahead that is land, or water for a ship.
        const CollisionChecker& ground = *rig.Core().GetCollisionChecker();
        const bool ship = c.Unit == ObjectType::Ship;
        // Aircraft come after the player by themselves.
        const bool flies = c.Unit == ObjectType::Helicopter || c.Unit == ObjectType::EnemyFighter;
        int x = static_cast<int>(player.Position().x) + 700;
        while (ground.AboveWater(x) == ship || ground.AboveWater(x + 60) == ship) x += 20;
        const AceObject* unit = rig.Core().ObjectManager->CreateAceObject(x, c.Unit, c.Level);
        ASSERT_NE(unit, nullptr);
        const size_t before = rig.LinesStartingWith("Player hit by ").size();
        const float start = player.hp;
        const std::string taken = std::string("Player hit by ") + ToString(c.Projectile) + " (";
        bool fired = false;
        for (int i = 0; i < 60 * kSecond && rig.LinesStartingWith(taken).empty(); ++i) {
            const engine::Vec3 p = player.Position();
            const AceObject* shot = InFlight(objects, c.Projectile);
            // Met clear of the ground and the water, where the aircraft would not crash.
            const auto clear = [&ground](const AceObject* o) {
                const engine::Vec3 at = o->Position();
                const int column = static_cast<int>(at.x);
                return at.y >
                       static_cast<float>(std::max(ground.GetHeight(column), ground.WaterLevel()) + 60);
            };
            if (shot != nullptr && clear(shot)) {
                fired = true;
                // The aircraft's first collision point where the projectile is.
                const engine::Vec3 offset = player.CollisionPoints.front()->WorldPosition() - p;
                player.SetPosition(shot->Position() - offset);
            } else if (!flies && p.x > unit->Position().x + 300.0f) {
                // Not into the wall at the level's start.
                player.SetPosition(engine::Vec3(std::max(unit->Position().x - 600.0f, 1000.0f), p.y, p.z));
            }
            rig.Steps(1);
        }
        EXPECT_TRUE(fired);
        EXPECT_FALSE(rig.LinesStartingWith(taken).empty());
        EXPECT_LT(player.hp, start);
        // One line per loss: what took it and the hit points left, rounded.
        const std::vector<std::string> hits = rig.LinesStartingWith("Player hit by ");
        ASSERT_GT(hits.size(), before);
        for (const std::string& hit : hits) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(hit, m, line)) << hit;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(hits.back(), m, line));
        EXPECT_EQ(m[1].str(), ToString(c.Projectile));
        EXPECT_EQ(std::stoi(m[2].str()), static_cast<int>(std::lround(std::max(player.hp, 0.0f))));
    }
}

// Puts the aircraft past the end of a hit-and-run level: the goal is met at the next step.
void FlyToTheEnd(SceneRig& rig) {
    Player& player = *rig.Core().GetPlayer();
    player.SetPosition(engine::Vec3(static_cast<float>(GameCore::BackgroundWidth() - 800), 400.0f, 0.0f));
    rig.Steps(1);
}

// From the menus to the Normal campaign's level selector (its sponsor break asked for) and on
// into `level`, as the campaign and level buttons lead; past the level start's pause.
GuiHandler& PlayFromTheLevelSelector(SceneRig& rig, int level) {
    GuiHandler& gui = *rig.scene->Interface().Gui;
    GameCore::Campaign = Campaign::Normal;
    gui.EnterLevelSelect();
    rig.Steps(5);
    gui.StartGame(level, GameMode::Levels);
    rig.Steps(5);
    return gui;
}

// Ramming a unit costs hit points too: the log names the unit.
TEST(AssembledGameTest, RammingAUnitIsLoggedWithItsClass) {
    SceneRig rig("ram");
    PersistantState state = GamePersister::CreateNewGameState();
    state.ControlMethod = ControlMethod::Keyboard;
    rig.WriteState(state, true);
    rig.Start(RunOptions{8, Campaign::Normal, GameMode::Levels});
    rig.Steps(5);
    Player& player = *rig.Core().GetPlayer();
    player.XHp();
    const CollisionChecker& ground = *rig.Core().GetCollisionChecker();
    int x = static_cast<int>(player.Position().x) + 400;
    while (!ground.AboveWater(x) || !ground.AboveWater(x + 60)) x += 20;
    const AceObject* truck = rig.Core().ObjectManager->CreateAceObject(x, ObjectType::Truck, 8);
    ASSERT_NE(truck, nullptr);
    const engine::Vec3 offset = player.CollisionPoints.front()->WorldPosition() - player.Position();
    player.SetPosition(truck->Position() - offset);
    rig.Steps(2);
    EXPECT_EQ(rig.LinesStartingWith("Player hit by "),
              std::vector<std::string>{"Player hit by Truck (900 hit points left)"});
}

// The copy of the progress the local game service keeps in its cloud slot, read as a later
// start would; none when there is none.
std::optional<PersistantState> CloudCopy(const std::filesystem::path& folder,
                                         const engine::ClockService& clock) {
    LocalGameService service(folder, clock);
    std::optional<PersistantState> copy;
    service.SignIn([&](ServiceStatus) {
        service.OpenSlot(GamePersister::kCloudSlotName, ConflictPolicy::LongestPlayedTime,
                         [&](ServiceStatus opened, const SavedGame& game) {
                             if (opened != ServiceStatus::Success)
                                 return;
                             service.ReadSlot(game,
                                              [&](ServiceStatus read, const std::vector<uint8_t>& bytes) {
                                                  if (read == ServiceStatus::Success && !bytes.empty())
                                                      copy = ReadStateFile(bytes).State;
                                              });
                         });
    });
    for (int i = 0; i < 5; ++i) service.Pump();
    return copy;
}

// Signing in from the main menu's sign-in dialog and winning level 1 writes the cloud slot, and
// the slot folder when the profile names one.
TEST(AssembledGameTest, SigningInAndWinningALevelWritesTheCloudSlot) {
    for (const bool folderSet : {false, true}) {
        SCOPED_TRACE(folderSet ? "with a slot folder" : "without a slot folder");
        SceneRig rig(folderSet ? "cloud-folder" : "cloud");
        const std::filesystem::path sync =
            rig.folder.parent_path() / (rig.folder.filename().string() + "-sync");
        std::filesystem::remove_all(sync);
        if (folderSet) {
            std::filesystem::create_directories(sync);
            LocalGameService profile(rig.folder, rig.clock);
            ASSERT_EQ(profile.SetSlotFolder(sync), ServiceStatus::Success);
        }
        // Asked before and said no: the game starts signed out.
        PersistantState state = GamePersister::CreateNewGameState();
        state.ShownSigninPopup = true;
        state.SignedIn = false;
        rig.WriteState(state, false);
        rig.Start();
        rig.Steps(10);
        ASSERT_FALSE(rig.Logged("Signing in to the game service"));
        const GameScreens& screens = rig.scene->Screens();
        screens.MainMenu->GameServiceButton->Click();
        SignInMenu& dialog = *screens.MainMenu->SignInMenuGameService;
        ASSERT_TRUE(dialog.Shown());
        static_cast<engine::Button*>(dialog.SignInButton)->Click();
        rig.Steps(10);
        EXPECT_TRUE(GameCore::PersistantState.SignedIn);
        ASSERT_TRUE(GameCore::GamePersister->CloudSaveEnabled);

        PlayFromTheLevelSelector(rig, 1);
        FlyToTheEnd(rig);
        rig.Steps(7 * kSecond);
        ASSERT_EQ(GameCore::State, GameState::Restart);
        rig.scene.reset();

        const std::optional<PersistantState> cloud = CloudCopy(rig.folder, rig.clock);
        ASSERT_TRUE(cloud.has_value());
        ASSERT_NE(cloud->GetLevel(1, Campaign::Normal), nullptr);
        EXPECT_EQ(cloud->GetLevel(1, Campaign::Normal)->Stars, 1);
        EXPECT_EQ(std::filesystem::exists(sync / GamePersister::kCloudSlotName), folderSet);
        std::filesystem::remove_all(sync);
    }
}

// With a sponsor break ready the level-complete sequence offers it: watching it triples the
// level's stars (and holds the sequence while it runs); a break that cannot be shown when asked
// for shows the failure dialog.
TEST(AssembledGameTest, TheLevelsEndOffersASponsorBreakThatTriplesTheStars) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the break cannot be shown" : "the break is watched");
        SceneRig rig(fails ? "offer-fails" : "offer");
        PreferencesStore& prefs = rig.KeepPreferences();
        rig.Start();
        rig.Steps(10);
        PlayFromTheLevelSelector(rig, 1);
        ASSERT_TRUE(rig.Core().RewardedAdReady());
        const int before = GameCore::PersistantState.NumStars;
        FlyToTheEnd(rig);
        const LevelCompleteController& sequence = *rig.scene->Interface().Sequence;
        ASSERT_TRUE(sequence.RewardedVideo->ActiveInHierarchy());
        EXPECT_TRUE(sequence.BonusStars->ActiveInHierarchy());
        EXPECT_EQ(sequence.LevelStarsAdSucceeded_3x->StarText.Text, "2");
        if (fails) {
            // The player turns sponsor breaks off before pressing for one.
            ASSERT_TRUE(prefs.Change([](Preferences& p) { p.AdvertsEnabled = false; }));
        }
        static_cast<engine::Button*>(sequence.RewardedVideo)->Click();
        rig.Steps(2 * kSecond);
        if (fails) {
            EXPECT_TRUE(sequence.AdFailedDialog->ActiveInHierarchy());
            EXPECT_FALSE(sequence.AdSucceededDialog->ActiveInHierarchy());
            rig.Steps(5 * kSecond);
            EXPECT_EQ(GameCore::PersistantState.NumStars, before + 1);
            continue;
        }
        // The break is on: the sequence waits for it.
        const float held = sequence.timePassed;
        rig.Steps(kSecond);
        EXPECT_EQ(sequence.timePassed, held);
        rig.Steps(5 * kSecond);
        EXPECT_TRUE(sequence.AdSucceededDialog->ActiveInHierarchy());
        EXPECT_FALSE(sequence.RewardedVideo->ActiveInHierarchy());
        EXPECT_EQ(GameCore::PersistantState.PlayerStats.AdsWatched, 1);
        rig.Steps(7 * kSecond);
        // One star for the rating, two more for the break: three times the level's stars.
        EXPECT_EQ(GameCore::PersistantState.NumStars, before + 3);
        EXPECT_EQ(GameCore::State, GameState::Restart);
    }
}

// Each rating of the sequence plays its jingle (sound effects are on for a new player).
TEST(AssembledGameTest, TheStarJinglesPlay) {
    SceneRig rig("jingles");
    rig.Start(RunOptions{1, Campaign::Normal, GameMode::Levels}, true);
    rig.Steps(5);
    // The level's own end, rated one star.
    FlyToTheEnd(rig);
    LevelCompleteController& sequence = *rig.scene->Interface().Sequence;
    EXPECT_TRUE(sequence.Stars1->IsPlaying());
    EXPECT_FALSE(sequence.Stars2->IsPlaying());
    EXPECT_FALSE(sequence.Stars3->IsPlaying());
    engine::SoundEmitter* jingles[] = {sequence.Stars1, sequence.Stars2, sequence.Stars3};
    for (int stars = 1; stars <= 3; ++stars) {
        for (engine::SoundEmitter* jingle : jingles) jingle->Stop();
        sequence.TriggerStarFall(stars, false, 0);
        for (int j = 0; j < 3; ++j) {
            ASSERT_NE(jingles[j]->Clip, nullptr);
            EXPECT_EQ(jingles[j]->IsPlaying(), j == stars - 1) << stars << " stars, jingle " << j + 1;
        }
    }
}

// A pad's A dismisses the Endless banner and the run goes on to the next level.
TEST(AssembledGameTest, APadsADismissesTheEndlessBanner) {
    SceneRig rig("pad-banner");
    PersistantState state = GamePersister::CreateNewGameState();
    state.ControlMethod = ControlMethod::GamePad;
    rig.WriteState(state, true);
    engine::Input& input = rig.eng.GetInput();
    input.OnPadAdded(3, "Test Pad");
    rig.Start(RunOptions{1, Campaign::Normal, GameMode::Endless});
    rig.Steps(30);
    FlyToTheEnd(rig);
    rig.Steps(6 * kSecond + 30);
    const LevelCompleteController& sequence = *rig.scene->Interface().Sequence;
    ASSERT_TRUE(sequence.EndlessLevelEnd->ActiveInHierarchy());
    rig.Steps(kSecond);
    ASSERT_EQ(GameCore::State, GameState::LevelComplete);
    input.OnPadButton(3, engine::PadButton::A, true);
    rig.Steps(3);
    input.OnPadButton(3, engine::PadButton::A, false);
    rig.Steps(3);
    EXPECT_FALSE(sequence.EndlessLevelEnd->ActiveInHierarchy());
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(rig.Core().LevelCounter(), 2);
}

// A new run starts with the input axes at rest, whatever was held on the menus.
TEST(AssembledGameTest, ANewRunStartsWithTheAxesAtRest) {
    SceneRig rig("axes");
    rig.Start();
    engine::Input& input = rig.eng.GetInput();
    input.OnKeyDown(engine::Key::Right);
    rig.Steps(kSecond);
    ASSERT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    GameCore::Campaign = Campaign::Normal;
    rig.scene->Interface().Gui->StartGame(1, GameMode::Levels);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    input.OnKeyUp(engine::Key::Right);
}

// Where a stick's centre is on the screen (window pixels, y down).
engine::Vec2 StickCentre(const Joystick& stick) {
    const engine::RectF r = stick.Stick().ScreenRect();
    return engine::Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

// The left and the moving stick steer toward all eight directions: no control of a hidden
// layout covers them.
TEST(AssembledGameTest, TheLeftAndMovingSticksSteerAllEightWays) {
    for (const ControlMethod method : {ControlMethod::LeftJoystick, ControlMethod::MovingJoystick}) {
        SCOPED_TRACE(ToString(method));
        SceneRig rig(std::string("sticks-") + ToString(method));
        PersistantState state = GamePersister::CreateNewGameState();
        state.ControlMethod = method;
        rig.WriteState(state, true);
        engine::Input& input = rig.eng.GetInput();
        input.SetTouchSupported(true);
        rig.Start(RunOptions{1, Campaign::Normal, GameMode::Levels});
        // Past the input gate and the stick's deaf moment.
        rig.Steps(kSecond / 2);
        const Joystick& stick =
            method == ControlMethod::LeftJoystick ? *rig.Core().LeftJoystick : *rig.Core().MovingJoystick;
        ASSERT_TRUE(stick.Stick().ActiveInHierarchy());
        Player& player = *rig.Core().GetPlayer();
        player.XHp();
        int finger = 1;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
            SCOPED_TRACE(k * 45);
            // High over the ground for every push.
            player.SetPosition(engine::Vec3(player.Position().x, 420.0f, 0.0f));
            const engine::Vec2 centre = StickCentre(stick);
            const engine::Vec2 push(centre.x + 45.0f * std::cos(a), centre.y - 45.0f * std::sin(a));
            if (method == ControlMethod::MovingJoystick) {
                // The stick comes to the finger, then the finger pushes it.
                input.OnTouch(finger, static_cast<int>(engine::TouchPhase::Began), centre);
                rig.Steps(2);
                input.OnTouch(finger, static_cast<int>(engine::TouchPhase::Moved), push);
            } else {
                input.OnTouch(finger, static_cast<int>(engine::TouchPhase::Began), push);
            }
            // Held a while: a wide turn goes through the stick's way points, then the aircraft is
            // asked for the pushed direction itself.
            rig.Steps(kSecond);
            EXPECT_TRUE(stick.IsPressed());
            EXPECT_NEAR(std::remainder(player._desiredDirection - a, 2.0f * std::numbers::pi_v<float>), 0.0f,
                        0.02f);
            input.OnTouch(finger, static_cast<int>(engine::TouchPhase::Ended), push);
            rig.Steps(2);
            ++finger;
        }
    }
}

// A tap on the pause button pauses the game and leaves the stick where it was: resumed, the
// aircraft flies on as before.
TEST(AssembledGameTest, ClickingPauseDoesNotMoveTheStick) {
    for (const ControlMethod method :
         {ControlMethod::Joystick, ControlMethod::LeftJoystick, ControlMethod::MovingJoystick}) {
        SCOPED_TRACE(ToString(method));
        SceneRig rig(std::string("pause-") + ToString(method));
        PersistantState state = GamePersister::CreateNewGameState();
        state.ControlMethod = method;
        rig.WriteState(state, true);
        engine::Input& input = rig.eng.GetInput();
        input.SetTouchSupported(true);
        rig.Start(RunOptions{1, Campaign::Normal, GameMode::Levels});
        rig.Steps(kSecond);
        const Player& player = *rig.Core().GetPlayer();
        const float heading = player._desiredDirection;
        const engine::RectF pause = rig.scene->Screens().Game.PauseButton->ScreenRect();
        const engine::Vec2 at(pause.x + pause.w * 0.5f, pause.y + pause.h * 0.5f);
        input.OnTouch(1, static_cast<int>(engine::TouchPhase::Began), at);
        rig.Steps(2);
        input.OnTouch(1, static_cast<int>(engine::TouchPhase::Ended), at);
        rig.Steps(2);
        EXPECT_TRUE(GameCore::GamePaused);
        EXPECT_EQ(player._desiredDirection, heading);
        const Joystick* sticks[] = {rig.Core().Joystick, rig.Core().LeftJoystick, rig.Core().MovingJoystick};
        for (const Joystick* stick : sticks) EXPECT_FALSE(stick->IsPressed());
        // Resumed a moment later (the button takes no second press within half a second).
        rig.Steps(kSecond);
        rig.scene->Interface().Gui->OnPauseClicked();
        rig.Steps(kSecond);
        EXPECT_FALSE(GameCore::GamePaused);
        EXPECT_EQ(player._desiredDirection, heading);
    }
}

// The rating prompt is a modal dialog over its end screen: Escape answers it first, and leaving
// the end screen afterwards leaves no prompt over the level selector.
TEST(AssembledGameTest, EscapeAnswersTheRatingPromptThenLeavesItsEndScreen) {
    SceneRig rig("rating");
    PersistantState state = GamePersister::CreateNewGameState();
    state.UnlockLevel(10, Campaign::Normal);
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
    // Level 10 won: the game asks to be rated.
    GuiHandler& gui = PlayFromTheLevelSelector(rig, 10);
    rig.Core().GetPlayer()->XHp();
    GameCore::_level.Mode = LevelMode::HitAndRun;
    FlyToTheEnd(rig);
    rig.Steps(7 * kSecond);
    ASSERT_EQ(GameCore::State, GameState::Restart);
    const RatingPopup& prompt = *rig.scene->Screens().Rating;
    ASSERT_TRUE(prompt.Shown());
    engine::Input& input = rig.eng.GetInput();
    const auto escape = [&] {
        input.OnKeyDown(engine::Key::Escape);
        rig.Steps(2);
        input.OnKeyUp(engine::Key::Escape);
        rig.Steps(10);
    };
    // The prompt is modal: the first Escape is its "not now", the end screen stays.
    escape();
    EXPECT_FALSE(prompt.Shown());
    EXPECT_FALSE(GameCore::PersistantState.AppRated);
    EXPECT_TRUE(rig.scene->Progress()->GameEnd->Shown());
    escape();
    EXPECT_EQ(gui.State, GuiState::LevelSelect);
    EXPECT_TRUE(rig.scene->Screens().LevelSelector->Shown());
    EXPECT_FALSE(prompt.Shown());
}

// A level-up on the end screen sets off its burst above the experience bar.
TEST(AssembledGameTest, ALevelUpPlaysItsBurst) {
    SceneRig rig("levelup");
    PersistantState state = GamePersister::CreateNewGameState();
    // Enough experience for the next pilot level already.
    state.PilotState.Xp = PlayerLevel::XpNeeded(state.PilotState.Level + 1);
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
    PlayFromTheLevelSelector(rig, 1);
    const int level = GameCore::PersistantState.PilotState.Level;
    FlyToTheEnd(rig);
    const UiBurst& bursts = *rig.scene->Progress()->Bursts;
    bool burst = false;
    for (int i = 0; i < 12 * kSecond && !burst; ++i) {
        rig.Steps(1);
        burst = bursts.Alive() > 0;
    }
    EXPECT_TRUE(burst);
    EXPECT_EQ(GameCore::PersistantState.PilotState.Level, level + 1);
}

}  // namespace
}  // namespace sortie
