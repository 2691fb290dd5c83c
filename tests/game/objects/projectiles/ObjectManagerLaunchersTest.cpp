/*
 * Checks what the object manager's launchers write into a projectile before its first step:
 * velocity, angle, power, crater, wobble, target and owner. Most checks read the returned object
 * straight after the launch, because stepping would change its motion. The last two tests go
 * further: one runs a cluster bomb up to its split, the other launches a mine again that is
 * switched off but still registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ProjectileWorld.h"

namespace sortie::projectiles_test {
namespace {

// Counts across both lists, so an object registered twice, or once in each list, gives 2 instead
// of 1.
int Listings(const ObjectManager& om, const AceObject* obj) {
    int n = 0;
    for (const auto* list : {&om.CollisionObjects(), &om.OtherObjects()})
        n += static_cast<int>(std::count(list->begin(), list->end(), obj));
    return n;
}

TEST(ObjectManagerLaunchersTest, BombsGetTheirVelocityTiltLevelAndPower) {
    ProjectileWorld world;
    ObjectManager& om = *world.manager;
    // The depth of 7 is there to tell launchers apart: four keep it, while the guided bomb is put
    // at depth 0.
    const engine::Vec3 at{1500.0f, 400.0f, 7.0f};
    const engine::Vec3 v{120.0f, -5.0f, 0.0f};
    struct Case {
        Bomb* Made;
        int WantPower;
        float WantZ;
    };
    // The launches happen while this table is filled, so all five are in play together and none
    // has been stepped when the checks run.
    const Case cases[] = {
        {om.AddBomb(at, v, 15.0f, 4), 50, 7.0f},
        {om.AddABomb(at, v, 15.0f, 4), 300, 7.0f},
        {om.AddMine(at, v, 15.0f, 4), 12, 7.0f},
        {om.AddGuidedBomb(at, v, 15.0f, 4, world.player), 90, 0.0f},
        {om.AddClusterBomb(at, v, 15.0f, 4), 30, 7.0f},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.Made, nullptr);
        SCOPED_TRACE(ToString(c.Made->Kind()));
        EXPECT_EQ(c.Made->Power, c.WantPower);
        EXPECT_EQ(c.Made->BombDamageLevel, 4);
        // Life starts at zero on launch, and no step has run yet to advance it.
        EXPECT_FLOAT_EQ(c.Made->Life, 0.0f);
        EXPECT_FLOAT_EQ(c.Made->Direction.x, 120.0f);
        EXPECT_FLOAT_EQ(c.Made->Tilt(), 15.0f);
        EXPECT_FLOAT_EQ(c.Made->Position().z, c.WantZ);
        EXPECT_EQ(c.Made->ObjectManager, &om);
        EXPECT_EQ(c.Made->CollisionChecker, &world.checker);
        EXPECT_EQ(Listings(om, c.Made), 1);
    }
    EXPECT_FALSE(om.ObjectPool.empty());
    // Without a template nothing is launched.
    om.BombTemplate = {};
    EXPECT_EQ(om.AddBomb(at, v, 0.0f, 1), nullptr);
}

TEST(ObjectManagerLaunchersTest, RocketsAndMissilesGetSpeedCraterWobbleAndTargets) {
    ProjectileWorld world;
    ObjectManager& om = *world.manager;
    const engine::Vec3 at{1300.0f, 450.0f, 0.0f};
    // The tank stands at the rockets' own height, 200 ahead, so it is a possible target that the
    // first launches must leave alone.
    Target& tank = world.AddTarget({1500.0f, 450.0f, 0.0f}, ObjectKind::Tank);
    struct Case {
        Rocket* Made;
        int WantPower;
        std::optional<int> WantCrater;
        bool WantPureAA;
        float WantFlimsiness;
        bool WantTarget;
    };
    // Taken from a fresh Rocket, so the first two rows check that their launchers keep the default
    // speed, whatever it is.
    const float speed = Rocket{}.RocketSpeed;
    // SideWinder has no power argument and gets 120. An empty crater means that the launcher sets
    // no radius of its own.
    const Case cases[] = {
        {om.AddRocket(at, 180.0f, 60), 60, std::nullopt, false, 3.0f, false},
        {om.AddMiniRocket(at, 180.0f, 24), 24, std::nullopt, false, 3.0f, false},
        {om.AddSideWinder(at, 180.0f), 120, 20, true, 3.0f, false},
        {om.AddSraam(at, 180.0f, 70), 70, 20, true, 5.0f, false},
        {om.AddAmraam(at, 180.0f, 220), 220, 30, true, 1.0f, false},
    };
    // Matched to the cases by index, so a new row there needs a speed here at the same place.
    const float wantSpeeds[] = {speed, speed, 250.0f, 250.0f, 300.0f};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_NE(c.Made, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Made->Power, c.WantPower);
        EXPECT_EQ(c.Made->CraterRadius, c.WantCrater);
        EXPECT_EQ(c.Made->PureAA, c.WantPureAA);
        EXPECT_FLOAT_EQ(c.Made->Flimisiness, c.WantFlimsiness);
        EXPECT_FLOAT_EQ(c.Made->RocketSpeed, wantSpeeds[i]);
        EXPECT_EQ(c.Made->Target() != nullptr, c.WantTarget);
        EXPECT_EQ(c.Made->Owner, world.player);
        EXPECT_EQ(c.Made->State, ObjectState::Moving);
        EXPECT_DOUBLE_EQ(c.Made->Angle(), 180.0);
    }
    // Homing rockets lock on anything in the path; the anti-air ones on aircraft only.
    world.player->AirCraft.HomingMissiles = true;
    // The homing setting is read at launch, so the same call that found no target above now takes
    // the tank.
    EXPECT_EQ(om.AddRocket(at, 180.0f, 60)->Target(), &tank);
    EXPECT_EQ(om.AddSideWinder(at, 180.0f)->Target(), nullptr);
    // Placed behind the tank and 2 higher, so the missile has to pass over the nearer tank to
    // choose it.
    Target& fighter = world.AddTarget({1700.0f, 452.0f, 0.0f}, ObjectKind::EnemyFighter);
    EXPECT_EQ(om.AddSraam(at, 180.0f, 70)->Target(), &fighter);
}

TEST(ObjectManagerLaunchersTest, BulletsGetDirectionSpeedAndTheSlowSettingsBoost) {
    struct Case {
        Speed Setting;
        int Kind;  // 0 gun, 1 cannon, 2 enemy
        float WantSpeed;
    };
    // Slow multiplies the player's bullets by 1.3: 450 becomes 585 and 750 becomes 975. Enemy
    // bullets stay at 7.5 on both Slow and Fast.
    const Case cases[] = {
        {Speed::Medium, 0, 450.0f}, {Speed::Slow, 0, 585.0f}, {Speed::Medium, 1, 750.0f},
        {Speed::Slow, 1, 975.0f},   {Speed::Slow, 2, 7.5f},   {Speed::Fast, 2, 7.5f},
    };
    for (const Case& c : cases) {
        ProjectileWorld world;
        // Set before the launch, because the speed is worked out there and read below without a
        // step.
        GameCore::PersistantState.GameSpeed = c.Setting;
        ObjectManager& om = *world.manager;
        const engine::Vec3 at{1300.0f, 450.0f, 0.0f};
        AircraftBullet* b = c.Kind == 0   ? om.AddBullet(at, 30.0f, 12, world.player)
                            : c.Kind == 1 ? om.Add30mmBullet(at, 30.0f, 12, world.player)
                                          : om.AddEnemyBullet(at, 30.0f, nullptr, 2.0f);
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(c.Kind);
        EXPECT_FLOAT_EQ(b->Speed, c.WantSpeed);
        // The enemy launcher takes no power, and its bullets come out with 10.
        EXPECT_EQ(b->Power, c.Kind == 2 ? 10 : 12);
        // At 30 degrees the unit direction is (cos 30, sin 30), about (0.866, 0.5).
        EXPECT_NEAR(b->Direction.x, std::sqrt(3.0f) / 2.0f, 1e-6f);
        EXPECT_NEAR(b->Direction.y, 0.5f, 1e-6f);
        EXPECT_FLOAT_EQ(b->DistanceTraveled, 0.0f);
        EXPECT_EQ(b->Kind(), c.Kind == 1 ? ObjectKind::MM30Bullet : ObjectKind::AircraftBullet);
    }
}

TEST(ObjectManagerLaunchersTest, TheClusterSplitsIntoTenSpreadBombletsAfterASecond) {
    ProjectileWorld world;
    GameCore::PersistantState.PilotState.ClusterBombUpgrade = 2;
    ObjectManager& om = *world.manager;
    ClusterBomb* cluster = om.AddClusterBomb({1500.0f, 700.0f, 0.0f}, {100.0f, 50.0f, 0.0f}, 0.0f, 3);
    ASSERT_NE(cluster, nullptr);
    // Step 300 must leave the cluster whole and step 301 must split it, which pins the moment to
    // one step.
    world.Step(300);
    EXPECT_TRUE(world.InPlay(*cluster));
    world.Step();
    EXPECT_FALSE(world.InPlay(*cluster));
    std::vector<const Bomb*> bomblets;
    for (const AceObject* o : om.OtherObjects()) {
        if (o->Kind() == ObjectKind::Bomb)
            bomblets.push_back(static_cast<const Bomb*>(o));
    }
    ASSERT_EQ(bomblets.size(), 10u);
    // Read after the cluster has left play. Its last velocity is the centre the bomblets are
    // spread around, by up to 150 on each axis.
    const engine::Vec3 parent = cluster->Direction;
    // Ten bomblets that all copied the parent's velocity would pass the limits below, so at least
    // one must differ from the first by more than 1.
    bool spread = false;
    for (const Bomb* b : bomblets) {
        EXPECT_EQ(b->Power, 16);
        EXPECT_LE(std::fabs(b->Direction.x - parent.x), 150.0f);
        EXPECT_LE(std::fabs(b->Direction.y - parent.y), 150.0f);
        spread = spread || std::fabs(b->Direction.x - bomblets[0]->Direction.x) > 1.0f;
    }
    EXPECT_TRUE(spread);
}

TEST(ObjectManagerLaunchersTest, APooledCopyComesBackOnceRegisteredAndRearmed) {
    ProjectileWorld world;
    ObjectManager& om = *world.manager;
    const float h = world.Surface();
    Mine* mine = om.AddMine({1500.0f, h + 1.0f, 0.0f}, {}, 0.0f, 2);
    engine::SceneObject& light = world.scene.CreateObject("LightTrap", &mine->Object());
    mine->LightTrap = &light;
    // Puts the mine in its armed state, with the light on, so that the next launch has something
    // to undo.
    mine->SetTrap();
    light.SetActive(true);
    // Far behind the player the window only switches it off; it stays registered.
    om.TickWindow(1500.0f + 1000.0f);
    ASSERT_FALSE(mine->Object().ActiveSelf());
    Mine* again = om.AddMine({2600.0f, 400.0f, 0.0f}, {}, 0.0f, 2);
    ASSERT_EQ(again, mine);
    // The mine was never taken off the lists, so a launch that simply added it again would give 2.
    EXPECT_EQ(Listings(om, again), 1);
    EXPECT_EQ(again->MineState, MineState::Falling);
    EXPECT_FALSE(light.ActiveSelf());
    EXPECT_TRUE(again->Object().ActiveSelf());
}

}  // namespace
}  // namespace sortie::projectiles_test
