#include <gtest/gtest.h>

#include <cmath>

#include "AirWorld.h"
#include "content/ground/GroundTemplates.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/air/Missile.h"
#include "game/objects/ground/Truck.h"

namespace sortie::air_test {
namespace {

// A missile of the air template, launched at p along `angle`.
Missile& Launched(AirWorld& world, engine::Vec3 p, double angle) {
    engine::SceneObject* made =
        world.manager->CreateFromTemplate(world.manager->MissileTemplate, p, engine::Quat::Identity());
    Missile& missile = *made->GetComponent<Missile>();
    world.manager->InitializeAceObject(missile);
    missile.Fire();
    missile.Angle = angle;
    world.manager->AddAceObject(missile);
    return missile;
}

// The truck launches the missile it carries along the way it points on the truck, and it then
// flies on its own.
TEST(MissileTest, TheTruckLaunchesItsMissileAlongItsRail) {
    for (const bool drivingRight : {false, true}) {
        AirWorld world;
        world.manager->TruckTemplate = GroundTemplates{}.Truck();
        world.manager->TemplateDict.clear();
        auto& truck = world.Spawn<Truck>(ObjectType::Truck, 3400);
        ASSERT_NE(truck.Missile, nullptr);
        Missile& missile = *truck.Missile;
        EXPECT_TRUE(missile.Object().IsChildOf(truck.Object()));
        EXPECT_EQ(missile.State, ObjectState::Inactive);
        EXPECT_FALSE(world.Registered(missile));
        if (drivingRight)
            truck.FlipDirection();
        for (int i = 0; i < 300 * 6 && !truck._firedMissile; ++i) world.Step();
        ASSERT_TRUE(truck._firedMissile);
        EXPECT_EQ(missile.Object().Parent(), nullptr);
        EXPECT_TRUE(world.Registered(missile));
        EXPECT_EQ(missile.State, ObjectState::Moving);
        EXPECT_EQ(missile.Power, 120);
        EXPECT_FALSE(missile.MustBeDestroyed);
        // On flat ground the rail points 8 degrees up, ahead of the truck.
        const engine::Vec3 heading = missile.Heading();
        EXPECT_NEAR(heading.y, std::sin(8.0f * 0.0174532924f), 0.01f);
        EXPECT_EQ(heading.x > 0.0f, drivingRight);
        const engine::Vec3 at = missile.Position();
        world.Step(30);
        EXPECT_GT(std::fabs(missile.Position().x - at.x), 10.0f);
    }
}

TEST(MissileTest, TurnsTowardThePlayerAtMost45DegreesASecond) {
    AirWorld world;
    world.MovePlayer({3000.0f, 450.0f, 0.0f});
    // Flying left, the player straight above.
    Missile& missile = Launched(world, {3000.0f, 300.0f, 0.0f}, 0.0);
    world.Step();
    EXPECT_NEAR(missile.Angle, -45.0 * 1.5 / 300.0, 1e-4);
    world.Step(299);
    EXPECT_NEAR(missile.Angle, -45.0 * 1.5, 0.01);
    // Cloaked, it flies straight on.
    world.Cloak();
    const double angle = missile.Angle;
    world.Step(30);
    EXPECT_EQ(missile.Angle, angle);
}

TEST(MissileTest, TheGroundCannotSetItOffInItsFirstSecond) {
    AirWorld world;
    world.MovePlayer({2000.0f, 450.0f, 0.0f});
    world.Cloak();
    // Buried just under the surface, flying left through the ground for a second: 211.5 units.
    Missile& missile = Launched(world, {3030.0f, world.Surface() - 2.0f, 0.0f}, 0.0);
    auto& heli = world.Spawn<Helicopter>(ObjectType::Helicopter, 2815);
    world.Step(299);
    EXPECT_TRUE(world.Registered(missile));
    world.Step(3);
    EXPECT_FALSE(world.Registered(missile)) << "armed, the ground sets it off";
    EXPECT_LT(world.checker.GetHeight(2818), static_cast<int32_t>(world.Surface())) << "a crater";
    EXPECT_EQ(heli.State, ObjectState::Dead) << "its blast of 120 brings down the helicopter beside it";
}

TEST(MissileTest, ItHitsThePlayerAtOnce) {
    AirWorld world;
    const engine::Vec3 p = world.player->Position() + engine::Vec3{3.0f, 0.0f, 0.0f};
    Missile& missile = Launched(world, p, 0.0);
    // Its first step, long before it is armed.
    world.Step();
    EXPECT_FALSE(world.Registered(missile));
}

TEST(MissileTest, ThePlayerFliesThroughAMissileButCanShootItDown) {
    AirWorld world;
    Missile& missile = Launched(world, world.player->Position(), 0.0);
    EXPECT_EQ(world.player->IsCollisionWithObject(), 0.0f);
    EXPECT_TRUE(world.Registered(missile));
    EXPECT_FALSE(missile.Collided);
    // A bullet's probe finds it.
    AceObject* hit = world.checker.CollisionWithObject(missile.Position() + engine::Vec3{4.0f, 0.0f, 0.0f},
                                                       ObjectKind::AircraftBullet, nullptr, false);
    EXPECT_EQ(hit, &missile);
}

TEST(MissileTest, IntoTheWaterItIsGoneOnce) {
    AirWorld world(300);
    world.MovePlayer({2000.0f, 450.0f, 0.0f});
    world.Cloak();
    Missile& missile = Launched(world, {3000.0f, 305.0f, 0.0f}, 90.0);
    missile.Life = 1.5f;
    world.Step(30);
    EXPECT_FALSE(world.Registered(missile));
    EXPECT_TRUE(world.manager->CollisionObjects().empty());
}

}  // namespace
}  // namespace sortie::air_test
