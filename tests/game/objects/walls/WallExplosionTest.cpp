/*
 * Checks the fragments thrown when a house is destroyed: their spin, speed and size for each kind
 * of projectile, and how long the explosion lasts. The fragments draw from the shared
 * GameCore::Rand, so the expected values are worked out by running a second generator from the
 * same seed. That works just as long as the order and number of draws stay the same in both
 * places.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../ObjectFixtures.h"
#include "content/walls/WallTemplates.h"
#include "game/core/Random.h"
#include "game/objects/walls/Wall.h"
#include "game/objects/walls/WallExplosion.h"

namespace sortie::objects_test {
namespace {

// The first fragment's values, drawn from its own copy of the sequence.
struct Expected {
    engine::Vec3 Euler, Spin, Speed, Scale;
};

// Repeats the eleven draws of one fragment: three for the angle, three for the spin, two for the
// speed and three for the size. Changing that order in the game code changes the values expected
// here.
Expected FirstFragment(int32_t seed, float spinFactor, bool rocket, bool doubleY, float dirX) {
    Random r(seed);
    const auto d = [&r] { return static_cast<float>(r.NextDouble()); };
    Expected e;
    // The variables are set from left to right, so r1 holds the first number drawn.
    const float r1 = d(), r2 = d(), r3 = d();
    e.Euler = {r1 * 360.0f, r2 * 360.0f, r3 * 360.0f};
    const float r4 = d(), r5 = d(), r6 = d();
    // Each axis lies within 40 either way before the factor, so up to 200 with factor 5 and up to
    // 80 with factor 2.
    e.Spin = engine::Vec3{(2 * r4 - 1) * 40, (2 * r5 - 1) * 40, (2 * r6 - 1) * 40} * spinFactor;
    const float r7 = d(), r8 = d();
    // Sideways speed lies within 60 either way, and a rocket shifts it by 60 against its flight.
    // Upward speed runs from 0 to 90, or to 180 when doubled. The tests compare for equality, so
    // the order of the arithmetic matters too.
    e.Speed = {(2 * r7 - 1) * 30 * 2 - (rocket ? 60.0f * dirX : 0.0f), r8 * 90 * (doubleY ? 2.0f : 1.0f), 0};
    const float r9 = d(), r10 = d(), r11 = d();
    e.Scale = {5 + 5 * r9, 5 + 5 * r10, 5 + 5 * r11};
    return e;
}

TEST(WallExplosionTest, SixFragmentsThrownByTheKindThatDestroyedTheHouse) {
    struct Case {
        ObjectKind Projectile;
        float Spin;
        bool Rocket;
        bool DoubleY;
    };
    // Rockets and missiles push sideways as well as throwing high, bombs and napalm just throw
    // high, and bullets or no projectile give the weaker burst.
    for (const Case& c :
         {Case{ObjectKind::Rocket, 5, true, true}, Case{ObjectKind::Missile, 5, true, true},
          Case{ObjectKind::Bomb, 5, false, true}, Case{ObjectKind::ABomb, 5, false, true},
          Case{ObjectKind::Napalm, 5, false, true}, Case{ObjectKind::AircraftBullet, 2, false, false},
          Case{ObjectKind::None, 2, false, false}}) {
        ObjectWorld world;
        // Seeded after the world is built, so numbers drawn during its setup cannot shift the
        // sequence.
        GameCore::Rand = Random(4242);
        engine::SceneObject& made = world.scene.Instantiate(WallTemplates{}.Explosion());
        made.LocalPosition = {700, 215, 0};
        auto& explosion = *made.GetComponent<WallExplosion>();
        explosion.StartExplosion(&world.checker, c.Projectile, {1, 0, 0});

        ASSERT_EQ(explosion.walls.size(), 6u) << ToString(c.Projectile);
        for (Wall* wall : explosion.walls) {
            EXPECT_EQ(wall->Object().Parent(), &made);
            EXPECT_EQ(wall->Object().LocalPosition, engine::Vec3{});
            EXPECT_EQ(wall->CollisionChecker, &world.checker);
            EXPECT_TRUE(wall->Object().ActiveSelf());
        }
        const Expected e = FirstFragment(4242, c.Spin, c.Rocket, c.DoubleY, 1.0f);
        const Wall& first = *explosion.walls.front();
        EXPECT_EQ(first.EulerAngles(), e.Euler);
        EXPECT_EQ(first.RotationSpeed, e.Spin) << ToString(c.Projectile);
        EXPECT_EQ(first.Speed, e.Speed) << ToString(c.Projectile);
        EXPECT_EQ(first.Object().LocalScale, e.Scale);
        // Six fragments of eleven draws each.
        Random after(4242);
        // Skipping 6 times 11 numbers and comparing the next one shows that exactly 66 were drawn,
        // no more and no fewer.
        for (int i = 0; i < 66; ++i) after.NextDouble();
        EXPECT_EQ(GameCore::Rand.NextDouble(), after.NextDouble());
    }
}

TEST(WallExplosionTest, ARocketFlyingRightThrowsTheWallBackLeft) {
    ObjectWorld world;
    engine::SceneObject& made = world.scene.Instantiate(WallTemplates{}.Explosion());
    auto& explosion = *made.GetComponent<WallExplosion>();
    // No seed is set, because the limits below hold for whatever numbers are drawn.
    explosion.StartExplosion(&world.checker, ObjectKind::Rocket, {1, 0, 0});
    for (const Wall* wall : explosion.walls) {
        // Doubled from [−30, 30), then 60 against the flight.
        EXPECT_LT(wall->Speed.x, 0.0f);
        // The lowest draw gives −60, and the push takes off another 60.
        EXPECT_GE(wall->Speed.x, -120.0f);
    }
}

TEST(WallExplosionTest, GoesOnceItsFragmentsAreGone) {
    ObjectWorld world(FlatCurve(4096, 200));
    engine::SceneObject& made = world.scene.Instantiate(WallTemplates{}.Explosion());
    made.LocalPosition = {700, 215, 0};
    auto& explosion = *made.GetComponent<WallExplosion>();
    // Not made by a launcher, so the test has to initialize and register it by hand.
    world.manager->InitializeAceObject(explosion);
    world.manager->AddAceObject(explosion);
    explosion.StartExplosion(&world.checker, ObjectKind::Bomb, {});
    // After 3000 updates the fragments are still there, and the explosion must stay registered
    // while they are.
    for (int i = 0; i < 300 * 10; ++i) world.scene.UpdateAll();
    world.scene.FlushDestroyed();
    EXPECT_TRUE(world.Registered(explosion)) << "fragments still resting";
    for (int i = 0; i < 300 * 15; ++i) {
        world.scene.UpdateAll();
        world.scene.FlushDestroyed();
    }
    // The explosion may have been destroyed by now, so the list is checked instead of the
    // reference.
    EXPECT_TRUE(world.manager->OtherObjects().empty());
}

}  // namespace
}  // namespace sortie::objects_test
