/*
 * Checks how rockets pick a target, turn towards it, mark it and deal damage. A rocket locks when
 * the manager launches it, and each step of the world then turns and moves it until it strikes or
 * is removed. The lock marker is a scene object of its own whose life follows the lock, so the
 * tests search the whole scene to see that it has gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProjectileWorld.h"
#include "game/objects/projectiles/LockMarker.h"

namespace sortie::projectiles_test {
namespace {

TEST(RocketTest, AntiAircraftMissilesDoAFifthToWhatDoesNotFly) {
    struct Case {
        int Power;
        bool PureAA, Ground, Airborne;
        int Want;
    };
    // A fifth is taken in whole numbers: 122 / 5 gives 24. The fourth row shows that a ground
    // target gets the fifth even when it is also airborne, and the last two that rockets without
    // PureAA keep their full power.
    const Case cases[] = {
        {120, true, false, false, 24}, {120, true, true, false, 24}, {120, true, false, true, 120},
        {122, true, true, true, 24},   {60, false, true, false, 60}, {60, false, false, false, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rocket::StrikeDamage(c.Power, c.PureAA, c.Ground, c.Airborne), c.Want)
            << c.Power << c.PureAA;
}

// Homing rockets for the player, each with a bare lock marker.
void ArmHomingRockets(ProjectileWorld& world) {
    world.player->AirCraft.HomingMissiles = true;
    // The template wraps the plain rocket recipe, so it has to be in place before AddRocket is
    // called. The marker object it supplies is bare; the LockMarker component found on it later is
    // added when the lock is made.
    world.manager->RocketTemplate = [](engine::Scene& s,
                                       engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Recipe<Rocket>("Rocket", true)(s, parent);
        root.GetComponent<Rocket>()->TargetLockTemplate = [](engine::Scene& sc,
                                                             engine::SceneObject* p) -> engine::SceneObject& {
            return sc.CreateObject("TargetLock", p);
        };
        return root;
    };
}

TEST(RocketTest, AHomingRocketTurnsAtMost145TimesGlobalSpeedPerSecondAndMarksItsTarget) {
    ProjectileWorld world;
    ArmHomingRockets(world);
    const engine::Vec3 from{1300.0f, 450.0f, 0.0f};
    Target& target = world.AddTarget({1500.0f, 465.0f, 0.0f}, ObjectKind::Helicopter, 1000.0f, 0);
    // The player fires along heading + 180: this one flies to the right.
    Rocket* rocket = world.manager->AddRocket(from, 180.0f, 60);
    ASSERT_NE(rocket, nullptr);
    ASSERT_EQ(rocket->Target(), &target);
    EXPECT_EQ(rocket->Owner, world.player);
    ASSERT_NE(rocket->LockMarkerOf(), nullptr);
    const engine::SceneObject* marker = &rocket->LockMarkerOf()->Object();
    EXPECT_FLOAT_EQ(marker->WorldPosition().x, 1500.0f);
    EXPECT_FLOAT_EQ(marker->WorldPosition().z, LockMarker::kDepth);

    world.Step();
    // The rocket flies opposite to its angle, so the wanted angle comes from the offset with both
    // signs turned. At 300 steps a second the first step covers 200 × 1.5 / 300 = 1 unit, which
    // leaves (-199, -15) and about -175.7 degrees, the same as 184.3.
    const float wanted =
        static_cast<float>(std::atan2(-15.0, -200.0 + 200.0 * 1.5 * kDt) * 57.29577951308232);
    EXPECT_LT(std::fabs(wanted + 180.0f), 5.0f);
    // The target asks for a turn of about 4.3 degrees, but one step allows 145 × 1.5 / 300 =
    // 0.725, so the limit decides the result.
    EXPECT_NEAR(rocket->Angle(), 180.0 + 145.0 * 1.5 * kDt, 1e-4);
    EXPECT_NEAR(rocket->Position().x,
                from.x - 200.0f * std::cos(static_cast<float>(rocket->Angle()) * 0.0174532924f) * 1.5f * kDt,
                1e-3f);

    // The marker stays where the lock was made while the target moves on.
    target.SetPosition({1560.0f, 500.0f, 0.0f});
    world.Step(3);
    ASSERT_EQ(rocket->LockMarkerOf(), marker->GetComponent<LockMarker>());
    EXPECT_FLOAT_EQ(marker->WorldPosition().x, 1500.0f);
    EXPECT_FLOAT_EQ(marker->WorldPosition().y, 465.0f);

    // Gone with the rocket, even though a pooled rocket is only switched off.
    world.manager->RemoveAceObject(*rocket);
    world.Step();
    EXPECT_TRUE(world.scene.FindComponents<LockMarker>(true).empty());
}

TEST(RocketTest, ATargetTakenOutOfPlayIsLetGoAndItsMarkerGoes) {
    ProjectileWorld world;
    ArmHomingRockets(world);
    Target& target = world.AddTarget({1500.0f, 455.0f, 0.0f}, ObjectKind::Helicopter);
    Rocket* rocket = world.manager->AddRocket({1300.0f, 450.0f, 0.0f}, 180.0f, 60);
    ASSERT_EQ(rocket->Target(), &target);
    // The reference to the target dangles once the scene has destroyed it, so the rest of the test
    // looks at the rocket alone.
    world.scene.Destroy(target.Object());
    world.Step(2);
    EXPECT_EQ(rocket->Target(), nullptr);
    EXPECT_TRUE(world.scene.FindComponents<LockMarker>(true).empty());
    EXPECT_TRUE(world.InPlay(*rocket));
    // With no target left the rocket flies on, and its angle must not change at all.
    const double angle = rocket->Angle();
    world.Step();
    EXPECT_DOUBLE_EQ(rocket->Angle(), angle);
}

TEST(RocketTest, ASideWinderOnATankCutsTwentyAndDoesAFifthOnAnAircraftItsAll) {
    for (const bool airborne : {false, true}) {
        ProjectileWorld world;
        const float h = world.Surface();
        Target& target = world.AddTarget({1400.0f, h + 12.0f, 0.0f},
                                         airborne ? ObjectKind::EnemyFighter : ObjectKind::Tank, 1000.0f, 10);
        target.IsAirborne = airborne;
        Rocket* rocket = world.manager->AddSideWinder({1300.0f, h + 12.0f, 0.0f}, 180.0f);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->Power, 120);
        EXPECT_FLOAT_EQ(rocket->RocketSpeed, 250.0f);
        // The missile locks on to the airborne target and not on the tank, which it hits by flying
        // straight along the same height.
        EXPECT_EQ(rocket->Target() != nullptr, airborne);
        rocket->Flimisiness = 0.0f;
        ASSERT_GT(world.StepUntilGone(*rocket, 300), 0);
        // The tank loses 120 / 5 = 24 and keeps 976; the aircraft loses the whole 120 and keeps
        // 880.
        EXPECT_FLOAT_EQ(target.hp, 1000.0f - (airborne ? 120.0f : 24.0f)) << airborne;
        EXPECT_EQ(world.Active(ExplosionType::Rocket), 1);
        // The crater stays 20 whatever the damage: the cut reaches 8 below the ground here.
        const int cut = static_cast<int>(h) - world.checker.GetHeight(1390);
        EXPECT_NEAR(cut, 8, 2);
    }
}

TEST(RocketTest, OnlyARocketOfAnotherOwnerHurtsThePlayer) {
    for (const bool enemy : {false, true}) {
        ProjectileWorld world;
        Target& heli = world.AddTarget({3000.0f, 400.0f, 0.0f}, ObjectKind::BigHeli);
        // The rocket starts on top of the player, so the first step already decides whether it
        // strikes.
        Rocket* rocket = world.manager->AddMiniRocket(world.player->Position(), 0.0f, 30);
        ASSERT_NE(rocket, nullptr);
        if (enemy)
            rocket->Owner = &heli;
        world.Step();
        EXPECT_EQ(world.InPlay(*rocket), !enemy);
        EXPECT_EQ(world.Active(ExplosionType::Rocket), enemy ? 1 : 0);
    }
}

}  // namespace
}  // namespace sortie::projectiles_test
