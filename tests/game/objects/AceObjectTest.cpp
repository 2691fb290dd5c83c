/*
 * Pins down the numbers and edge cases shared by the game's objects: muzzle speed, damage,
 * promotion to boss, reload limits, hit tests, standing on the ground and leaving the level. Most
 * tests place a target in a fresh object world, call one method and read the fields back. Death
 * and leaving the level are seen through the world's registration, since both take the object off
 * it. The rules are mostly tables of cases, so a changed constant shows up as a few named
 * failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ObjectFixtures.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/air/EnemyFighter.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/desert/AAgun.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/infantry/Soldier.h"
#include "game/objects/naval/NavalRules.h"

namespace sortie::objects_test {
namespace {

struct FireSpeedCase {
    GameMode Mode;
    float GlobalSpeed;
    int Level;
    int Expected;
};

class AceObjectInitTest : public ::testing::TestWithParam<FireSpeedCase> {};

TEST_P(AceObjectInitTest, FireSpeedFollowsModeLevelAndGlobalSpeed) {
    const FireSpeedCase c = GetParam();
    ObjectWorld world;
    // Init reads the mode and the global speed from the game core's static state, so both must be
    // set before it is called.
    GameCore::GameMode = c.Mode;
    GameCore::GlobalSpeed = c.GlobalSpeed;
    Target& t = world.Add<Target>({100, 100, 0});
    t.hp = 37;
    t.Init(c.Level);
    EXPECT_EQ(t.FireSpeed(), c.Expected);
    // Init takes the health at that moment as the starting health, so health has to be set first.
    EXPECT_EQ(t.startHp, 37.0f);
}

// The speed is 50 plus the level's gain, cut to a whole number, capped at 120 and then multiplied
// by the global speed. The gain is level × 0.3 in Endless and level × 0.3 × 0.3 in Levels. At
// level 333 in Levels it is 29.97, cut to 29; 79 × 1.6 = 126.4 gives 126. Cutting only at the end
// would give 127, so the order matters.
INSTANTIATE_TEST_SUITE_P(Cases, AceObjectInitTest,
                         ::testing::Values(FireSpeedCase{GameMode::Levels, 1.5f, 0, 75},
                                           // 10 × 0.3 × 0.3 in double is 0.9000…1: no gain yet.
                                           FireSpeedCase{GameMode::Levels, 1.0f, 10, 50},
                                           FireSpeedCase{GameMode::Endless, 1.0f, 10, 53},
                                           FireSpeedCase{GameMode::Levels, 1.0f, 100, 59},
                                           FireSpeedCase{GameMode::Endless, 1.0f, 100, 80},
                                           FireSpeedCase{GameMode::Levels, 1.6f, 333, 126},
                                           FireSpeedCase{GameMode::Levels, 1.0f, 1000, 120},
                                           // Capped at 120 before the global speed.
                                           FireSpeedCase{GameMode::Endless, 1.5f, 1000, 180}));

enum class Damage { Bullet, Bomb, Napalm };

struct DamageCase {
    std::string Name;
    Damage How;
    float Hp;
    int Amount;
    ObjectState State;
    bool Dies;
    float HpAfter;  // when alive
};

class AceObjectDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AceObjectDamageTest, DamageKillsOrHurts) {
    const DamageCase c = GetParam();
    ObjectWorld world;
    Target& t = world.Add<Target>({500, 210, 0});
    t.hp = c.Hp;
    t.State = c.State;
    // The bullet is a target too, given a projectile's kind. It carries its damage in Power, while
    // bombs and napalm get theirs as an argument.
    Target& bullet = world.Add<Target>({500, 210, 0}, ObjectKind::AircraftBullet);
    bullet.Power = c.Amount;
    switch (c.How) {
        case Damage::Bullet:
            t.Hit(bullet);
            break;
        case Damage::Bomb:
            t.HitByBomb({500, 210, 0}, static_cast<float>(c.Amount), ObjectKind::Bomb, {});
            break;
        case Damage::Napalm:
            t.HitByNapalm({500, 210, 0}, static_cast<float>(c.Amount));
            break;
    }
    EXPECT_EQ(world.Registered(t), !c.Dies);
    if (!c.Dies) {
        EXPECT_EQ(t.hp, c.HpAfter);
        // The flag marks a hit that was survived: a dead object ignores the hit and leaves it
        // unset, and a killing hit does not set it either.
        EXPECT_EQ(t.tookDamage, c.State != ObjectState::Dead);
    } else {
        EXPECT_FALSE(t.tookDamage);
    }
}

// Bullets and blasts differ at exactly zero: 10 - 10 = 0 leaves a target hit by a bullet alive,
// while a bomb or napalm kills it. An object already in the Dead state loses no health and stays
// registered. The names become part of the test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AceObjectDamageTest,
    ::testing::Values(
        DamageCase{"BulletToExactlyZeroLeavesItAlive", Damage::Bullet, 10, 10, ObjectState::Moving, false, 0},
        DamageCase{"BulletBelowZeroKills", Damage::Bullet, 10, 11, ObjectState::Moving, true, 0},
        DamageCase{"BulletHurts", Damage::Bullet, 30, 10, ObjectState::Moving, false, 20},
        DamageCase{"BombToZeroKills", Damage::Bomb, 10, 10, ObjectState::Moving, true, 0},
        DamageCase{"BombHurts", Damage::Bomb, 30, 10, ObjectState::Moving, false, 20},
        DamageCase{"NapalmToZeroKills", Damage::Napalm, 10, 10, ObjectState::Moving, true, 0},
        DamageCase{"NapalmHurts", Damage::Napalm, 50, 20, ObjectState::Inactive, false, 30},
        DamageCase{"DeadIgnoresBullets", Damage::Bullet, 5, 100, ObjectState::Dead, false, 5},
        DamageCase{"DeadIgnoresBombs", Damage::Bomb, 5, 100, ObjectState::Dead, false, 5},
        DamageCase{"DeadIgnoresNapalm", Damage::Napalm, 5, 100, ObjectState::Dead, false, 5}),
    [](const auto& info) { return info.param.Name; });

// Shrugs off blasts; fire still burns it.
class Bunker : public Target {
public:
    void HitByBomb(engine::Vec3, float, ObjectKind, engine::Vec3) override {}
};

TEST(AceObjectDamageRulesTest, NapalmDoesNotGoThroughTheBlastRule) {
    ObjectWorld world;
    Bunker& b = world.Add<Bunker>({500, 210, 0});
    b.hp = 10;
    b.HitByBomb({500, 210, 0}, 100, ObjectKind::Bomb, {});
    EXPECT_TRUE(world.Registered(b));
    // 10 - 10 = 0 kills. Had napalm been passed on to HitByBomb, the empty override would have
    // saved the bunker.
    b.HitByNapalm({500, 210, 0}, 10);
    EXPECT_FALSE(world.Registered(b));
}

struct BossCase {
    std::string Name;
    ObjectKind Kind;
    int Level;
    float Hp;
    int FireSpeed;  // before
    float ExpectHp;
    int ExpectFireSpeed;
    float ExpectReload;
    float ExpectSpeed;
    BossUpgrade ExpectRecord;
};

// A target whose muzzle speed the test sets directly.
class BossTarget : public Target {
public:
    using Target::Target;
    // Sets the muzzle speed without Init, so the starting value does not depend on mode, level or
    // global speed.
    void SetFireSpeed(int v) { _fireSpeed = v; }
};

class AceObjectBossTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(AceObjectBossTest, SetBossScalesByKind) {
    const BossCase c = GetParam();
    ObjectWorld world;
    BossTarget& t = world.Add<BossTarget>({500, 210, 0}, c.Kind);
    engine::SceneObject& star = world.scene.CreateObject("BossStar", &t.Object());
    // The star starts hidden, so finding it active later can only be the work of SetBoss.
    star.SetActive(false);
    t.BossStar = &star;
    auto& sprite = world.scene.CreateObject("Sprite", &t.Object()).AddComponent<engine::SpriteRenderer>();
    t.hp = c.Hp;
    t.SetFireSpeed(c.FireSpeed);
    t.ReloadTime = 4;
    BossUpgrade record{1.5f, 4.0f, 2.0f, 3.0f};

    // The record goes in by reference and comes back with the factors really applied, and the unit
    // keeps the same values in its own field. A caller must not count on its record being
    // unchanged.
    t.SetBoss(record, c.Level);

    EXPECT_TRUE(t.IsBoss);
    EXPECT_TRUE(star.ActiveSelf());
    EXPECT_EQ(t.hp, c.ExpectHp);
    EXPECT_EQ(t.startHp, c.ExpectHp);
    // Health and starting health are raised together, so a new boss starts with a full bar.
    EXPECT_FLOAT_EQ(t.GetHpFraction(), 1.0f);
    EXPECT_EQ(t.FireSpeed(), c.ExpectFireSpeed);
    EXPECT_FLOAT_EQ(t.ReloadTime, c.ExpectReload);
    EXPECT_FLOAT_EQ(t.Speed, c.ExpectSpeed);
    EXPECT_EQ(record, c.ExpectRecord);
    ASSERT_TRUE(t.BossUpgrade.has_value());
    EXPECT_EQ(*t.BossUpgrade, c.ExpectRecord);
    EXPECT_EQ(sprite.Tint, (engine::Color{1, 0, 0, 1}));
}

// Must equal the record the test passes in; it stands for kinds that use each factor as given.
const BossUpgrade kUnchanged{1.5f, 4.0f, 2.0f, 3.0f};

// The factors are speed, health, reload and muzzle speed, in that order. For the tank: 18 × 1.5 =
// 27, 20 × 4 = 80, 4 / 2 = 2 and 75 × 3 = 225. Health ends at 50 or more, so 5 × 4 = 20 becomes
// 50. Soldiers get a further factor of 5, or of 10 above level 15: 80 becomes 400 or 800. The
// ship's muzzle speed stops at 130 and the helicopter's at 180, so 225 is cut in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, AceObjectBossTest,
    ::testing::Values(
        BossCase{"Tank", ObjectKind::Tank, 16, 20, 75, 80, 225, 2, 27, kUnchanged},
        BossCase{"WeakTankGetsFifty", ObjectKind::Tank, 16, 5, 75, 50, 225, 2, 27, kUnchanged},
        // Health 4 / 3 is raised to 2; 20 × 2 = 40 is raised to 50.
        BossCase{"ShipFireSpeedCapped", ObjectKind::Ship, 16, 20, 75, 50, 130, 2, 27,
                 BossUpgrade{1.5f, 2.0f, 2.0f, 3.0f}},
        BossCase{"HelicopterFireSpeedCapped", ObjectKind::Helicopter, 16, 100, 75, 200, 180, 2, 27,
                 BossUpgrade{1.5f, 2.0f, 2.0f, 3.0f}},
        BossCase{"BigHeliIsAHelicopter", ObjectKind::BigHeli, 16, 100, 50, 200, 150, 2, 27,
                 BossUpgrade{1.5f, 2.0f, 2.0f, 3.0f}},
        BossCase{"SoldierAboveLevel15", ObjectKind::Soldier, 16, 20, 75, 800, 225, 2, 27, kUnchanged},
        BossCase{"SoldierAtLevel15", ObjectKind::Soldier, 15, 20, 75, 400, 225, 2, 27, kUnchanged},
        BossCase{"RebelIsASoldier", ObjectKind::Rebel, 16, 20, 75, 800, 225, 2, 27, kUnchanged},
        // A boss fighter is no faster than a normal one, and its record says so.
        BossCase{"EnemyFighterKeepsPace", ObjectKind::EnemyFighter, 16, 20, 75, 80, 75, 4, 18,
                 BossUpgrade{1.0f, 4.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return info.param.Name; });

// Reloads that shrink with the level stop at 1/60 s, however high the level; the ones above it
// are left as they were.
TEST(AceObjectReloadTest, EveryEnemyReloadStopsAtOneSixtiethOfASecond) {
    // FlooredFrom is the first Endless level at which the limit applies; the level before it must
    // still be above. For the soldier, 10 × 0.8^28 is about 0.0193 and 10 × 0.8^29 about 0.0155,
    // on either side of 1/60, about 0.0167.
    struct Case {
        const char* Unit;
        float (*Reload)(GameMode, int);
        int FlooredFrom;
        float AtLevelThree;
    };
    // Fills in the two base times so that the rule fits the table's signature; in Endless the last
    // one counts, giving 5 × 0.512 at level 3. The lambdas must capture nothing, or they could not
    // become the plain function pointers the table holds.
    const auto ship = [](GameMode mode, int level) {
        return NavalRules::ReloadTime(mode, level, 4.0f, 5.0f);
    };
    const auto boat = [](GameMode mode, int level) {
        return NavalRules::ReloadTime(mode, level, 0.4f, 0.5f);
    };
    for (const Case& c : {Case{"Soldier", &Soldier::ReloadTimeFor, 29, 10.0f * 0.512f},
                          Case{"Tank", &Tank::ReloadTimeFor, 115, 6.0f * 0.857375f},
                          Case{"AAgun", &AAgun::ReloadTimeFor, 115, 6.0f * 0.857375f},
                          Case{"Helicopter", &Helicopter::ReloadTimeFor, 26, 5.0f * 0.512f},
                          Case{"EnemyFighter", &EnemyFighter::ReloadTimeFor, 27, 6.0f * 0.512f},
                          Case{"Ship", +ship, 26, 5.0f * 0.512f}, Case{"Boat", +boat, 16, 0.5f * 0.512f}}) {
        EXPECT_NEAR(c.Reload(GameMode::Endless, 3), c.AtLevelThree, 1e-5f) << c.Unit;
        EXPECT_GT(c.Reload(GameMode::Endless, c.FlooredFrom - 1), AceObject::kMinReload) << c.Unit;
        for (int level : {c.FlooredFrom, 150, 500})
            EXPECT_EQ(c.Reload(GameMode::Endless, level), AceObject::kMinReload) << c.Unit << " " << level;
        // In Levels the reload shrinks so much less that even level 500 stays above the limit.
        EXPECT_GT(c.Reload(GameMode::Levels, 500), AceObject::kMinReload) << c.Unit;
    }
    // A boss reloads faster, but no faster than that.
    ObjectWorld world;
    // Halving 0.02 gives 0.01, which is below 1/60, so SetBoss has to apply the limit itself.
    BossTarget& boss = world.Add<BossTarget>({500, 210, 0}, ObjectKind::Tank);
    boss.hp = 20;
    boss.ReloadTime = 0.02f;
    BossUpgrade record{1.5f, 4.0f, 2.0f, 3.0f};
    boss.SetBoss(record, 120);
    EXPECT_EQ(boss.ReloadTime, AceObject::kMinReload);
}

struct RadiusCase {
    std::string Name;
    engine::Vec3 P;
    int Radius;
    int Margin;
    bool Hit;
};

class AceObjectRadiusTest : public ::testing::TestWithParam<RadiusCase> {};

// Centre (100, 100, 0).
TEST_P(AceObjectRadiusTest, BoxThenStrictCircle) {
    const RadiusCase c = GetParam();
    EXPECT_EQ(AceObject::WithinRadiusOf({100, 100, 0}, c.P, c.Radius, c.Margin), c.Hit);
}

// The reach is radius plus margin, here 2 + 15 = 17, and a distance equal to it is a miss. (113,
// 113) lies inside the box, but 13 × √2 is about 18.4, so the circle rejects it; (111, 111) is
// about 15.6 away and hits. Depth is part of the distance. With reach 0 even the centre misses, as
// 0 is not less than 0.
INSTANTIATE_TEST_SUITE_P(Cases, AceObjectRadiusTest,
                         ::testing::Values(RadiusCase{"Centre", {100, 100, 0}, 2, 15, true},
                                           RadiusCase{"JustInsideOnX", {116.9f, 100, 0}, 2, 15, true},
                                           RadiusCase{"BoundaryIsOutside", {117, 100, 0}, 2, 15, false},
                                           RadiusCase{"BoundaryBelowIsOutside", {100, 83, 0}, 2, 15, false},
                                           RadiusCase{"BoxCornerIsOutside", {113, 113, 0}, 2, 15, false},
                                           RadiusCase{"InsideDiagonal", {111, 111, 0}, 2, 15, true},
                                           RadiusCase{"DepthCounts", {100, 100, 17}, 2, 15, false},
                                           RadiusCase{"ZeroRadiusNeverHits", {100, 100, 0}, 0, 0, false},
                                           RadiusCase{"BlastRadius", {170, 100, 0}, 60, 15, true}),
                         [](const auto& info) { return info.param.Name; });

TEST(AceObjectHitTest, FormsTestTheirOwnCentres) {
    ObjectWorld world;
    Target& t = world.Add<Target>({300, 300, 0});
    engine::SceneObject& shape = world.scene.CreateObject("MainShape", &t.Object());
    // Positions are relative to the target at (300, 300): the shape is at (340, 300), the nose at
    // (270, 300) and the tail at (330, 310).
    shape.LocalPosition = {40, 0, 0};
    engine::SceneObject& nose = world.scene.CreateObject("Nose", &t.Object());
    nose.LocalPosition = {-30, 0, 0};
    engine::SceneObject& tail = world.scene.CreateObject("Tail", &t.Object());
    tail.LocalPosition = {30, 10, 0};
    t.CollisionPoints = {&nose, &tail};

    // 10 units from the target's own centre is within 17, but 40 is not, although the shape sits
    // exactly there: child objects play no part in this test.
    EXPECT_TRUE(t.PointWithinRadius({310, 300, 0}, 2, 15));
    EXPECT_FALSE(t.PointWithinRadius({340, 300, 0}, 2, 15));

    EXPECT_TRUE(AceObject::ShapeWithinRadius(&shape, {340, 300, 0}, 2, 15));
    EXPECT_FALSE(AceObject::ShapeWithinRadius(&shape, {300, 300, 0}, 2, 15));
    // A missing shape is a miss, so a caller need not check for null first.
    EXPECT_FALSE(AceObject::ShapeWithinRadius(nullptr, {300, 300, 0}, 2, 15));

    // The second point passes when the first does not.
    EXPECT_TRUE(t.CollisionPointsWithinRadius({333, 312, 0}, 2, 3));
    EXPECT_TRUE(t.CollisionPointsWithinRadius({270, 300, 0}, 2, 3));
    // The reach is 2 + 3 = 5 and the target's centre is 30 or more from both points, so a shot
    // between them misses.
    EXPECT_FALSE(t.CollisionPointsWithinRadius({300, 300, 0}, 2, 3));
    // With no points there is nothing to hit, even where the nose still is.
    t.CollisionPoints.clear();
    EXPECT_FALSE(t.CollisionPointsWithinRadius({270, 300, 0}, 2, 3));
}

TEST(AceObjectHitTest, BaseObjectIsNeverHit) {
    engine::Scene scene;
    AceObject& obj = scene.CreateObject("obj").AddComponent<AceObject>();
    // The base class answers no even for a radius of 1000; being hit is something a derived class
    // has to provide.
    EXPECT_FALSE(obj.IsWithinRadius({0, 0, 0}, 1000, ObjectKind::Bomb));
    EXPECT_EQ(obj.Kind(), ObjectKind::AceObject);
    EXPECT_EQ(obj.Speed, 18.0f);
    EXPECT_FALSE(obj.IsCollidable());
    EXPECT_FALSE(obj.IsProjectile());
}

TEST(AceObjectGroundTest, AdjustYSitsTwoAboveTheMeanHeight) {
    std::vector<int32_t> curve = FlatCurve(1000, 100);
    // The slope's heights 100, 110, 120, 130 and 140 average 120, so the target should stand at
    // 122. Its x keeps the fraction .7, although the curve is stored by whole columns.
    for (int x = 498; x <= 502; ++x) curve[static_cast<size_t>(x)] = 100 + (x - 498) * 10;  // 100 … 140
    ObjectWorld world(curve);
    Target& t = world.Add<Target>({500.7f, 0, 0});
    t.AdjustY();
    EXPECT_FLOAT_EQ(t.Position().y, 122.0f);
    EXPECT_FLOAT_EQ(t.Position().x, 500.7f);

    // Without a collision checker there is no ground to read, and the height must stay as it was.
    t.CollisionChecker = nullptr;
    t.Object().LocalPosition.y = 5;
    t.AdjustY();
    EXPECT_EQ(t.Position().y, 5.0f);
}

struct BoundsCase {
    std::string Name;
    engine::Vec3 P;
    bool Removed;
};

class AceObjectTickTest : public ::testing::TestWithParam<BoundsCase> {};

// The curve is 4096 columns long.
TEST_P(AceObjectTickTest, LeavingTheLevelRemoves) {
    const BoundsCase c = GetParam();
    ObjectWorld world;
    Target& t = world.Add<Target>(c.P);
    // One tick is enough: the bounds are checked and the object taken off the list within it.
    t.Tick();
    EXPECT_EQ(world.Registered(t), !c.Removed);
}

// The limits themselves count as outside on the left (0), at the top (760) and on the right. On
// the right an object may go 100 past the curve's end: 4096 + 100 = 4196 removes it, 4195.5 does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, AceObjectTickTest,
                         ::testing::Values(BoundsCase{"Inside", {2000, 300, 0}, false},
                                           BoundsCase{"AtLeftEdge", {0, 300, 0}, true},
                                           BoundsCase{"JustRightOfLeftEdge", {0.5f, 300, 0}, false},
                                           BoundsCase{"BelowZero", {2000, -0.5f, 0}, true},
                                           BoundsCase{"AtUpperBound", {2000, 760, 0}, true},
                                           BoundsCase{"JustBelowUpperBound", {2000, 759.5f, 0}, false},
                                           BoundsCase{"PastRightEnd", {4196, 300, 0}, true},
                                           BoundsCase{"JustBeforeRightLimit", {4195.5f, 300, 0}, false}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace sortie::objects_test
