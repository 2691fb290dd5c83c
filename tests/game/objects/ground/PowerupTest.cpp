/*
 * Steps a powerup crate frame by frame in a GroundWorld and checks its rise, its sway, the magnet
 * and its removal. The tests that need a live crate get it from one helper, which places it before
 * the manager initializes and registers it, and then call Update directly. Whether a crate was
 * collected or left the world is read from its registration with the manager.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GroundFixtures.h"
#include "game/core/Random.h"
#include "game/objects/Powerup.h"
#include "game/persistence/AircraftState.h"

namespace sortie::ground_test {
namespace {

constexpr float kDt = 1.0f / 300.0f;

engine::Template Crate() {
    return [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Crate", parent);
        root.AddComponent<Powerup>();
        return root;
    };
}

Powerup& Drop(GroundWorld& world, engine::Vec3 at, PowerupType type = PowerupType::Hp) {
    Powerup& crate = *world.scene.Instantiate(Crate()).GetComponent<Powerup>();
    crate.Object().LocalPosition = at;
    crate.Type = type;
    world.manager->InitializeAceObject(crate);
    world.manager->AddAceObject(crate);
    return crate;
}

TEST(PowerupTest, MagnetPull) {
    struct Case {
        float Distance;
        int Level;
        float PerSecond;
    };
    // The pull grows in proportion to the level and falls with the square of the distance: level 2
    // gives 20 at 100 and 80 at 50, and level 5 at 200 gives 20 × 5/2 / 4 = 12.5. Distance 0 must
    // give 0, not a division by zero.
    for (const Case& c :
         {Case{100, 2, 20}, Case{50, 2, 80}, Case{100, 0, 0}, Case{200, 5, 12.5f}, Case{0, 3, 0}}) {
        const engine::Vec3 step = Powerup::MagnetStep({0, c.Distance, 0}, c.Level, 1.0f);
        EXPECT_NEAR(step.y, c.PerSecond, 1e-3f) << c.Distance << " level " << c.Level;
        EXPECT_EQ(step.x, 0.0f);
    }
}

TEST(PowerupTest, RisesAndSwaysReversingEveryTwoSeconds) {
    GroundWorld world;
    // Reseeding comes after the world is built and before Drop, so the crate's sway is the first
    // draw from this seed and probe can repeat it.
    GameCore::Rand = Random(17);
    Random probe(17);
    const auto sway = static_cast<float>(probe.NextDouble() - 0.5);
    Powerup& crate = Drop(world, {1000, 250, 0});
    crate.Player = nullptr;
    EXPECT_FLOAT_EQ(crate._xDir, sway);
    crate.Update();
    EXPECT_FLOAT_EQ(crate._xDir, -sway) << "the first frame reverses the drawn sway";
    EXPECT_NEAR(crate.Direction.x, -sway * kDt, 1e-7f);
    EXPECT_NEAR(crate.Position().y, 250.0f + 1.5f * 30.0f * kDt, 1e-4f);
    for (int i = 0; i < 599; ++i) crate.Update();
    EXPECT_FLOAT_EQ(crate._xDir, -sway);
    for (int i = 0; i < 2; ++i) crate.Update();
    EXPECT_FLOAT_EQ(crate._xDir, sway) << "and again after 2 s";
    // Two seconds of one sway, then the other way back: near its start again.
    EXPECT_NEAR(crate.Direction.x, -sway * 2.0f + sway * kDt, 0.02f);
}

TEST(PowerupTest, PickupWithAndWithoutMagnet) {
    struct Case {
        int Magnet;
        float Distance;
        bool Collected;
    };
    // The 300 frames are one second, in which a crate rises about 45 units, so the one at 60
    // without a magnet only gets farther away.
    for (const Case& c : {Case{0, 60, false}, Case{0, 10, true}, Case{4, 60, true}}) {
        GroundWorld world;
        AircraftState aircraft;
        aircraft.MagnetLevel = c.Magnet;
        GameCore::AircraftState = &aircraft;
        world.MovePlayer({3000, 400, 0});
        Powerup& crate = Drop(world, {3000 - c.Distance, 400, 0});
        for (int i = 0; i < 300 && world.Registered(crate); ++i) crate.Update();
        EXPECT_EQ(!world.Registered(crate), c.Collected) << c.Magnet << " at " << c.Distance;
    }
}

TEST(PowerupTest, GoneOnceItFloatsOutOfTheWorld) {
    GroundWorld world;
    // One frame lifts the crate by 0.15, from 759.9 to 760.05, and that same update must remove
    // it. Clearing Player rules out a pickup as the cause.
    Powerup& crate = Drop(world, {1000, 759.9f, 0});
    crate.Player = nullptr;
    crate.Update();
    EXPECT_FALSE(world.Registered(crate));
    GameCore::GamePaused = true;
    Powerup& held = Drop(world, {1000, 300, 0});
    held.Update();
    EXPECT_EQ(held.Position().y, 300.0f);
}

}  // namespace
}  // namespace sortie::ground_test
