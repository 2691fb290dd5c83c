/*
 * Checks how the AAgun aims, fires, takes damage and dies, calling its methods by hand inside a
 * DesertWorld without art. The world's constructor resets the game's globals, so GameMode and
 * GlobalSpeed are set after it. Aim error, barrel angle and reload timer are written directly
 * where chance would otherwise blur the result. Barrel angles run from -90, straight up, to 0,
 * level left, and the expected movements count 300 calls as one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DesertFixtures.h"
#include "game/core/AngleMath.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/desert/AAgun.h"
#include "game/objects/ground/Shot.h"
#include "game/objects/infantry/Rebel.h"

namespace sortie::desert_test {
namespace {

std::vector<AAShot*> Shells(const DesertWorld& world) {
    std::vector<AAShot*> out;
    for (AceObject* o : world.manager->OtherObjects()) {
        if (auto* s = dynamic_cast<AAShot*>(o))
            out.push_back(s);
    }
    return out;
}

TEST(AAgunTest, InitValuesByMode) {
    struct Case {
        GameMode Mode;
        int Level;
        float Reload;
    };
    // 0.598737 is 0.95 to the tenth power, so Endless level 10 expects about 3.59 seconds against
    // 6 at level 0, while Levels mode keeps 3.5 at level 1 and at level 300.
    for (const Case& c : {Case{GameMode::Levels, 1, 3.5f}, Case{GameMode::Levels, 300, 3.5f},
                          Case{GameMode::Endless, 0, 6.0f}, Case{GameMode::Endless, 10, 6.0f * 0.598737f}}) {
        DesertWorld world;
        GameCore::GameMode = c.Mode;
        GameCore::GlobalSpeed = 1.5f;
        AAgun* gun = world.Create<AAgun>(ObjectType::AAGun, 2000, c.Level);
        ASSERT_NE(gun, nullptr);
        EXPECT_NEAR(gun->ReloadTime, c.Reload, 1e-4f);
        EXPECT_GE(gun->ReloadTimer, 0.0f);
        EXPECT_LT(gun->ReloadTimer, gun->ReloadTime);
        EXPECT_FLOAT_EQ(gun->ReloadTimeShort, 1.0f);
        EXPECT_EQ(gun->hp, 10.0f);
        EXPECT_EQ(gun->Points, 150);
        EXPECT_TRUE(gun->MustBeDestroyed);
        EXPECT_EQ(gun->State, ObjectState::Moving);
        EXPECT_EQ(gun->Barrels.size(), 2u);
    }
}

TEST(AAgunTest, AimsBetweenStraightUpAndLevelLeft) {
    struct Case {
        engine::Vec3 Aim;
        float Expect;
    };
    // With -90 as up and 0 as left, a target 100 left and 100 up gives -45, and its mirror image
    // on the right gives -135.
    for (const Case& c : {Case{{0, 100, 0}, -90}, Case{{-100, 100, 0}, -45}, Case{{-100, 0, 0}, 0},
                          // Below the gun the angle wraps past level-left to the clamp's far end.
                          Case{{-100, -50, 0}, -180}, Case{{100, 100, 0}, -135}, Case{{100, -1, 0}, -180}}) {
        EXPECT_NEAR(AAgun::WantedAngle({0, 0, 0}, c.Aim), c.Expect, 1e-3f) << c.Aim.x << "," << c.Aim.y;
    }
    const engine::Vec3 up = AAgun::ShotDirection(-90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    const engine::Vec3 left = AAgun::ShotDirection(0.0f);
    EXPECT_NEAR(left.x, -1.0f, 1e-5f);

    // The mount turns 30 degrees a second times the game speed, and never past straight up.
    DesertWorld world;
    GameCore::GlobalSpeed = 1.5f;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    // A zero aim error and a player without Direction leave the positions alone to decide the
    // angle: 200 left and 200 up wants -45.
    gun._aimError = engine::Vec3{};
    world.player->Direction = {0, 0, 0};
    world.MovePlayer({2800, gun.Position().y + 200, 0});
    gun._barrelRot = -90.0f;
    // At 30 times 1.5 the mount turns 45 degrees a second, so 100 calls, a third of a second,
    // bring it from -90 to -75. The next 300 could turn it 45 further, but it stops on the wanted
    // -45 without overshooting.
    for (int i = 0; i < 100; ++i) gun.AdjustAim();
    EXPECT_NEAR(gun._barrelRot, -75.0f, 1e-3f);
    for (int i = 0; i < 300; ++i) gun.AdjustAim();
    EXPECT_NEAR(gun._barrelRot, -45.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(gun.BarrelMount->LocalEulerAngles().z, -45.0f), 0.0f, 1e-2f);
    world.MovePlayer({3300, gun.Position().y + 200, 0});
    for (int i = 0; i < 2000; ++i) gun.AdjustAim();
    EXPECT_NEAR(gun._barrelRot, -90.0f, 1e-3f) << "a player behind it is followed no further than up";
}

TEST(AAgunTest, FiresFusedPairsThenReloads) {
    DesertWorld world;
    GameCore::GlobalSpeed = 1.5f;
    GameCore::GameMode = GameMode::Levels;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    gun._barrelRot = -60.0f;
    gun.Aim(-60.0f);
    const engine::Vec3 muzzle = gun.FirePos->WorldPosition();
    world.MovePlayer(muzzle + engine::Vec3{-390, 520, 0});  // 650 from the muzzle
    gun.ReloadTimer = 0.0f;
    gun.Fire();
    ASSERT_EQ(Shells(world).size(), 1u);
    const AAShot& first = *Shells(world).front();
    EXPECT_NEAR(first.ExplodeTimer, 5.0f, 1e-4f);
    EXPECT_EQ(first.Power, 50);
    EXPECT_EQ(first.Owner, nullptr);
    // The line to the player rises about 53 degrees and the barrel 60, so a match here shows that
    // the shell leaves along the barrel and not straight at the player.
    const engine::Vec3 expected = AAgun::ShotDirection(-60.0f) * 0.8f * static_cast<float>(gun.FireSpeed());
    EXPECT_NEAR(first.Direction.x, expected.x, 1e-3f);
    EXPECT_NEAR(first.Direction.y, expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(gun.ReloadTimer, gun.ReloadTimeShort);
    EXPECT_FLOAT_EQ(gun.BarrelOffset[0], 12.0f);
    EXPECT_FALSE(gun._aimError.has_value());
    // The timer stands at 1.0 and the shell still leaves: Fire does not look at ReloadTimer, so
    // its caller has to do the waiting.
    gun.Fire();
    EXPECT_EQ(Shells(world).size(), 2u);
    EXPECT_FLOAT_EQ(gun.BarrelOffset[1], 12.0f);
    EXPECT_EQ(gun._shotsFired, 0);
    EXPECT_FLOAT_EQ(gun.ReloadTimer, 3.5f) << "a pair, then the long reload";

    // The barrels run back out at 20 units a second.
    for (int i = 0; i < 150; ++i) gun.MoveBarrels();
    // 150 calls are half a second, so 12 shrinks by 10 to 2; the 60 after it could take 4 more but
    // stop at exactly zero. The game speed of 1.5 plays no part here.
    EXPECT_NEAR(gun.BarrelOffset[0], 2.0f, 1e-3f);
    EXPECT_NEAR(gun.Barrels[0]->LocalPosition.x, 2.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) gun.MoveBarrels();
    EXPECT_EQ(gun.BarrelOffset[0], 0.0f);

    // Nothing at a dead player.
    world.player->PlayerState = PlayerState::Dead;
    gun.Fire();
    EXPECT_EQ(Shells(world).size(), 2u);
}

TEST(AAgunTest, WaitsForThePlayerWithinRange) {
    DesertWorld world;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    gun.ReloadTimer = 0.0f;
    world.MovePlayer(gun.Position() + engine::Vec3{-1001, 0, 0});
    for (int i = 0; i < 30; ++i) gun.Update();
    EXPECT_TRUE(Shells(world).empty());
    EXPECT_LT(gun.ReloadTimer, 0.0f) << "the expired timer waits";
    // At 600 left and 600 up the player is about 849 away, inside the reach that 1001 missed. The
    // timer has already run out, so the very next update fires instead of starting a new wait.
    world.MovePlayer(gun.Position() + engine::Vec3{-600, 600, 0});
    gun.Update();
    EXPECT_EQ(Shells(world).size(), 1u);
}

TEST(AAgunTest, BulletsOnlyHurtFromTheBreechSideBlastsAlways) {
    DesertWorld world;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    ASSERT_EQ(gun.CollisionPoints.size(), 2u);
    const engine::Vec3 front = gun.CollisionPoints[0]->WorldPosition();
    const engine::Vec3 breech = gun.CollisionPoints[1]->WorldPosition();
    ASSERT_LT(front.x, breech.x) << "the shield faces left";
    auto& bullet = world.scene.CreateObject("bullet").AddComponent<Shot>();
    bullet.Power = 4;
    const engine::Vec3 middle = (front + breech) * 0.5f;
    struct Case {
        engine::Vec3 At;
        float Hp;
    };
    // Hit points carry over from case to case: 10, 10, 6, 2. A bullet counts from the midpoint of
    // the two collision points onwards, the midpoint included, so half a unit further left does
    // nothing.
    for (const Case& c : {Case{front + engine::Vec3{-3, 2, 0}, 10.0f}, Case{middle + engine::Vec3{-0.5f, 0, 0}, 10.0f},
                          Case{middle, 6.0f}, Case{breech + engine::Vec3{3, 2, 0}, 2.0f}}) {
        bullet.Object().LocalPosition = c.At;
        gun.Hit(bullet);
        EXPECT_FLOAT_EQ(gun.hp, c.Hp) << c.At.x;
    }
    gun.HitByBomb(front, 1.0f, ObjectKind::Bomb, {});
    EXPECT_FLOAT_EQ(gun.hp, 1.0f);
    EXPECT_TRUE(gun.IsWithinRadius(front + engine::Vec3{-11, 0, 0}, 2, ObjectKind::Bomb));
    EXPECT_FALSE(gun.IsWithinRadius(front + engine::Vec3{-13, 0, 0}, 2, ObjectKind::Bomb));
}

TEST(AAgunTest, DeathThrowsTheGunnerOffAndRemovesTheGun) {
    DesertWorld world;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    // Read before Die, because the gun leaves play there.
    const engine::Vec3 post = gun.Gunner->WorldPosition();
    gun.Die(gun.Position(), ObjectKind::Bomb);
    EXPECT_FALSE(world.Registered(gun));
    Rebel* gunner = nullptr;
    for (Soldier* s : world.Soldiers()) gunner = gunner == nullptr ? dynamic_cast<Rebel*>(s) : gunner;
    ASSERT_NE(gunner, nullptr);
    EXPECT_EQ(gunner->State, ObjectState::Dead);
    EXPECT_NEAR(gunner->Position().x, post.x, 1.0f);
    EXPECT_GT(gunner->FallDirection.x, 0.0f) << "thrown away from the gun, to the right of it";
}

TEST(AAgunTest, MuzzleClearsItsOwnHitPointsAtEveryAngle) {
    DesertWorld world;
    AAgun& gun = *world.Create<AAgun>(ObjectType::AAGun, 3000);
    // A shell starts at FirePos, so a muzzle inside the hit area would let the gun strike itself.
    // Steps of 5 are exact in floating point, so the 19 angles include both -90 and 0.
    for (float a = -90.0f; a <= 0.0f; a += 5.0f) {
        gun.Aim(a);
        EXPECT_FALSE(gun.IsWithinRadius(gun.FirePos->WorldPosition(), 2, ObjectKind::Shot)) << a;
    }
}

}  // namespace
}  // namespace sortie::desert_test
