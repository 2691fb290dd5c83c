/*
 * Flies helicopters over a small test world and checks their hit points, waking, height keeping,
 * firing rhythm and end. A test spawns one through AirWorld, then either steps the world at 300
 * frames a second or sets its fields by hand and calls a single method. Firing is measured by
 * swapping the shell template for a counting one, which writes the test's own frame counter into a
 * list; the gaps between entries then show bursts and reloads. That counter has to be advanced
 * together with the world's steps, or the gaps mean nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AirWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/AnimationController.h"
#include "game/objects/air/BigHeli.h"
#include "game/objects/air/DesertHeli.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie::air_test {
namespace {

// A shell template of component T that notes the frame of every copy it makes; untagged, so
// every shot is a new copy.
template <class T>
std::shared_ptr<const engine::Template> Counting(std::vector<int>& frames, const int& frame) {
    // The lambda keeps references, not copies: it reads the caller's loop counter as it stands at
    // the moment of the shot. Both the list and the counter must therefore outlive every step in
    // which the template can still be used.
    return std::make_shared<const engine::Template>(
        [&frames, &frame](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            frames.push_back(frame);
            engine::SceneObject& root = scene.CreateObject("Shell", parent);
            root.AddComponent<T>();
            return root;
        });
}

// The gaps between successive entries.
std::vector<int> Gaps(const std::vector<int>& frames) {
    // A list of n frames gives n - 1 gaps, so gap i lies between shots i + 1 and i + 2. Starting
    // at 1 also makes an empty or one-entry list give no gaps.
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

TEST(HelicopterTest, HitPointsByLevelAndKind) {
    struct Case {
        ObjectType Type;
        int Level;
        float Hp;
    };
    // The rows fit 20 points plus half a point a level, times 1.2 for the big kind: level 14 gives
    // 27 and 32.4. Level 294 would give the big one 167 * 1.2 = 200.4, just over the 200 expected,
    // and at level 600 the plain one stays at 270 instead of 320.
    const Case cases[] = {{ObjectType::Helicopter, 0, 20.0f},    {ObjectType::Helicopter, 14, 27.0f},
                          {ObjectType::BigHeli, 14, 32.4f},      {ObjectType::BigHeli, 294, 200.0f},
                          {ObjectType::Helicopter, 600, 270.0f}, {ObjectType::BigHeli, 600, 200.0f}};
    for (const Case& c : cases) {
        AirWorld world;
        auto& heli = world.Spawn<Helicopter>(c.Type, 3500, c.Level);
        EXPECT_FLOAT_EQ(heli.hp, c.Hp) << static_cast<int>(c.Type) << " level " << c.Level;
        EXPECT_FLOAT_EQ(heli.startHp, heli.hp);
        EXPECT_EQ(heli.Points, 250);
        EXPECT_TRUE(heli.MustBeDestroyed);
        EXPECT_EQ(heli.State, ObjectState::Inactive);
    }
}

TEST(HelicopterTest, ParkedUntilTheTargetIsWithin500) {
    AirWorld world;
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3600);
    const float parkedY = heli.Position().y;
    EXPECT_NEAR(parkedY, world.Surface() + 2.0f, 1.0f);
    world.Step(60);
    EXPECT_EQ(heli.State, ObjectState::Inactive);
    // Compared exactly, not nearly: while parked it must not drift at all, not even by a rounding
    // error.
    EXPECT_EQ(heli.Position().y, parkedY);
    // 3600 - 3101 = 499, just inside the 500, so the very next step has to wake it.
    world.MovePlayer({3101.0f, 450.0f, 0.0f});
    world.Step();
    EXPECT_EQ(heli.State, ObjectState::Moving);
}

// The height it wants is its drawn 100 … 299 above the higher of the ground and the water 200
// beyond its goal, never above 460: there its lift setting is the middle one, 0.5.
TEST(HelicopterTest, WantedHeightAboveGroundOrWaterAheadAndBelowTheCeiling) {
    struct Case {
        const char* Name;
        int Water;
        float TargetY;
        int HillHeight;  // the ground from 3400 on; 0 keeps it flat
        // 0 marks the row where the ceiling decides: 300 + 299 = 599 is over 460, so 460 itself is
        // expected.
        float WantedAboveBase;
    };
    const Case cases[] = {{"Low", -100, 100.0f, 0, 100.0f},
                          {"High", -100, 250.0f, 0, 250.0f},
                          {"OverTheSea", 280, 150.0f, 0, 150.0f},
                          {"HillAhead", -100, 120.0f, 300, 120.0f},
                          {"UnderTheCeiling", -100, 299.0f, 300, 0.0f}};
    for (const Case& c : cases) {
        AirWorld world(c.Water);
        if (c.HillHeight > 0) {
            // The hill starts beyond the goal at 3300 but before the 3500 that is looked at, so
            // its height counts only if the helicopter really looks ahead.
            for (size_t x = 3400; x < world.checker.HeightCurve.size(); ++x)
                world.checker.HeightCurve[x] = c.HillHeight;
        }
        auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3000);
        // No step runs in this test, so the state and the target that flying would have set are
        // filled in by hand.
        heli.State = ObjectState::Moving;
        heli.Target = &world.player->Object();
        heli._targetY = c.TargetY;
        // With time left on the timer the call keeps the height given here; the check of _targetY
        // below relies on it.
        heli._changeYTimer = 5.0f;
        // Goal 3300 and ground looked at 3500.
        const float base = c.HillHeight > 0 ? static_cast<float>(c.HillHeight)
                                            : std::max(world.Surface(), static_cast<float>(c.Water));
        // For example, where the water at 280 is the higher base, 280 + 150 = 430; with the hill,
        // 300 + 120 = 420.
        const float wanted = c.WantedAboveBase > 0.0f ? base + c.WantedAboveBase : 460.0f;
        heli.SetPosition({3300.0f, wanted, 0.0f});
        heli.CalculateThrottleAndAngle();
        EXPECT_FLOAT_EQ(heli._throttle, 0.5f) << c.Name;
        EXPECT_FLOAT_EQ(heli._targetY, c.TargetY) << c.Name;
        // Too low by 30, it asks for more lift: 0.15 above the middle setting, which is 0.005 for
        // each unit it is short.
        heli.SetPosition({3300.0f, wanted - 30.0f, 0.0f});
        heli.CalculateThrottleAndAngle();
        EXPECT_FLOAT_EQ(heli._throttle, 0.65f) << c.Name;
    }
}

TEST(HelicopterTest, DrawsANewHeightEveryChangeYTime) {
    AirWorld world;
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3300);
    std::vector<float> drawn;
    // 300 frames make a second, so this is 30 seconds of flight.
    for (int frame = 0; frame < 300 * 30; ++frame) {
        world.Step();
        // A height counts only while its timer runs, which leaves out the value held before the
        // first draw. Just changes are noted, so the same height drawn twice in a row appears
        // once.
        if (heli._changeYTimer > 0.0f && (drawn.empty() || heli._targetY != drawn.back()))
            drawn.push_back(heli._targetY);
    }
    EXPECT_GE(drawn.size(), 3u);
    for (const float y : drawn) {
        EXPECT_GE(y, 100.0f);
        EXPECT_LE(y, 299.0f);
    }
    // It stays clear of the ground and holds station ahead of the player, who waits at 3000.
    EXPECT_EQ(heli.State, ObjectState::Moving);
    EXPECT_NEAR(heli.Position().x, 3300.0f, 150.0f);
}

TEST(HelicopterTest, FiresBurstsOfSixThenReloads) {
    AirWorld world;
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3300);
    std::vector<int> shots;
    int frame = 0;
    // Swapped in before the first step, so that no shot of the first burst is missed.
    heli.Shot = Counting<AircraftBullet>(shots, frame);
    // The loop variable is the very counter the template refers to; a separate loop index would
    // leave every shot stamped 0.
    for (; frame < 300 * 12; ++frame) world.Step();
    ASSERT_GE(shots.size(), 12u);
    // The reload time is in seconds and the gaps are in frames, hence the factor of 300, rounded
    // to a whole frame.
    const int shortGap = static_cast<int>(std::lround(heli.ReloadTimeShort * 300.0f));
    const std::vector<int> gaps = Gaps(shots);
    // Two bursts of six are twelve shots with eleven gaps. Index 5 is the one between the sixth
    // and seventh shot, the long wait of 4 s or 1200 frames.
    for (size_t i = 0; i < 11; ++i) {
        if (i == 5) {
            EXPECT_NEAR(gaps[i], 4 * 300, 2) << "after the sixth shot it waits ReloadTime";
        } else {
            EXPECT_NEAR(gaps[i], shortGap, 1) << "shot " << i + 1;
        }
    }
    for (AircraftBullet* b : world.AllOf<AircraftBullet>()) {
        EXPECT_EQ(b->Power, Helicopter::kShotPower);
        EXPECT_EQ(b->Owner, &heli);
    }
}

TEST(HelicopterTest, DesertHelicopterFiresBurstsOfThreeRockets) {
    AirWorld world;
    auto& heli = world.Spawn<DesertHeli>(ObjectType::DesertHeli, 3300, 14);
    // A plain helicopter of the same level serves as the yardstick: the desert one fires at half
    // its speed but has the same hit points.
    auto& plain = world.Spawn<Helicopter>(ObjectType::Helicopter, 3300, 14);
    EXPECT_EQ(heli.Speed, 85.0f);
    EXPECT_EQ(heli.FireSpeed(), plain.FireSpeed() / 2);
    EXPECT_EQ(heli.hp, plain.hp);
    EXPECT_EQ(heli.Points, 250);
    // The yardstick is destroyed and also struck from the manager's lists before the clock starts,
    // so that just the desert helicopter takes part in the flight.
    world.scene.Destroy(plain.Object());
    world.manager->RemoveAceObject(plain);
    std::vector<int> shots;
    int frame = 0;
    heli.Shot = Counting<BazookaRocket>(shots, frame);
    for (; frame < 300 * 12; ++frame) world.Step();
    ASSERT_GE(shots.size(), 6u);
    const std::vector<int> gaps = Gaps(shots);
    const int shortGap = static_cast<int>(std::lround(heli.ReloadTimeShort * 300.0f));
    // Six rockets have five gaps, and index 2 is the one between the third and the fourth, where
    // the 1200 frame reload falls.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(gaps[i], i == 2 ? 4 * 300 : shortGap, 2) << "rocket " << i + 1;
    for (BazookaRocket* r : world.AllOf<BazookaRocket>()) {
        EXPECT_EQ(r->Power, DesertHeli::kRocketPower);
        EXPECT_EQ(r->RandAmount, 100.0f);
        EXPECT_EQ(r->Owner, &heli);
        EXPECT_FALSE(r->MustBeDestroyed);
    }
}

TEST(HelicopterTest, CloakedPlayerIsNeitherAimedAtNorShotAndTheTiltLevels) {
    AirWorld world;
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3300);
    world.Step(300 * 3);
    ASSERT_EQ(heli.State, ObjectState::Moving);
    std::vector<int> shots;
    int frame = 0;
    // Installed after the three seconds of warm-up, so shots fired while the player was still
    // visible are not counted.
    heli.Shot = Counting<AircraftBullet>(shots, frame);
    world.Cloak();
    // Gun and aim are read once the cloak is on but before the player moves; any later change
    // would mean it still follows him.
    const engine::Quat gun = heli.Gun->WorldRotation();
    const float aim = heli._aimAngle;
    world.MovePlayer({3600.0f, 300.0f, 0.0f});
    // Two seconds are given for the tilt to return to level. The frame counter stands still
    // meanwhile, but a shot would still be added to the list and fail the check for none.
    world.Step(300 * 2);
    EXPECT_FLOAT_EQ(heli._angle, 0.0f);
    // Taken once the tilt is 0 and compared after eight more seconds.
    const float vx = heli.Direction.x;
    for (; frame < 300 * 8; ++frame) world.Step();
    EXPECT_TRUE(shots.empty());
    EXPECT_FLOAT_EQ(heli._aimAngle, aim);
    EXPECT_FLOAT_EQ(heli.Gun->WorldRotation().z, gun.z);
    // Level, its horizontal speed no longer changes.
    EXPECT_FLOAT_EQ(heli.Direction.x, vx);
}

TEST(HelicopterTest, ShotDownItBurnsFallsAndIsGoneOnImpact) {
    AirWorld world;
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 3300);
    world.Step(300 * 4);
    ASSERT_EQ(heli.State, ObjectState::Moving);
    const float y = heli.Position().y;
    // 1000 is far beyond the 270 points that are the highest value expected in the first test, so
    // one hit is enough.
    heli.HitByBomb(heli.Position(), 1000.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(heli.State, ObjectState::Dead);
    EXPECT_TRUE(heli.BurnPs->ActiveSelf());
    EXPECT_TRUE(heli.MainShape->FindChild("Rotor")->GetComponent<AnimationController>()->Done());
    float lowest = y;
    // The limit of 30 seconds keeps the test from running forever should the wreck never come
    // down.
    for (int frames = 0; frames < 300 * 30; ++frames) {
        world.Step();
        // Taken away, it is gone at the end of the step.
        if (!world.Registered(heli))
            break;
        // These reads stand after the check above because the helicopter must not be touched once
        // it has been taken away.
        EXPECT_EQ(heli.State, ObjectState::Dead);
        lowest = std::min(lowest, heli.Position().y);
    }
    EXPECT_FALSE(world.Registered(heli)) << "the wreck is taken away when it strikes the ground";
    // The lowest height seen while it was still registered has to be near the surface, which tells
    // an impact from a wreck that vanishes in mid-air.
    EXPECT_LT(lowest, world.Surface() + 5.0f);
}

// The big helicopter only launches when its body faces the aim point within 20 degrees.
TEST(HelicopterTest, BigHelicopterSightCone) {
    struct Case {
        const char* Name;
        float Tilt;
        float PlayerAngle;  // degrees of the player around the helicopter
        bool Cloaked;
        bool InSight;
    };
    // Level, it faces 180 degrees, to the left. The player at 161 is 19 degrees off and in sight,
    // at 159 he is 21 off and not. A tilt of 30 turns the facing to 150, straight at him, while
    // -30 turns it to 210, 60 degrees away.
    const Case cases[] = {{"LevelAhead", 0.0f, 180.0f, false, true},
                          {"JustInside", 0.0f, 161.0f, false, true},
                          {"JustOutside", 0.0f, 159.0f, false, false},
                          {"Behind", 0.0f, 0.0f, false, false},
                          {"TiltedUpTowardIt", 30.0f, 150.0f, false, true},
                          {"TiltedAway", -30.0f, 150.0f, false, false},
                          {"Cloaked", 0.0f, 180.0f, true, false}};
    for (const Case& c : cases) {
        AirWorld world;
        auto& heli = world.Spawn<BigHeli>(ObjectType::BigHeli, 3300);
        heli.SetPosition({3300.0f, 300.0f, 0.0f});
        heli.Target = &world.player->Object();
        heli._angle = c.Tilt;
        const float a = c.PlayerAngle * 0.0174532924f;
        // The player is put 400 away on a circle around the helicopter, so the angle varies
        // between rows and the distance does not. At 180 degrees he is at 2900, 300.
        world.MovePlayer(heli.Position() + engine::Vec3{std::cos(a), std::sin(a), 0.0f} * 400.0f);
        if (c.Cloaked)
            world.Cloak();
        EXPECT_EQ(heli.PlayerInSight(), c.InSight) << c.Name;
    }
}

TEST(HelicopterTest, BigHelicopterSalvoesOfFourAtMostEveryEightSeconds) {
    AirWorld world;
    auto& heli = world.Spawn<BigHeli>(ObjectType::BigHeli, 3300);
    std::vector<int> launches;
    int frame = 0;
    heli.RocketTemplate = Counting<Rocket>(launches, frame);
    heli.SetPosition({3300.0f, 300.0f, 0.0f});
    // The player will be 900 away, beyond the 500 that wakes a parked helicopter, so it is set
    // flying by hand.
    heli.State = ObjectState::Moving;
    // Held in place, level, with the player straight ahead.
    heli.Speed = 0.0f;
    heli.AngleTurnSpeed = 0.0f;
    world.MovePlayer({2400.0f, 300.0f, 0.0f});
    // Salvoes start at 6 s and 14 s and the next is due at 22 s, so 17 seconds hold exactly two of
    // them, eight rockets.
    for (; frame < 300 * 17; ++frame) world.Step();
    ASSERT_EQ(launches.size(), 8u);
    // The first salvo waits for the template's 6 s.
    EXPECT_NEAR(launches.front(), 6 * 300, 2);
    // The eight seconds run from the start of one salvo to the start of the next. Three gaps of 90
    // frames are already used up by then, which leaves 2400 - 270 = 2130 frames between the fourth
    // and fifth rocket.
    const std::vector<int> gaps = Gaps(launches);
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], i == 3 ? 8 * 300 - 3 * 90 : 90, 4) << "rocket " << i + 1;
    for (Rocket* r : world.AllOf<Rocket>()) {
        EXPECT_EQ(r->Power, BigHeli::kRocketPower);
        EXPECT_EQ(r->Owner, &heli);
    }
}

}  // namespace
}  // namespace sortie::air_test
