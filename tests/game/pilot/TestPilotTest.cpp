#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "../../soak/PilotRun.h"
#include "../objects/ObjectFixtures.h"
#include "engine/app/CommandLine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/hud/LevelCompleteController.h"
#include "game/input/SteeringRules.h"
#include "game/objects/air/Missile.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/Bomb.h"
#include "game/pilot/TestPilot.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"
#include "game/weapons/SideController.h"
#include "game/weapons/SpecialWeaponReloadController.h"

namespace sortie {
namespace {

using soak::PilotRun;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr int kSecond = PilotRun::kStepsPerSecond;

// Into the level far enough for a dodge to have room, then how long a projectile flies.
constexpr int kLeadIn = 2 * kSecond;
constexpr float kFlight = 1.3f;

// Where the aircraft of a level-1 run is kFlight seconds after the lead-in when nothing makes it
// dodge: runs repeat exactly, so a first flight finds the spot the test aims at.
engine::Vec3 WhereItWillBe() {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "aim");
    run.Pilot().Dodges = false;
    run.Steps(kLeadIn + static_cast<int>(kFlight * static_cast<float>(kSecond)));
    return run.Core().GetPlayer()->Position();
}

// Puts a projectile of the level's own kind into play at `at`.
template <class T>
T& Launch(PilotRun& run, engine::Vec3 at, int power) {
    engine::SceneObject& object = run.Engine().GetScene().CreateObject(ToString(T{}.Kind()));
    T& projectile = object.AddComponent<T>();
    projectile.SetPosition(at);
    projectile.Power = power;
    run.Core().ObjectManager->InitializeAceObject(projectile);
    run.Core().ObjectManager->AddAceObject(projectile);
    return projectile;
}

// An enemy projectile fired from `offset` beside the spot the aircraft will reach, to arrive there
// as it does.
enum class Fire { TankShell, FighterBullet, BazookaRocket, Flak };

void FireAt(PilotRun& run, Fire fire, engine::Vec3 spot, engine::Vec3 offset) {
    const engine::Vec3 from = spot + offset;
    const engine::Vec3 velocity = (spot - from) / kFlight;
    switch (fire) {
        case Fire::TankShell:
            Launch<Shot>(run, from, 60).Direction = velocity / Shot::ThisSpeed;
            break;
        case Fire::FighterBullet: {
            auto& bullet = Launch<AircraftBullet>(run, from, 20);
            bullet.Direction = velocity.Normalized();
            bullet.Speed = velocity.Length();
            break;
        }
        case Fire::BazookaRocket: {
            // It flies along −(cos Angle, sin Angle) at its own speed, from where that arrives in time.
            auto& rocket = Launch<BazookaRocket>(run, spot, 40);
            rocket.Angle = std::atan2(-offset.y, -offset.x) / kDegrees + 180.0;
            const float speed = BazookaRocket::ThisSpeed * GameCore::GlobalSpeed;
            rocket.SetPosition(spot + offset.Normalized() * (speed * kFlight));
            rocket.Init();
            break;
        }
        case Fire::Flak: {
            // Drag and fall as the shell's own step applies them; its fuse bursts it at the spot.
            const float s = GameCore::GlobalSpeed;
            const engine::Vec3 pull(velocity.x > 0.0f ? -3.0f * s : 3.0f * s, -30.0f * s, 0.0f);
            auto& shell = Launch<AAShot>(run, from, 50);
            shell.Direction = (velocity - pull * (kFlight / 2.0f)) / AAShot::ThisSpeed;
            shell.ExplodeTimer = kFlight * s;
            break;
        }
    }
}

// The pilot's keys go through the keyboard's own steering rule: they must turn the heading the
// way asked, at the keyboard's full rate, and not at all once the heading is close enough.
TEST(TestPilotTest, SteeringKeysTurnTheKeyboardHeadingTheWayAsked) {
    struct Case {
        float Heading;
        float Wanted;
        int Turn;  // +1 counter-clockwise, −1 clockwise, 0 no key
    };
    const Case cases[] = {
        {0.0f, 30.0f, 1},
        {0.0f, -30.0f, -1},
        {10.0f, 11.0f, 0},
        {45.0f, 0.0f, -1},
        {60.0f, 80.0f, 1},
        {-50.0f, -10.0f, 1},
        {170.0f, -170.0f, 1},
        {-170.0f, 170.0f, -1},
        {150.0f, 120.0f, -1},
        {180.0f, 150.0f, -1},
        // Half turns go over the top whichever way the aircraft flies.
        {0.0f, 180.0f, 1},
        {5.0f, -175.0f, 1},
        {180.0f, 0.0f, -1},
        {-178.0f, 2.0f, -1},
    };
    const float dt = 1.0f / static_cast<float>(kSecond);
    for (const Case& c : cases) {
        const float heading = c.Heading * kDegrees;
        const PilotInput keys = TestPilot::SteerToward(heading, c.Wanted * kDegrees);
        const std::optional<float> turned = KeyboardSteering(heading, {keys.Vertical, keys.Horizontal}, dt);
        if (c.Turn == 0) {
            EXPECT_FALSE(turned.has_value()) << c.Heading << " to " << c.Wanted;
            continue;
        }
        ASSERT_TRUE(turned.has_value()) << c.Heading << " to " << c.Wanted;
        EXPECT_NEAR(*turned - heading, static_cast<float>(c.Turn) * kKeyboardTurnRate * dt, 1e-5f)
            << c.Heading << " to " << c.Wanted;
    }
}

// What the next step sees of the pilot's keys: steering held, weapons tapped, and a held key that
// the window's focus loss let go of pressed again.
TEST(TestPilotTest, KeysAreHeldTappedAndPressedAgainAfterALostFocus) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "keys");
    run.Pilot().Enabled = false;
    engine::Input& input = run.Engine().GetInput();
    PilotInput wanted;
    wanted.Vertical = 1;
    wanted.Horizontal = 1;
    wanted.Bomb = true;
    const auto next = [&] {
        run.Pilot().Apply(wanted);
        input.EndStep();
        input.BeginStep();
    };
    next();
    EXPECT_TRUE(input.GetKey(engine::Key::Up));
    EXPECT_TRUE(input.GetKey(engine::Key::Right));
    EXPECT_FALSE(input.GetKey(engine::Key::Down));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::B));
    next();
    EXPECT_TRUE(input.GetKey(engine::Key::Up));
    EXPECT_FALSE(input.GetKey(engine::Key::B));
    next();
    EXPECT_TRUE(input.GetKeyDown(engine::Key::B));
    input.ReleaseAll();
    input.EndStep();
    input.BeginStep();
    ASSERT_FALSE(input.GetKey(engine::Key::Up));
    wanted.Bomb = false;
    next();
    EXPECT_TRUE(input.GetKey(engine::Key::Up));
    EXPECT_TRUE(input.GetKey(engine::Key::Right));
    wanted = PilotInput{};
    next();
    EXPECT_FALSE(input.AnyKey());
}

TEST(TestPilotTest, FloorAheadIsTheHighestGroundOrWaterInTheFlightDirection) {
    CollisionChecker checker;
    checker.HeightCurve.assign(3000, 100);
    std::fill(checker.HeightCurve.begin() + 1500, checker.HeightCurve.begin() + 1520, 300);
    std::fill(checker.HeightCurve.begin() + 2900, checker.HeightCurve.end(), 600);
    struct Case {
        float X;
        int Direction;
        float Distance;
        float Floor;
    };
    const Case cases[] = {
        {1000.0f, 1, 400.0f, 100.0f},  // the ridge is beyond the distance
        {1200.0f, 1, 400.0f, 300.0f},
        {1530.0f, 1, 400.0f, 300.0f},  // just passed: still under the aircraft's tail
        {1600.0f, 1, 400.0f, 100.0f},
        {1900.0f, -1, 400.0f, 300.0f},  // flying left
        {1400.0f, -1, 400.0f, 100.0f},
        // A solid end wall reads as high as the pilot ever flies.
        {2600.0f, 1, 400.0f, TestPilot::kMaxAltitude},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestPilot::FloorAhead(checker, c.X, c.Direction, c.Distance), c.Floor)
            << c.X << " looking " << c.Direction;
    }
}

TEST(TestPilotTest, CommandLineTakesTheBotOnlyInTheGame) {
    const char* withRun[] = {"sortie", "--play", "3", "--bot"};
    const engine::ParseResult flown = engine::ParseCommandLine(4, withRun);
    ASSERT_TRUE(flown.Ok()) << flown.Error;
    EXPECT_TRUE(flown.Opts.Bot);
    const char* menus[] = {"sortie", "--bot"};
    EXPECT_TRUE(engine::ParseCommandLine(2, menus).Ok());
    const std::vector<std::vector<const char*>> refused = {{"sortie", "--fly", "3", "--bot"},
                                                           {"sortie", "--view-level", "3", "--bot"},
                                                           {"sortie", "--demo", "--bot"},
                                                           {"sortie", "--gallery", "--bot"},
                                                           {"sortie", "--test-scene", "--bot"}};
    for (const auto& args : refused) {
        const engine::ParseResult r = engine::ParseCommandLine(static_cast<int>(args.size()), args.data());
        EXPECT_NE(r.Error.find("--bot flies the game's runs"), std::string::npos) << args[1];
    }
    EXPECT_NE(engine::Usage("sortie").find("--bot"), std::string::npos);
}

// The pilot's aim: a bomb released now lands where it predicts.
TEST(TestPilotTest, BombImpactIsWhereTheGamesBombLands) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "bomb");
    GameCore& core = run.Core();
    run.Pilot().Enabled = false;
    GameCore::PersistantState.ControlMethod = ControlMethod::Keyboard;
    run.Steps(kSecond);
    const Player& player = *core.GetPlayer();
    const engine::Vec3 predicted = TestPilot::BombImpact(*core.GetCollisionChecker(), player.Position(),
                                                         player.Direction * player.GetSpeed());
    core.DropBomb();
    std::vector<Bomb*> bombs = run.Engine().GetScene().FindComponents<Bomb>(false);
    ASSERT_EQ(bombs.size(), 1u);
    const Bomb* bomb = bombs[0];
    engine::Vec3 last = bomb->Position();
    for (int i = 0; i < 10 * kSecond && bomb->Object().ActiveInHierarchy(); ++i) {
        last = bomb->Position();
        run.Step();
    }
    EXPECT_FALSE(bomb->Object().ActiveInHierarchy());
    EXPECT_NEAR(last.x, predicted.x, 6.0f);
    EXPECT_NEAR(last.y, predicted.y, 6.0f);
}

// A whole level with nobody at the keys but the pilot: it keeps clear of the ground, drops bombs,
// fires the gun and its special weapon, and flies through to the goal.
TEST(TestPilotTest, FliesALevelToItsGoalUsingEveryWeapon) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "level");
    GameCore& core = run.Core();
    const SideController& panel = *core.ActiveSideController;
    // The first level hands out no special weapon; two rocket crates give it one.
    core.PickupPowerup(PowerupType::Rocket);
    core.PickupPowerup(PowerupType::Rocket);
    ASSERT_GT(panel.SpecialReloadController.GetAmmo(), 0);
    const auto specials = [&panel] {
        int sum = 0;
        for (int w = 0; w < static_cast<int>(SpecialWeapon::Count); ++w)
            sum += panel.SpecialReloadController.Ammo(static_cast<SpecialWeapon>(w));
        return sum;
    };
    int lastSpecials = specials();
    float lastGun = panel.MachineGunReloadController._ammoLeft;
    bool bombed = false, fired = false, usedSpecial = false;
    float lowest = 1e9f;
    for (int i = 0; i < 120 * kSecond && GameCore::State == GameState::Playing; ++i) {
        run.Step();
        const Player& player = *core.GetPlayer();
        if (player.PlayerState != PlayerState::Moving)
            continue;
        const engine::Vec3 p = player.Position();
        lowest = std::min(
            lowest, p.y - static_cast<float>(core.GetCollisionChecker()->GetHeight(static_cast<int>(p.x))));
        fired = fired || panel.MachineGunReloadController._ammoLeft < lastGun - 0.5f;
        lastGun = panel.MachineGunReloadController._ammoLeft;
        usedSpecial = usedSpecial || specials() < lastSpecials;
        lastSpecials = specials();
        if (!bombed && i % 10 == 0)
            bombed = !run.Engine().GetScene().FindComponents<Bomb>(false).empty();
    }
    EXPECT_EQ(GameCore::State, GameState::LevelComplete);
    EXPECT_EQ(run.Stats().Crashes, 0);
    EXPECT_GT(lowest, 40.0f);
    EXPECT_TRUE(bombed);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(usedSpecial);
    EXPECT_GT(core.Score, 0);
}

// A sheer wall well above the cruising height: the pilot sees it coming and climbs over.
TEST(TestPilotTest, ClimbsOverAWallAhead) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "wall");
    GameCore& core = run.Core();
    CollisionChecker& checker = *core.GetCollisionChecker();
    GroundController& ground = *core.GetGroundController();
    constexpr int kWallX = 2600;
    constexpr int kWallTop = 420;
    for (int x = kWallX; x < kWallX + 60; ++x) {
        checker.HeightCurve[static_cast<size_t>(x)] = kWallTop;
        for (int y = 0; y < kWallTop; ++y)
            ground.SetPixel32(engine::Vec3(static_cast<float>(x), static_cast<float>(y), 0.0f), 0xff3050a0u);
    }
    ASSERT_TRUE(checker.IsCollisionWithGround(engine::Vec3(kWallX + 10.0f, kWallTop - 5.0f, 0.0f)));
    std::optional<float> crossing;
    for (int i = 0; i < 60 * kSecond && GameCore::State == GameState::Playing && !crossing; ++i) {
        run.Step();
        const engine::Vec3 p = core.GetPlayer()->Position();
        if (p.x > kWallX + 30.0f)
            crossing = p.y;
    }
    ASSERT_TRUE(crossing.has_value());
    EXPECT_GT(*crossing, kWallTop + 20.0f);
    EXPECT_EQ(GameCore::State, GameState::Playing);
}

// A crate floating up ahead, below the cruising height: the pilot flies through it.
TEST(TestPilotTest, FliesThroughACrateAhead) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "crate");
    GameCore& core = run.Core();
    run.Steps(2 * kSecond);
    const engine::Vec3 p = core.GetPlayer()->Position();
    const float x = p.x + 450.0f;
    const float floor = static_cast<float>(core.GetCollisionChecker()->GetHeight(static_cast<int>(x)));
    ASSERT_LT(floor + 60.0f, p.y - 40.0f);
    AceObject* crate = core.Combat->AddPowerup(engine::Vec3(x, floor + 60.0f, 0.0f), PowerupType::Star);
    ASSERT_NE(crate, nullptr);
    // Collected crates go back to the pool, to be handed out again: watch for the star instead.
    const int stars = GameCore::PersistantState.NumStars;
    for (int i = 0; i < 6 * kSecond && GameCore::PersistantState.NumStars == stars; ++i) run.Step();
    EXPECT_EQ(GameCore::PersistantState.NumStars, stars + 1);
    EXPECT_EQ(GameCore::State, GameState::Playing);
}

// Something flying where the aircraft is about to be: ramming it would cost the aircraft its
// hit points, so the pilot goes over it. (Runs repeat exactly: a first flight finds the spot.)
TEST(TestPilotTest, KeepsClearOfAnAircraftInItsPath) {
    constexpr float kAhead = 500.0f;
    engine::Vec3 spot;
    float startX = 0.0f;
    {
        PilotRun run({1, Campaign::Normal, GameMode::Levels}, "path");
        run.Steps(2 * kSecond);
        const Player& player = *run.Core().GetPlayer();
        startX = player.Position().x;
        while (player.Position().x < startX + kAhead) run.Step();
        spot = player.Position();
    }
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "ram");
    GameCore& core = run.Core();
    run.Steps(2 * kSecond);
    const Player& player = *core.GetPlayer();
    ASSERT_EQ(player.Position().x, startX);
    engine::SceneObject& heli = run.Engine().GetScene().CreateObject("Helicopter");
    auto& target = heli.AddComponent<objects_test::Target>(ObjectKind::Helicopter);
    target.SetPosition(spot);
    target.hp = 50.0f;
    target.State = ObjectState::Moving;
    core.ObjectManager->InitializeAceObject(target);
    core.ObjectManager->AddAceObject(target);
    const float hp = player.hp;
    for (int i = 0; i < 6 * kSecond && player.Position().x < spot.x + 60.0f; ++i) run.Step();
    EXPECT_GT(player.Position().x, spot.x + 60.0f);
    EXPECT_FALSE(target.Collided);
    EXPECT_EQ(player.hp, hp);
    EXPECT_EQ(GameCore::State, GameState::Playing);
}

// Fire aimed where the aircraft is going: with the pilot's dodging off it hits; with it on, the
// pilot sees it coming, changes height or heading, and loses nothing.
TEST(TestPilotTest, DodgesFireAimedAtTheAircraft) {
    struct Case {
        const char* Name;
        Fire What;
        engine::Vec3 From;  // beside the spot the aircraft reaches
        float Damage;
    };
    const Case cases[] = {
        {"a tank shell from ahead and below", Fire::TankShell, {270.0f, -100.0f, 0.0f}, 60.0f},
        {"a tank shell from behind and below", Fire::TankShell, {-270.0f, -100.0f, 0.0f}, 60.0f},
        {"a fighter's bullet head on", Fire::FighterBullet, {380.0f, 20.0f, 0.0f}, 20.0f},
        {"a bazooka rocket from behind and below", Fire::BazookaRocket, {-120.0f, -160.0f, 0.0f}, 40.0f},
        // The flak shell bursts by its fuse where the aircraft would be: keeping out of flak means
        // keeping more than its burst away from that spot.
        {"a flak shell timed to burst on it", Fire::Flak, {220.0f, -200.0f, 0.0f}, 50.0f},
    };
    const engine::Vec3 spot = WhereItWillBe();
    for (const Case& c : cases) {
        for (bool dodges : {false, true}) {
            PilotRun run({1, Campaign::Normal, GameMode::Levels}, "dodge");
            run.Pilot().Dodges = dodges;
            run.Steps(kLeadIn);
            const Player& player = *run.Core().GetPlayer();
            const float hp = player.hp;
            ASSERT_GT(spot.y + c.From.y,
                      run.Core().GetCollisionChecker()->GetHeight(static_cast<int>(spot.x + c.From.x)))
                << c.Name << " is fired from under the ground";
            FireAt(run, c.What, spot, c.From);
            run.Steps(static_cast<int>((kFlight + 1.0f) * static_cast<float>(kSecond)));
            if (dodges)
                EXPECT_EQ(player.hp, hp) << c.Name << " is not dodged";
            else
                EXPECT_EQ(player.hp, hp - c.Damage) << c.Name << " is not aimed at the aircraft";
            EXPECT_EQ(GameCore::State, GameState::Playing) << c.Name;
        }
    }
}

// The B2's cloak is a shield, not a weapon: the pilot keeps it through the targets of the level's
// start and puts it on when a homing missile closes in, which then flies on blind.
TEST(TestPilotTest, PutsTheCloakOnForAMissileOnItsTail) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "cloak",
                 soak::RunStart::Headless(1, soak::UpgradedPlayer(0, AircraftType::B2)));
    GameCore& core = run.Core();
    const Player& player = *core.GetPlayer();
    ASSERT_EQ(player.AirCraft.Type, AircraftType::B2);
    const SpecialWeaponReloadController& specials = core.ActiveSideController->SpecialReloadController;
    run.Steps(kLeadIn);
    ASSERT_EQ(specials._specialWeapon, SpecialWeapon::Cloak);
    ASSERT_GT(specials.GetAmmo(), 0);
    EXPECT_FALSE(player.Cloaked());
    // A truck's missile, already armed, close behind and homing.
    Missile& missile =
        Launch<Missile>(run, player.Position() + engine::Vec3(-220.0f, -40.0f, 0.0f), Missile::kPower);
    missile.Angle = 180.0;
    missile.Life = Missile::kArmingTime;
    missile.State = ObjectState::Moving;
    const float hp = player.hp;
    bool cloaked = false;
    for (int i = 0; i < 4 * kSecond; ++i) {
        run.Step();
        cloaked = cloaked || player.Cloaked();
    }
    EXPECT_TRUE(cloaked);
    EXPECT_EQ(player.hp, hp);
    EXPECT_EQ(GameCore::State, GameState::Playing);
}

// A star floats up just ahead on the way, a repair kit further and higher: an undamaged aircraft
// takes the star, a damaged one leaves it for the kit.
TEST(TestPilotTest, GoesForTheRepairKitWhenDamaged) {
    for (bool damaged : {false, true}) {
        PilotRun run({1, Campaign::Normal, GameMode::Levels}, "repair");
        GameCore& core = run.Core();
        run.Steps(kLeadIn);
        Player& player = *core.GetPlayer();
        if (damaged)
            player.hp = player._startHp / 2.0f;
        const engine::Vec3 p = player.Position();
        core.Combat->AddPowerup(p + engine::Vec3(400.0f, 80.0f, 0.0f), PowerupType::Hp);
        core.Combat->AddPowerup(p + engine::Vec3(260.0f, -40.0f, 0.0f), PowerupType::Star);
        const float hp = player.hp;
        const int stars = GameCore::PersistantState.NumStars;
        // What the aircraft flies through first.
        std::optional<PowerupType> first;
        for (int i = 0; i < 4 * kSecond && !first; ++i) {
            run.Step();
            if (player.hp > hp)
                first = PowerupType::Hp;
            else if (GameCore::PersistantState.NumStars > stars)
                first = PowerupType::Star;
        }
        ASSERT_TRUE(first.has_value()) << (damaged ? "damaged" : "undamaged");
        EXPECT_EQ(*first, damaged ? PowerupType::Hp : PowerupType::Star)
            << (damaged ? "damaged" : "undamaged");
    }
}

// With enemy fire hitting, the pilot still wins: a level a new pilot flies, and the desert's
// first boss level with every upgrade, both as the headless program flies them.
TEST(TestPilotTest, WinsLevelsUnderFire) {
    struct Case {
        int Level;
        Campaign Where;
        int Upgrades;
    };
    const Case cases[] = {{11, Campaign::Normal, 0}, {10, Campaign::DesertStrike, 10}};
    for (const Case& c : cases) {
        PilotRun run({c.Level, c.Where, GameMode::Levels}, "wins",
                     soak::RunStart::Headless(1, soak::UpgradedPlayer(c.Upgrades)));
        for (int i = 0; i < 300 * kSecond && GameCore::State == GameState::Playing; ++i) run.Step();
        EXPECT_EQ(GameCore::State, GameState::LevelComplete) << ToString(c.Where) << " level " << c.Level;
    }
}

// Endless: the level's banner waits for a key; the pilot presses one and flies on.
TEST(TestPilotTest, PressesAKeyForTheEndlessBannerAndFliesTheNextLevel) {
    PilotRun run({1, Campaign::Normal, GameMode::Endless}, "endless");
    GameCore& core = run.Core();
    bool bannerSeen = false;
    for (int i = 0; i < 150 * kSecond && core.LevelCounter() < 2; ++i) {
        run.Step();
        const LevelCompleteController* sequence = run.Interface().Sequence;
        bannerSeen = bannerSeen || (sequence != nullptr && sequence->EndlessLevelEnd != nullptr &&
                                    sequence->EndlessLevelEnd->ActiveSelf());
    }
    EXPECT_TRUE(bannerSeen);
    EXPECT_EQ(core.LevelCounter(), 2);
    run.Steps(kSecond);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(core.GetPlayer()->PlayerState, PlayerState::Moving);
    EXPECT_EQ(run.Stats().Crashes, 0);
}

}  // namespace
}  // namespace sortie
