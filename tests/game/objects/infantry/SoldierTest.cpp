/*
 * Checks the plain soldier from spawning through walking and volleys to being killed or burnt. A
 * walker goes from moving to firing and back, a post from standing to firing and back, and a
 * deadly hit ends either in a fall. Tests drive this by setting the reload timer: zero starts a
 * volley on the next step, a large value keeps the soldier walking. Timings are counted in frames,
 * 300 to the second, so the step counts sit just before or after an expected event. Random
 * outcomes are fixed by seeding the shared generator right before the draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InfantryWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/ClockService.h"
#include "game/effects/AnimationController.h"
#include "game/objects/infantry/MachineGunner.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie::infantry_test {
namespace {

// A seed whose first draw is below (or not below) the napalm run chance.
int32_t SeedWithFirstDraw(bool below) {
    // The search has no upper limit and relies on both outcomes turning up among the seeds. The
    // result holds only if the napalm draw is the first one after seeding.
    for (int32_t seed = 1;; ++seed) {
        Random r(seed);
        if ((r.NextDouble() < Soldier::kRunChance) == below)
            return seed;
    }
}

TEST(SoldierInitTest, ValuesByModeAndLevel) {
    struct Case {
        GameMode Mode;
        int Level;
        float Reload;
    };
    for (const Case& c : {Case{GameMode::Levels, 1, 10.0f}, Case{GameMode::Levels, 300, 10.0f},
                          Case{GameMode::Endless, 0, 10.0f}, Case{GameMode::Endless, 5, 3.2768f}}) {
        InfantryWorld world;
        // The mode has to be set before the spawn, where the reload time is worked out.
        GameCore::GameMode = c.Mode;
        Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500, c.Level);
        EXPECT_NEAR(s.ReloadTime, c.Reload, 1e-4f);
        EXPECT_GE(s.ReloadTimer, 0.0f);
        EXPECT_LT(s.ReloadTimer, s.ReloadTime);
        EXPECT_EQ(s.hp, 2.95f);
        EXPECT_EQ(s.Points, 50);
        EXPECT_EQ(s.Speed, 7.0f);
        EXPECT_TRUE(s.MustBeDestroyed);
        EXPECT_FLOAT_EQ(s.ShotPauseDelay, 0.5f);
        EXPECT_EQ(s.State, ObjectState::Moving);
        EXPECT_EQ(s._state, SoldierState::Moving);
        EXPECT_EQ(s._direction, -1);
        EXPECT_NEAR(s.Object().LocalEulerAngles().y, 180.0f, 1e-3f) << "faces left";
    }
}

TEST(SoldierInitTest, SoldiersOfTheSameWallClockSecondShareTheirStartDelay) {
    InfantryWorld world;
    engine::ClockService clock = engine::ClockService::Stepped(638'000'000'000'000'000LL);
    world.templates.Clock = &clock;
    // The templates are installed again so that soldiers spawned from here on use the stepped
    // clock.
    world.templates.Install(*world.manager, world.combat);
    // Repeats the soldier's own sum: a generator seeded with the wall-clock second, whose first
    // draw scales the reload time. Soldiers spawned within one second therefore get the same
    // delay.
    const auto expected = [&](float reload) {
        Random r(static_cast<int32_t>(clock.WallSecond()));
        return reload * static_cast<float>(r.NextDouble());
    };
    Soldier& a = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    Soldier& b = world.Spawn<Soldier>(ObjectType::Soldier, 1600);
    EXPECT_EQ(a.ReloadTimer, b.ReloadTimer);
    EXPECT_EQ(a.ReloadTimer, expected(a.ReloadTime));
    // 300 steps make one second, enough to change the seed for the third soldier.
    clock.AdvanceSteps(300);
    Soldier& c = world.Spawn<Soldier>(ObjectType::Soldier, 1700);
    EXPECT_EQ(c.ReloadTimer, expected(c.ReloadTime));
    EXPECT_NE(c.ReloadTimer, a.ReloadTimer);
}

TEST(SoldierWalkTest, TurnsAtTheEndsAtWaterAndAtSteepGround) {
    enum class Ground { Open, Water, Wall };
    struct Case {
        const char* Name;
        float X;
        int Direction;
        Ground Ahead;
        int Expect;
    };
    // The left end is tested at 490 and the right end at 3296, each with the soldier walking
    // outwards. The open ground case shows that nothing else makes it turn.
    for (const Case& c :
         {Case{"open ground", 1500, -1, Ground::Open, -1}, Case{"left end", 490, -1, Ground::Open, 1},
          Case{"right end", 4096 - 800, 1, Ground::Open, -1}, Case{"water ahead", 1500, -1, Ground::Water, 1},
          Case{"steep ground ahead", 1500, -1, Ground::Wall, 1}}) {
        SCOPED_TRACE(c.Name);
        InfantryWorld world;
        world.MovePlayer({c.X, 450.0f, 0.0f});
        const auto x = static_cast<int>(c.X);
        if (c.Ahead == Ground::Water) {
            world.ground->Level.WaterHeight = 100;
            ASSERT_GT(world.Surface(x), 100.0f) << "dry where it stands";
            // Just the four columns 13 to 16 units ahead are sunk below the water level. The
            // soldier's own column stays dry, so the turn comes from looking ahead.
            for (int i = x - 16; i < x - 12; ++i) world.checker.HeightCurve[static_cast<size_t>(i)] = 50;
        } else if (c.Ahead == Ground::Wall) {
            // Raises the whole ground from 3 units ahead leftwards by 300, which makes a cliff in
            // front of the soldier.
            for (int i = 0; i <= x - 3; ++i) world.checker.HeightCurve[static_cast<size_t>(i)] += 300;
        }
        Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, x);
        if (c.Direction > 0)
            s.FlipDirection();
        // Flipping also moves the soldier sideways, so its x is put back before the walk is
        // measured.
        s.SetPosition({c.X, s.Position().y, 0.0f});
        // Long enough that no volley starts and adds its kneeling step to the distance.
        s.ReloadTimer = 100.0f;
        world.Step();
        EXPECT_EQ(s._direction, c.Expect);
        // A turn steps 5 units the new way; the walk follows at 7 units per second.
        const float turned = c.Expect != c.Direction ? 5.0f * static_cast<float>(c.Expect) : 0.0f;
        EXPECT_NEAR(s.Position().x,
                    c.X + turned + 7.0f * kDt * static_cast<float>(c.Expect) * s._speedModifier, 1e-3f);
        EXPECT_NEAR(s.Object().LocalEulerAngles().y, c.Expect < 0 ? 180.0f : 0.0f, 1e-3f);
    }
}

TEST(SoldierWalkTest, LooksAtTheGroundOnEveryFifthFrameAndSlowsUphill) {
    InfantryWorld world;
    Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    s.ReloadTimer = 100.0f;
    // The first step looks at the ground, so the following four do not. The soldier is then put
    // past the left end, which goes unnoticed until the sixth step.
    world.Step();
    s.SetPosition({499.0f, s.Position().y, 0.0f});
    world.Step(4);
    EXPECT_EQ(s._direction, -1) << "frames 1 to 4 do not look";
    world.Step();
    EXPECT_EQ(s._direction, 1);

    // Ground falling to the right by half a unit per unit: a slope of atan(0.5).
    InfantryWorld hill;
    // The soldier spawns facing left, which is uphill here because the ground rises towards lower
    // x.
    for (size_t i = 0; i < hill.checker.HeightCurve.size(); ++i)
        hill.checker.HeightCurve[i] = 400 - static_cast<int32_t>(i / 2);
    Soldier& up = hill.Spawn<Soldier>(ObjectType::Soldier, 600);
    up.ReloadTimer = 100.0f;
    const float slope = std::atan(0.5f) * 57.29578f;
    const float x0 = up.Position().x;
    hill.Step();
    // The slope is about 26.6 degrees, so the modifier is 1 - 26.6 / 180 = 0.85 uphill and 1.15
    // downhill.
    EXPECT_NEAR(up._speedModifier, 1.0f - slope / 180.0f, 1e-3f);
    EXPECT_NEAR(up.Position().x, x0 - 7.0f * kDt * up._speedModifier, 1e-4f);
    EXPECT_NEAR(up.Position().y, hill.checker.GetMediumHeight(static_cast<int>(up.Position().x), 2) + 2.0f,
                1e-3f);
    up.FlipDirection();
    // Five steps reach the next look at the ground; before it the modifier would still be the
    // uphill one.
    hill.Step(5);
    EXPECT_NEAR(up._speedModifier, 1.0f + slope / 180.0f, 1e-3f) << "downhill is faster";
}

class VolleyTest : public ::testing::Test {
protected:
    std::vector<Shot*> Shots() const { return world.All<Shot>(); }

    InfantryWorld world;
};

// The player is to the right while the soldier faces left and still fires left: being near starts
// the volley but does not aim it.
TEST_F(VolleyTest, KneelsFiresThreeShotsAtTheFixedSlantAndWalksOn) {
    Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    world.MovePlayer({1700.0f, 450.0f, 0.0f});
    s.ReloadTimer = 0.0f;
    const engine::Vec3 start = s.Position();
    world.Step();
    ASSERT_EQ(s._state, SoldierState::Firing);
    // The reload starts again on kneeling, not after the last shot, so the volley runs inside the
    // reload time.
    EXPECT_FLOAT_EQ(s.ReloadTimer, s.ReloadTime);
    const engine::Vec3 kneel = s.Position();
    // Facing left: 11 to the right and 6 up, after the step's walk.
    EXPECT_NEAR(kneel.x, start.x - 7.0f * kDt + 11.0f, 1e-3f);
    EXPECT_NEAR(kneel.y, start.y + 6.0f, 1e-3f);
    EXPECT_TRUE(s.SpritePart()->Object().GetComponent<AnimationController>()->Done()) << "the walk stops";

    world.Step();
    std::vector<Shot*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << "the first shot at once";
    const float speed = static_cast<float>(s.FireSpeed() / 2);
    const engine::Vec3 dir = shots[0]->Direction;
    EXPECT_NEAR(dir.Length(), speed, 1e-3f);
    EXPECT_NEAR(std::atan2(dir.y, -dir.x) * 57.29578f, 63.435f, 1e-2f) << "up and forward at atan(2)";
    EXPECT_EQ(shots[0]->Power, 10);
    EXPECT_EQ(shots[0]->Owner, nullptr);
    // Spawned 27 ahead and 20 up; it may have flown one step of its own since.
    const engine::Vec3 flown = shots[0]->Position() - (kneel + engine::Vec3{-27.0f, 20.0f, 0.0f});
    // The cross product is zero when the shot has moved along its own direction, whether or not it
    // has flown yet. The next check limits that flight to one step.
    EXPECT_NEAR(flown.x * dir.y - flown.y * dir.x, 0.0f, 1e-2f);
    EXPECT_LE(flown.Length(), dir.Length() * Shot::ThisSpeed * kDt + 1e-3f);

    // ShotPauseDelay = 0.5 s (150 frames) apart.
    world.Step(140);
    EXPECT_EQ(Shots().size(), 1u);
    world.Step(20);
    EXPECT_EQ(Shots().size(), 2u);
    world.Step(150);
    // Shots fall on about steps 2, 152 and 302, and this is step 312. The pause after the third
    // shot ends near step 452, so the soldier is still kneeling here and walks again by step 462.
    EXPECT_EQ(Shots().size(), 3u);
    EXPECT_EQ(s._state, SoldierState::Firing) << "the last pause runs out first";
    world.Step(150);
    EXPECT_EQ(Shots().size(), 3u);
    EXPECT_EQ(s._state, SoldierState::Moving);
    EXPECT_FALSE(s.SpritePart()->Object().GetComponent<AnimationController>()->Done());
}

TEST_F(VolleyTest, HoldsFireWhenThePlayerIsFarOrDead) {
    struct Case {
        const char* Name;
        engine::Vec3 Player;
        PlayerState State;
    };
    // The first player is 1100 units away, past the limit. The second is 200 away, so nothing but
    // the dead state holds the fire.
    for (const Case& c : {Case{"beyond 1000 units", {2600.0f, 450.0f, 0.0f}, PlayerState::Moving},
                          Case{"dead", {1700.0f, 450.0f, 0.0f}, PlayerState::Dead}}) {
        SCOPED_TRACE(c.Name);
        InfantryWorld w;
        Soldier& s = w.Spawn<Soldier>(ObjectType::Soldier, 1500);
        w.MovePlayer(c.Player);
        w.player->PlayerState = c.State;
        s.ReloadTimer = 0.0f;
        const engine::Vec3 start = s.Position();
        w.Step(30);
        EXPECT_EQ(s._state, SoldierState::Moving);
        EXPECT_TRUE(w.All<Shot>().empty());
        EXPECT_NEAR(s.Position().x, start.x - 30.0f * 7.0f * kDt, 1e-2f) << "no kneeling step";
    }
}

TEST_F(VolleyTest, APostReturnsToItselfAfterEachVolley) {
    world.MovePlayer({1700.0f, 450.0f, 0.0f});
    // The post has a fractional x and hangs 40 above the ground, so rounding it or dropping the
    // soldier to the terrain would show.
    const engine::Vec3 post{1500.5f, world.Surface() + 40.0f, 0.0f};
    Soldier* s = world.manager->AddSoldier(post, SoldierState::Standing, ObjectType::Soldier);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Position(), post) << "at exactly the post, not on the ground";
    EXPECT_EQ(s->_state, SoldierState::Standing);
    EXPECT_EQ(s->SpritePart()->Order, 0);
    EXPECT_TRUE(s->SpritePart()->Object().GetComponent<AnimationController>()->Done());
    s->ReloadTimer = 0.0f;
    world.Step();
    EXPECT_EQ(s->_state, SoldierState::Firing);
    // This flag is what sends the soldier back to standing, not walking, when the volley ends.
    EXPECT_TRUE(s->wasStanding);
    EXPECT_EQ(s->Position(), post) << "a post does not step to kneel";
    // The volley is over after about 452 steps, while the 10 s reload lasts 3000 frames. So 500
    // steps show one complete volley and no second.
    world.Step(500);
    EXPECT_EQ(Shots().size(), 3u);
    EXPECT_EQ(s->_state, SoldierState::Standing);
    EXPECT_EQ(s->Position(), post);
    EXPECT_EQ(world.manager->AddSoldier(post, SoldierState::Moving, ObjectType::Tank), nullptr)
        << "nothing to create, no soldier";
}

// Both soldiers have their reload run out and the gun has the aircraft ahead on its left, so the
// cloak is what keeps the walker and the gun silent.
TEST(InfantryCloakTest, OnlyPostsFireAtACloakedAircraft) {
    InfantryWorld world;
    world.MovePlayer({1700.0f, world.Surface() + 150.0f, 0.0f});
    world.Cloak();
    ASSERT_TRUE(world.player->Cloaked());
    Soldier& walker = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    walker.ReloadTimer = 0.0f;
    Soldier* post = world.manager->AddSoldier({1600.0f, world.Surface() + 30.0f, 0.0f},
                                              SoldierState::Standing, ObjectType::Soldier);
    ASSERT_NE(post, nullptr);
    post->ReloadTimer = 0.0f;
    MachineGunner& gunner = world.Spawn<MachineGunner>(ObjectType::MachineGunner, 1900);
    world.Step(200);
    EXPECT_EQ(walker._state, SoldierState::Moving);
    EXPECT_TRUE(post->wasStanding);
    // The post kneels on step 1 and fires on steps 2 and 152; its third shot would come near step
    // 302, after the 200 steps.
    EXPECT_EQ(post->_shotsFired, 2);
    EXPECT_EQ(gunner._aimAngle, 0.0f) << "the gun does not follow what it cannot see";
    EXPECT_EQ(world.All<Shot>().size(), 2u) << "the post's shots alone";
}

TEST(SoldierFallTest, BlastsThrowHigherAndSpinFasterCloseBy) {
    struct Case {
        float Dx;
        ObjectKind Projectile;
        engine::Vec3 Direction;
        float Spin;
    };
    // Bombs and missiles throw up by 100 less the sideways distance, never below 0: 30 away gives
    // 70 and 120 away gives 0. The bullet, ABomb and napalm cases rise by a fixed 40. Spin is 80
    // less the distance with a floor of 20, turning against the side of the throw, and a distance
    // of 0 counts as thrown right.
    for (const Case& c :
         {Case{30, ObjectKind::Bomb, {30, 70, 0}, -50}, Case{-30, ObjectKind::Bomb, {-30, 70, 0}, 50},
          Case{0, ObjectKind::Missile, {0, 100, 0}, -80}, Case{120, ObjectKind::Bomb, {120, 0, 0}, -20},
          Case{30, ObjectKind::AircraftBullet, {30, 40, 0}, -50},
          Case{-5, ObjectKind::ABomb, {-5, 40, 0}, 75}, Case{10, ObjectKind::Napalm, {10, 40, 0}, -70}}) {
        const Soldier::Fall fall = Soldier::FallFrom(c.Dx, c.Projectile);
        EXPECT_EQ(fall.Direction, c.Direction) << c.Dx << " " << ToString(c.Projectile);
        EXPECT_EQ(fall.RotationChange, c.Spin) << c.Dx << " " << ToString(c.Projectile);
    }
}

TEST(SoldierFallTest, AKilledSoldierFliesLandsAndLiesStill) {
    InfantryWorld world;
    Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    const engine::Vec3 at = s.Position();
    // The blast is 30 units to the left, so dx is 30 and the throw goes right and up.
    s.HitByBomb(at - engine::Vec3{30.0f, 0.0f, 0.0f}, 100.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(s.State, ObjectState::Dead);
    EXPECT_EQ(s._state, SoldierState::Dying);
    EXPECT_EQ(s.FallDirection, (engine::Vec3{30.0f, 70.0f, 0.0f}));
    EXPECT_FALSE(s.IsWithinRadius(at, 2, ObjectKind::AircraftBullet));
    AnimationController* walk = s.SpritePart()->Object().GetComponent<AnimationController>();
    EXPECT_TRUE(walk->Done());
    world.Step(30);
    EXPECT_GT(s.Position().y, at.y) << "thrown up";
    EXPECT_GT(s.Position().x, at.x) << "away from the blast";
    world.Step(600);
    EXPECT_EQ(s.FallDirection, engine::Vec3{}) << "landed";
    // Rotation and position are recorded after landing and compared exactly later, so even a tiny
    // drift of the body fails the test.
    const float lying = s._fallRotation;
    const engine::Vec3 rest = s.Position();
    // Un-pausing switches every animator back on; the dead soldier's walk stays off.
    walk->Enabled = true;
    world.Step(100);
    EXPECT_EQ(s._fallRotation, lying);
    EXPECT_EQ(s.Position(), rest);
    EXPECT_TRUE(walk->Done());
    // The death timer has run since the hit: 30 + 600 + 100 = 730 steps.
    EXPECT_NEAR(s.DeathTimer, 730.0f * kDt, 1e-3f);
}

TEST(SoldierNapalmTest, AWalkerRunsBurningOneTimeInFiveElseItsBodyIsBlack) {
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "runs" : "falls");
        InfantryWorld world;
        Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
        s.ReloadTimer = 100.0f;
        // Seeded after the spawn and right before the hit, so that the napalm takes the first
        // draw.
        GameCore::Rand = Random(SeedWithFirstDraw(runs));
        s.HitByNapalm(s.Position(), 50.0f);
        const engine::Color tint = s.SpritePart()->Tint;
        if (!runs) {
            EXPECT_EQ(s._state, SoldierState::Dying);
            EXPECT_EQ(s.State, ObjectState::Dead);
            EXPECT_EQ(tint, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
            continue;
        }
        EXPECT_EQ(s._state, SoldierState::Running);
        // A runner is not dead yet, so bombs can still hit it until the fire finishes it.
        EXPECT_EQ(s.State, ObjectState::Moving) << "still alive: it can be hit again";
        EXPECT_EQ(s.Speed, 35.0f);
        EXPECT_EQ(tint, engine::Color::White());
        EXPECT_TRUE(s.IsWithinRadius(s.Position(), 2, ObjectKind::Bomb));
        const float x0 = s.Position().x;
        // 1190 steps are just short of 4 s. At 35 units per second that is about 139 units to the
        // left, and the next 20 steps pass the 4 s mark.
        world.Step(1190);
        EXPECT_EQ(s._state, SoldierState::Running);
        EXPECT_LT(s.Position().x, x0 - 130.0f) << "at five times the walking speed";
        world.Step(20);
        EXPECT_EQ(s._state, SoldierState::DyingFire) << "charred after 4 s";
        EXPECT_EQ(s.State, ObjectState::Dead);
        EXPECT_EQ(s.SpritePart()->Tint, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_FALSE(s.IsWithinRadius(s.Position(), 2, ObjectKind::Bomb));
        world.Step(100);
        EXPECT_FLOAT_EQ(s._fallRotation, -90.0f) << "lying on the flat ground";
    }
    // Only a walker runs: a kneeling soldier simply falls, its colour unchanged.
    InfantryWorld world;
    Soldier& s = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    // The state is forced, and the seed is one that would make a walker run, so the state alone
    // must prevent the running.
    s._state = SoldierState::Firing;
    GameCore::Rand = Random(SeedWithFirstDraw(true));
    s.HitByNapalm(s.Position(), 50.0f);
    EXPECT_EQ(s._state, SoldierState::Dying);
    EXPECT_EQ(s.SpritePart()->Tint, engine::Color::White());
}

}  // namespace
}  // namespace sortie::infantry_test
