/*
 * Checks how a Base takes damage, shows it and settles once destroyed. TestBase builds a small
 * object tree without art, and Spawn puts it on flat land at 3000. Look, flag, smoke and state are
 * then read after bombs, bullets or a direct SetDead. Time passes through calls to Update, counted
 * at 300 a second.
 */
#include <gtest/gtest.h>

#include "GroundFixtures.h"
#include "game/objects/ground/Base.h"

namespace sortie::ground_test {
namespace {

// A base whose three damage looks are told apart by their scale.
engine::Template TestBase() {
    return [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Base", parent);
        scene.CreateObject("BaseObject", &root).AddComponent<engine::SpriteRenderer>();
        scene.CreateObject("Flag", &root);
        scene.CreateObject("SmokePS", &root);
        // The component is not handed BaseObject, Flag or SmokePS, so it has to find these
        // children by itself; they are made before it is added.
        Base& base = root.AddComponent<Base>();
        for (float ppu : {10.0f, 11.0f, 12.0f}) {
            engine::Sprite look;
            look.PixelsPerUnit = ppu;
            base.HitSprites.push_back(look);
        }
        for (float dx : {-40.0f, 0.0f, 40.0f}) {
            engine::SceneObject& p = scene.CreateObject("Point", &root);
            p.LocalPosition = {dx, 15.0f, 0.0f};
            base.CollisionPoints.push_back(&p);
        }
        return root;
    };
}

// Reads back which of the three sprites is on show by the scale TestBase gave it: 10, 11 or 12.
float ShownLook(const Base& base) {
    return base.BaseObject->GetComponent<engine::SpriteRenderer>()->SpriteRef.PixelsPerUnit;
}

TEST(BaseTest, DamageLooksFlagAndSmoke) {
    struct Case {
        float Damage;
        int Look;
        float Ppu;
    };
    // Running totals from 20 hit points: 15, 11, 10, 3, then destroyed.
    GroundWorld world;
    Base& base = world.Spawn<Base>(TestBase(), 3000);
    EXPECT_EQ(base.Position().y, static_cast<float>(kLand + 10));
    EXPECT_EQ(base.Points, 200);
    EXPECT_TRUE(base.MustBeDestroyed);
    EXPECT_TRUE(base.Flag->ActiveSelf());
    EXPECT_FALSE(base.SmokePS->ActiveSelf());
    EXPECT_EQ(base.Look(), -1);
    // A new base has no damage look, hence the -1 above. Look 0 holds at 15 and 11, look 1 begins
    // at exactly 10, and look 2 comes with destruction.
    for (const Case& c : {Case{5, 0, 10}, Case{4, 0, 10}, Case{1, 1, 11}, Case{7, 1, 11}, Case{9, 2, 12}}) {
        base.HitByBomb(base.Position(), c.Damage, ObjectKind::Bomb, {});
        EXPECT_EQ(base.Look(), c.Look) << base.hp;
        EXPECT_EQ(ShownLook(base), c.Ppu) << base.hp;
    }
    EXPECT_EQ(base.State, ObjectState::Dead);
    EXPECT_FALSE(base.Flag->ActiveSelf());
    EXPECT_TRUE(base.SmokePS->ActiveSelf());
    EXPECT_TRUE(world.Registered(base)) << "the ruin stays";
    EXPECT_FALSE(base.IsWithinRadius(base.Position(), 50, ObjectKind::Bomb));
}

TEST(BaseTest, BulletsAndTheHitTest) {
    GroundWorld world;
    Base& base = world.Spawn<Base>(TestBase(), 3000);
    const engine::Vec3 at = base.Position();
    // Around the collision points, within the box of half-width max(radius, 100).
    EXPECT_TRUE(base.IsWithinRadius(at + engine::Vec3{40, 15, 0}, 2, ObjectKind::AircraftBullet));
    // The outer point is at 40, so 56 is 16 away and counts, while 58 is 18 away and does not. The
    // last case is 45 above the middle point.
    EXPECT_TRUE(base.IsWithinRadius(at + engine::Vec3{56, 15, 0}, 2, ObjectKind::AircraftBullet));
    EXPECT_FALSE(base.IsWithinRadius(at + engine::Vec3{58, 15, 0}, 2, ObjectKind::AircraftBullet));
    EXPECT_FALSE(base.IsWithinRadius(at + engine::Vec3{0, 60, 0}, 2, ObjectKind::AircraftBullet));

    AceObject& bullet = world.scene.CreateObject("Bullet").AddComponent<AceObject>();
    bullet.Object().LocalPosition = at;
    bullet.Power = 20;
    base.Hit(bullet);
    EXPECT_EQ(base.State, ObjectState::Moving) << "exactly 0 does not kill a bullet's target";
    EXPECT_EQ(base.Look(), 1);
    bullet.Power = 1;
    base.Hit(bullet);
    EXPECT_EQ(base.State, ObjectState::Dead);
    EXPECT_EQ(base.Look(), 2);
}

TEST(BaseTest, TheRuinSinksWithItsCraterAndStopsSmoking) {
    GroundWorld world;
    Base& base = world.Spawn<Base>(TestBase(), 3000);
    base.Update();
    base.SetDead();
    EXPECT_EQ(base.hp, 0.0f);
    // The ground under the base drops by 50. An update during the pause must not move the ruin;
    // afterwards it comes to rest 10 above the new ground, 150 + 10 = 160.
    world.checker.HeightCurve[3000] = 150;
    GameCore::GamePaused = true;
    base.Update();
    EXPECT_EQ(base.Position().y, static_cast<float>(kLand + 10));
    GameCore::GamePaused = false;
    for (int i = 0; i < 2670; ++i) base.Update();
    EXPECT_FALSE(base.smokeStopped) << "8.9 s";
    for (int i = 0; i < 60; ++i) base.Update();
    EXPECT_TRUE(base.smokeStopped) << "9.1 s";
    EXPECT_EQ(base.Position().y, 160.0f);
}

}  // namespace
}  // namespace sortie::ground_test
