/*
 * Drops single ash flakes into a small world and follows them from launch through drift, fall and
 * landing to fading out. AshWorld makes a flake from the decor template, registers it with the
 * manager and then steps the scene, so the flake moves by its normal update. The tests count in
 * frames, 300 to a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../ObjectFixtures.h"
#include "content/decor/DecorTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/decor/Ashes.h"

namespace sortie::objects_test {
namespace {

constexpr float kDt = AceObject::kDeltaTime;

class AshWorld : public ObjectWorld {
public:
    using ObjectWorld::ObjectWorld;

    // The position is set before the flake is initialized and the velocity after it is registered,
    // so the first step starts from exactly the velocity passed in.
    Ashes& Flake(engine::Vec3 at, engine::Vec3 velocity) {
        engine::SceneObject& made = scene.Instantiate(DecorTemplates{}.Ash());
        made.LocalPosition = at;
        Ashes& flake = *made.GetComponent<Ashes>();
        manager->InitializeAceObject(flake);
        manager->AddAceObject(flake);
        flake.Velocity = velocity;
        return flake;
    }
    // Destroyed objects are flushed once, after the last update, not between the steps.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.UpdateAll();
        scene.FlushDestroyed();
    }
};

TEST(AshesTest, DeadFromTheStartAndNeverHit) {
    AshWorld world;
    Ashes& flake = world.Flake({500, 300, 0}, {});
    EXPECT_EQ(flake.State, ObjectState::Dead);
    EXPECT_FALSE(flake.IsCollidable());
    EXPECT_FALSE(flake.IsWithinRadius(flake.Position(), 100, ObjectKind::Bomb));
    EXPECT_EQ(world.manager->NumAliveEnemies(), 0);
}

TEST(AshesTest, VelocityIsSubtractedAndGravityAddsToIt) {
    AshWorld world;
    Ashes& flake = world.Flake({500, 300, 0}, {20, -20, 5});
    world.Steps(1);
    // The position moves by the velocity as it was before this step's gravity, so the full 20
    // counts.
    EXPECT_NEAR(flake.Position().x, 500.0f - 20.0f * kDt, 1e-4f);
    EXPECT_NEAR(flake.Position().y, 300.0f + 20.0f * kDt, 1e-4f) << "a negative y velocity lifts it";
    EXPECT_NEAR(flake.Velocity.y, -20.0f + 100.0f * kDt, 1e-4f);
    EXPECT_EQ(flake.Velocity.z, 0.0f);
    // Gravity adds 100 a second, so the lift of -20 is used up after 0.2 s and the rest of the
    // second is falling.
    world.Steps(300);
    EXPECT_LT(flake.Position().y, 300.0f) << "then it falls ever faster";
}

TEST(AshesTest, SettlesOnASlopeAndFadesAwayInTenSeconds) {
    // A slope rising to the right from 100 to 300 over 200 columns.
    std::vector<int32_t> curve(2048, 100);
    // At 450 the ground is 150 high, so the flake starts 10 above it and lands well within the
    // first second.
    for (int x = 400; x < 2048; ++x) curve[static_cast<size_t>(x)] = std::min(300, 100 + (x - 400));
    AshWorld world(curve);
    Ashes& flake = world.Flake({450, 160, 0}, {10, 0, 0});
    world.Steps(300);
    const engine::Vec3 rest = flake.Position();
    const float ground = world.checker.GetMediumHeight(static_cast<int>(rest.x), 2) + 2.0f;
    EXPECT_EQ(rest.y, ground);
    EXPECT_EQ(flake.Velocity.x, 0.0f) << "landing stops the drift";
    world.Steps(300);
    EXPECT_EQ(flake.Position(), rest) << "it stays where it landed";

    auto* sprite = flake.sprite;
    ASSERT_NE(sprite, nullptr);
    // After 600 frames, 2 s, a tenth a second has gone and the alpha is 0.8.
    EXPECT_NEAR(sprite->Tint.a, 1.0f - 0.1f * 600.0f * kDt, 1e-3f);
    EXPECT_EQ(sprite->Tint.r, 1.0f);
    world.Steps(300 * 8 - 30);  // 9.9 s
    EXPECT_TRUE(world.Registered(flake));
    world.Steps(60);  // 10.1 s
    EXPECT_EQ(world.manager->OtherObjects().size(), 0u);
}

}  // namespace
}  // namespace sortie::objects_test
