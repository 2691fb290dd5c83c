/*
 * Checks the two rebels that build on the soldier: one fires slanted volleys, the other aims and
 * launches a rocket. Tests about chance seed the shared generator at the exact point where the
 * draw matters. The bazooka fixture brings its rebel to the aiming state in two steps, and its
 * tests then set the aim time to zero to make it launch on the next step. From there they follow
 * the clear line, the blocked line, the window post and the turn towards the player.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InfantryWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/infantry/BazookaRebel.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/infantry/Rebel.h"

namespace sortie::infantry_test {
namespace {

constexpr float kRad2Deg = 57.29578f;

// A second generator with the same seed predicts the slant. This works only while the slant is the
// first draw the spawn takes, so an earlier draw added there would break the test.
TEST(RebelTest, QuickerVolleysWithARandomSlant) {
    InfantryWorld world;
    GameCore::Rand = Random(42);
    Random same(42);
    const float slant = (static_cast<float>(same.NextDouble()) - 0.5f) * 2.0f;
    Rebel& r = world.Spawn<Rebel>(ObjectType::Rebel, 1500);
    EXPECT_EQ(r.Speed, 11.0f);
    EXPECT_FLOAT_EQ(r.ShotPauseDelay, 0.25f / 1.5f);
    EXPECT_EQ(r.Points, 50);
    EXPECT_TRUE(r.MustBeDestroyed);
    EXPECT_EQ(r._aimError, slant);
    world.MovePlayer({1700.0f, 450.0f, 0.0f});
    r.ReloadTimer = 0.0f;
    world.Step(2);
    const std::vector<Shot*> shots = world.All<Shot>();
    ASSERT_EQ(shots.size(), 1u);
    const engine::Vec3 d = shots[0]->Direction.Normalized();
    // The slant, from -1 up to just below 1, shifts the sideways part of the shot. At 0 the ratio
    // is -1/2, the plain soldier's slope; at -1 the shot leaves at 45 degrees, and near 1 it goes
    // almost straight up.
    EXPECT_NEAR(d.x / d.y, (slant - 1.0f) / 2.0f, 1e-4f);
    // The shots fall on steps 2, 52 and 102, since a pause of 0.25 / 1.5 s is 50 frames. The count
    // is taken at step 112.
    world.Step(110);
    EXPECT_EQ(world.All<Shot>().size(), 3u) << "three shots 50 frames apart";
}

TEST(RebelTest, InsideAHouseOnlyBulletsReachIt) {
    struct Case {
        ObjectKind Kind;
        bool InHouse;
        bool Hit;
    };
    // In a house even the 30 mm bullet misses and just the aircraft bullet hits. The last two
    // cases show that the same position can be hit once the rebel is outside.
    for (const Case& c :
         {Case{ObjectKind::AircraftBullet, true, true}, Case{ObjectKind::MM30Bullet, true, false},
          Case{ObjectKind::Bomb, true, false}, Case{ObjectKind::Rocket, true, false},
          Case{ObjectKind::Bomb, false, true}, Case{ObjectKind::Napalm, false, true}}) {
        InfantryWorld world;
        Rebel& r = world.Spawn<Rebel>(ObjectType::Rebel, 1500);
        BazookaRebel& b = world.Spawn<BazookaRebel>(ObjectType::BazookaRebel, 1600);
        r.InHouse = b.InHouse = c.InHouse;
        EXPECT_EQ(r.IsWithinRadius(r.Position(), 2, c.Kind), c.Hit) << ToString(c.Kind) << c.InHouse;
        EXPECT_EQ(b.IsWithinRadius(b.Position(), 2, c.Kind), c.Hit) << ToString(c.Kind) << c.InHouse;
    }
}

// A walking plain soldier may run off burning, depending on a random draw. Twelve seeds vary that
// draw to show that neither rebel takes that path.
TEST(RebelTest, NapalmCharsButNeverSetsARebelRunning) {
    for (int32_t seed = 1; seed <= 12; ++seed) {
        InfantryWorld world;
        Rebel& r = world.Spawn<Rebel>(ObjectType::Rebel, 1500);
        BazookaRebel& b = world.Spawn<BazookaRebel>(ObjectType::BazookaRebel, 1600);
        // Seeded after both spawns, because spawning draws from the same generator and would use
        // up the start of the sequence.
        GameCore::Rand = Random(seed);
        r.HitByNapalm(r.Position(), 50.0f);
        b.HitByNapalm(b.Position(), 50.0f);
        for (Soldier* s : {static_cast<Soldier*>(&r), static_cast<Soldier*>(&b)}) {
            EXPECT_EQ(s->_state, SoldierState::Dying);
            EXPECT_EQ(s->SpritePart()->Tint, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        }
        EXPECT_TRUE(b.MoveObject->ActiveSelf());
        EXPECT_FALSE(b.FireObject->ActiveSelf());
    }
}

// Aim is measured from the way the rebel faces, negative upwards and positive downwards, so
// mirrored targets give the same angle on both sides. For example 57.7 down over 100 ahead is 30
// degrees either way.
TEST(BazookaAimTest, AnglesAndRocketHeadings) {
    struct Case {
        engine::Vec3 Target;
        bool FacingLeft;
        float Aim;
    };
    for (const Case& c : {Case{{-100, 100, 0}, true, -45.0f}, Case{{-100, 0, 0}, true, 0.0f},
                          Case{{-100, -57.7f, 0}, true, 30.0f},  // below ahead is a small downward aim
                          Case{{0, 100, 0}, true, -90.0f}, Case{{100, 100, 0}, false, -45.0f},
                          Case{{100, -57.7f, 0}, false, 30.0f}}) {
        EXPECT_NEAR(BazookaRebel::AimAngleFor({}, c.Target, c.FacingLeft), c.Aim, 0.05f)
            << c.Target.x << "," << c.Target.y;
    }
    for (const bool left : {true, false}) {
        // An aim of 45° up sends the rocket up and forward.
        const engine::Vec3 d = BazookaRocket::FlightDirection(BazookaRebel::RocketAngleFor(-45.0f, left));
        EXPECT_NEAR(d.x, left ? -0.7071f : 0.7071f, 1e-4f);
        EXPECT_NEAR(d.y, 0.7071f, 1e-4f);
    }
}

class BazookaTest : public ::testing::Test {
protected:
    // The player hangs still 300 units to the left and 200 above the ground, and the zero reload
    // timer lets the rebel kneel at once.
    BazookaRebel& Aiming() {
        BazookaRebel& b = world.Spawn<BazookaRebel>(ObjectType::BazookaRebel, 1500);
        world.MovePlayer({1200.0f, world.Surface() + 200.0f, 0.0f});
        world.player->Direction = {};
        b.ReloadTimer = 0.0f;
        // Kneels on the first frame, aims from the second.
        world.Step(2);
        return b;
    }
    std::vector<BazookaRocket*> Rockets() const { return world.All<BazookaRocket>(); }
    InfantryWorld world;
};

TEST_F(BazookaTest, AimsThenFiresOverAClearLineAndWalksOn) {
    BazookaRebel& b = Aiming();
    ASSERT_EQ(b._state, SoldierState::Firing);
    EXPECT_TRUE(b.FireObject->ActiveSelf());
    EXPECT_FALSE(b.MoveObject->ActiveSelf());
    // The wait is drawn from 0.75 to 2.25 s, and one aiming frame at speed 1.5 may already have
    // been taken off it, hence the lower bound.
    EXPECT_GE(b._aimTime, 0.75f - 1.5f * kDt - 1e-6f);
    EXPECT_LT(b._aimTime, 2.25f);
    const float expectedAim = BazookaRebel::AimAngleFor(b.Position(), world.player->Position(), true);
    EXPECT_NEAR(b._aimAngle, expectedAim, 1e-3f);
    EXPECT_NEAR(b.Barrel->LocalEulerAngles().z, -expectedAim, 1e-2f);
    // Running the wait out by hand makes the next step the launch, whatever was drawn.
    b._aimTime = 0.0f;
    world.Step();
    // The rebel's own hit circle reaches past its muzzle and does not block it.
    const std::vector<BazookaRocket*> rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->Power, 40);
    EXPECT_EQ(rockets[0]->Owner, nullptr);
    EXPECT_FALSE(rockets[0]->MustBeDestroyed);
    EXPECT_NEAR(rockets[0]->Angle, b._aimAngle, 1.0);
    EXPECT_EQ(b._state, SoldierState::Moving);
    EXPECT_TRUE(b.MoveObject->ActiveSelf());
}

TEST_F(BazookaTest, ABlockedLineIsRetriedEveryThreeQuartersOfASecond) {
    BazookaRebel& b = Aiming();
    const engine::Vec3 muzzle = b.FirePos->WorldPosition();
    const engine::Vec3 toward = (world.player->Position() - muzzle).Normalized();
    // The wall stands 12 units along the line from the muzzle to the player. The muzzle is read
    // after aiming, since the barrel turns with the aim.
    Block& wall = world.AddBlock(muzzle + toward * 12.0f, 3);
    b._aimTime = 0.0f;
    world.Step();
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(b._state, SoldierState::Firing);
    // The retry wait loses its first 0.005 s in the same step, leaving 0.745 s, or 149 frames. So
    // 140 steps are too few even with the wall gone, and 20 more are enough.
    EXPECT_NEAR(b._aimTime, 0.75f - kDt * 1.5f, 1e-5f);
    world.manager->RemoveAceObject(wall);
    world.Step(140);
    EXPECT_TRUE(Rockets().empty()) << "0.75 s of aim time is 0.5 s of play at speed 1.5";
    world.Step(20);
    EXPECT_EQ(Rockets().size(), 1u);
}

TEST_F(BazookaTest, AtAWindowItWaitsLongerAndKeepsAiming) {
    world.MovePlayer({1200.0f, world.Surface() + 200.0f, 0.0f});
    world.player->Direction = {};
    const engine::Vec3 window{1500.0f, world.Surface() + 40.0f, 0.0f};
    auto* b = dynamic_cast<BazookaRebel*>(
        world.manager->AddSoldier(window, SoldierState::Standing, ObjectType::BazookaRebel));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_state, SoldierState::Firing);
    EXPECT_TRUE(b->wasStanding);
    // A window post waits 6 s longer than a walker: 0.75 to 2.25 becomes 6.75 to 8.25.
    EXPECT_GE(b->_aimTime, 6.75f);
    EXPECT_LT(b->_aimTime, 8.25f);
    for (engine::SpriteRenderer* r : b->Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (r->Object().Name != "BossStar") {
            EXPECT_EQ(r->Order, 0) << r->Object().Name;
        }
    }
    b->_aimTime = 0.0f;
    world.Step();
    EXPECT_EQ(Rockets().size(), 1u);
    EXPECT_EQ(b->_state, SoldierState::Firing) << "back at its post, aiming again";
    EXPECT_GE(b->_aimTime, 6.75f);
    EXPECT_EQ(b->Position(), window);
}

TEST_F(BazookaTest, TurnsToFaceThePlayer) {
    BazookaRebel& b = Aiming();
    const float x = b.Position().x;
    world.MovePlayer({1800.0f, world.Surface() + 200.0f, 0.0f});
    world.Step();
    EXPECT_EQ(b._direction, 1);
    // Turning round shifts the rebel 5 units the new way, and the aim is then taken from that new
    // position.
    EXPECT_NEAR(b.Position().x, x + 5.0f, 1e-4f);
    EXPECT_NEAR(b._aimAngle, BazookaRebel::AimAngleFor(b.Position(), world.player->Position(), false), 1e-3f);
}

}  // namespace
}  // namespace sortie::infantry_test
