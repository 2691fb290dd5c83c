/*
 * Launches bazooka rockets in an InfantryWorld and checks their flight, their wobble and what a
 * burst does on ground, object, water or player. A rocket is created from its template,
 * initialized by the manager, given its angle and wobble, started with Init and only then
 * registered; both launch sequences keep that order. The world is then stepped as a whole, so a
 * rocket that has burst shows by no longer being in play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InfantryWorld.h"
#include "game/objects/infantry/BazookaRocket.h"

namespace sortie::infantry_test {
namespace {

class BazookaRocketTest : public ::testing::Test {
protected:
    BazookaRocket& Launch(engine::Vec3 at, double angle, float wobble = 0.0f) {
        engine::SceneObject* made = world.manager->CreateFromTemplate(recipe, at, engine::Quat::Identity());
        BazookaRocket& rocket = *made->GetComponent<BazookaRocket>();
        rocket.Power = 40;
        world.manager->InitializeAceObject(rocket);
        // Angle and wobble are set after the manager's initialization and before Init, so that the
        // flight starts with the values the test asked for.
        rocket.Angle = angle;
        rocket.RandAmount = wobble;
        rocket.Init();
        world.manager->AddAceObject(rocket);
        return rocket;
    }

    InfantryWorld world;
    // Declared after world because its initializer reads the templates from it.
    engine::Template recipe = world.templates.BazookaRocket();
};

TEST_F(BazookaRocketTest, FliesAlongItsAngleWobblingAndNeverStrikesItself) {
    const engine::Vec3 start{1500.0f, world.Surface() + 200.0f, 0.0f};
    BazookaRocket& rocket = Launch(start, 0.0);
    world.Step(60);
    ASSERT_TRUE(world.InPlay(rocket)) << "armed after 0.1 s, it still flies";
    // Angle 0 flies to the left. Sixty frames are 0.2 s, so the rocket covers 141 × 1.5 × 0.2 =
    // 42.3 units.
    EXPECT_NEAR(rocket.Position().x, start.x - 141.0f * 1.5f * 60.0f * kDt, 1e-2f);
    EXPECT_NEAR(rocket.Position().y, start.y, 1e-4f);
    EXPECT_NEAR(rocket._life, 60.0f * kDt, 1e-4f);

    BazookaRocket& wobbly = Launch(start + engine::Vec3{0.0f, 50.0f, 0.0f}, 30.0, 100.0f);
    world.Step(30);
    EXPECT_NE(wobbly.Angle, 30.0);
    // The wobble turns the rocket by at most RandAmount degrees per second: 100 over 30 frames
    // allows 10 degrees either way.
    EXPECT_LE(std::fabs(wobbly.Angle - 30.0), 100.0 * 30.0 * kDt + 1e-9);
    EXPECT_NEAR(wobbly.Object().LocalEulerAngles().z, static_cast<float>(wobbly.Angle), 0.5f);
}

TEST_F(BazookaRocketTest, BurstsOnTheGroundOnAnObjectAndInTheWater) {
    enum class Into { Ground, Object, Water };
    for (const Into into : {Into::Ground, Into::Object, Into::Water}) {
        SCOPED_TRACE(static_cast<int>(into));
        // Each case gets its own world, since a crater or a raised water level would change the
        // next one.
        InfantryWorld w;
        const engine::Template rocketRecipe = w.templates.BazookaRocket();
        const float surface = w.Surface();
        if (into == Into::Water)
            w.ground->Level.WaterHeight = static_cast<int>(surface) + 60;
        // Beside the rocket's path: only the object is wide enough to be struck on the way.
        const engine::Vec3 beside = into == Into::Object  ? engine::Vec3{1506.0f, surface + 100.0f, 0.0f}
                                    : into == Into::Water ? engine::Vec3{1503.0f, surface + 58.0f, 0.0f}
                                                          : engine::Vec3{1506.0f, surface + 5.0f, 0.0f};
        // With size 10 at 6 units to the side, the block reaches across the rocket's path; with
        // size 0 it is only hurt by the burst. On the ground it lies about 7.8 from the impact,
        // inside 40 / 3 = 13.3 but outside the splash. In water it lies about 3.6 away, inside
        // both, and drops to 860.
        Block& near = w.AddBlock(beside, into == Into::Object ? 10 : 0);
        engine::SceneObject* made = w.manager->CreateFromTemplate(
            rocketRecipe, {1500.0f, surface + 160.0f, 0.0f}, engine::Quat::Identity());
        BazookaRocket& rocket = *made->GetComponent<BazookaRocket>();
        rocket.Power = 40;
        w.manager->InitializeAceObject(rocket);
        rocket.Angle = 90.0;  // straight down, without wobble
        rocket.RandAmount = 0.0f;
        rocket.Init();
        w.manager->AddAceObject(rocket);
        w.Step(300);
        EXPECT_FALSE(w.InPlay(rocket));
        // A burst damages all round by Power within Power / 3; in the water the splash adds 100
        // within 5.
        const float expected = into == Into::Water ? 1000.0f - 40.0f - 100.0f : 1000.0f - 40.0f;
        EXPECT_EQ(near.hp, expected);
        if (into == Into::Ground) {
            EXPECT_LT(w.checker.GetHeight(1500), static_cast<int32_t>(surface)) << "a crater";
        }
    }
}

TEST_F(BazookaRocketTest, HitsThePlayerAtOnce) {
    world.MovePlayer({1500.0f, 400.0f, 0.0f});
    BazookaRocket& rocket = Launch({1501.0f, 400.0f, 0.0f}, 0.0);
    // One step is far less than the 0.1 s it takes to arm, so hitting the player must not wait for
    // that.
    world.Step();
    EXPECT_FALSE(world.InPlay(rocket));
}

}  // namespace
}  // namespace sortie::infantry_test
