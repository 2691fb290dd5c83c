/*
 * Checks how an enemy fighter starts out, chooses a target, steers, fires and crashes, with one
 * fighter to a world. Most tests place it with FighterAt, which puts off the next target choice,
 * then set its target or timers by hand and call SelectTarget, Move or TickFire directly, so that
 * a single decision can be seen alone. Only the crash test at the end runs whole game steps.
 * Creating or destroying a world resets the process-wide state, so cases get a new world instead
 * of reusing one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "AirWorld.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/Random.h"
#include "game/objects/air/EnemyFighter.h"
#include "game/objects/projectiles/AircraftBullet.h"

namespace sortie::air_test {
namespace {

using Target = EnemyFighter::Target;
constexpr float kPi = std::numbers::pi_v<float>;

// A fighter at p flying along `heading` (radians), its next target choice far off.
EnemyFighter& FighterAt(AirWorld& world, engine::Vec3 p, float heading, int level = 5) {
    // Spawn takes only a whole x and gives the fighter its own height and leftward heading, so
    // these are overwritten below. zRot and Direction are set from the same angle to keep them in
    // agreement; a heading of kPi gives a Direction of about (-1, 0, 0).
    auto& fighter = world.Spawn<EnemyFighter>(ObjectType::EnemyFighter, static_cast<int>(p.x), level);
    fighter.SetPosition(p);
    fighter.zRot = heading;
    fighter.Direction = {std::cos(heading), std::sin(heading), 0.0f};
    fighter._targetTimer = 100.0f;
    return fighter;
}

TEST(EnemyFighterTest, StartsHighFlyingLeftWithHitPointsByLevel) {
    // The rows fit 50 points plus one for every full 7 levels: 14 / 7 adds 2, and 500 / 7 adds 71
    // with the remainder dropped.
    for (const auto& [level, hp] : {std::pair{0, 50}, std::pair{14, 52}, std::pair{500, 121}}) {
        AirWorld world;
        auto& fighter = world.Spawn<EnemyFighter>(ObjectType::EnemyFighter, 3500, level);
        EXPECT_FLOAT_EQ(fighter.hp, static_cast<float>(hp)) << level;
        EXPECT_EQ(fighter._startHp, hp);
        EXPECT_EQ(fighter.Position().y, 500.0f);
        EXPECT_EQ(fighter.Direction, (engine::Vec3{-1.0f, 0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(fighter.zRot, kPi);
        EXPECT_EQ(fighter.State, ObjectState::Moving);
        EXPECT_EQ(fighter.Points, 500);
        EXPECT_TRUE(fighter.MustBeDestroyed);
        // The first reload is a random share of 6, so only its range is checked here.
        EXPECT_GE(fighter.ReloadTimer, 0.0f);
        EXPECT_LT(fighter.ReloadTimer, 6.0f);
    }
}

TEST(EnemyFighterTest, ItsFirstReloadIsDrawnFromTheWallClockSecond) {
    // Two clocks at the same second of different minutes, and none at all.
    const engine::ClockService clocks[] = {
        engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30, 17)),
        engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 31, 17)),
    };
    std::vector<float> timers;
    const engine::ClockService* none = nullptr;
    for (const engine::ClockService* clock : {&clocks[0], &clocks[1], none}) {
        AirWorld world;
        AirTemplates templates;
        // AirWorld has already installed templates with the default clock. Installing again with
        // this one must come before the spawn, because the fighter draws its reload when it is
        // made.
        templates.Clock = clock;
        templates.Install(*world.manager, world.combat);
        auto& fighter = world.Spawn<EnemyFighter>(ObjectType::EnemyFighter, 3500, 5);
        // Without a clock the seed is 0, so the fighter still gets a repeatable reload.
        const int64_t second = clock != nullptr ? engine::UnixSecondsFromTicks(clock->UtcNowTicks()) : 0;
        Random draw(static_cast<int32_t>(second));
        EXPECT_FLOAT_EQ(fighter.ReloadTimer, 6.0f * static_cast<float>(draw.NextDouble()));
        EXPECT_FLOAT_EQ(fighter._fireDelay, fighter.ReloadTimer);
        timers.push_back(fighter.ReloadTimer);
    }
    // The clocks are 60 seconds apart and share the second 17. Equal timers would mean that only
    // the second within the minute reached the seed, not the whole count of seconds.
    EXPECT_NE(timers[0], timers[1]);
}

TEST(EnemyFighterTest, TargetChoice) {
    struct Case {
        const char* Name;
        engine::Vec3 Fighter;
        bool PointSet;
        float PointAboveGround;
        Target Before;
        // None: decided by the draw (Above below 0.5, else Below).
        std::optional<Target> After;
    };
    // The player is at (3000, 450). The first row is 400 away, the others 100. Each of the first
    // three rows differs from HighPointByTheDraw in one deciding value: the distance, the
    // fighter's height of 520, or the point only 200 above ground. Their starting target also
    // differs from the expected one, so a choice that did nothing would fail.
    const Case cases[] = {
        {"FarPlayerIsChased", {3400, 450, 0}, true, 400.0f, Target::Above, Target::Player},
        {"AboveTheWorldGoesBelow", {3100, 520, 0}, true, 400.0f, Target::Player, Target::Below},
        {"LowPointGoesAbove", {3100, 450, 0}, true, 200.0f, Target::Player, Target::Above},
        {"HighPointByTheDraw", {3100, 450, 0}, true, 400.0f, Target::Player, std::nullopt},
        {"NoPointKeepsItsTarget", {3100, 450, 0}, false, 0.0f, Target::Rise, Target::Rise},
    };
    for (const Case& c : cases) {
        AirWorld world;
        world.MovePlayer({3000.0f, 450.0f, 0.0f});
        EnemyFighter& fighter = FighterAt(world, c.Fighter, kPi);
        fighter._target = c.Before;
        fighter._targetPos.reset();
        if (c.PointSet)
            fighter._targetPos = engine::Vec3{3000.0f, world.Surface() + c.PointAboveGround, 0.0f};
        // A copy, taken before SelectTarget: it yields the number the game will draw next without
        // using it up. Copied afterwards, it would already be past that number.
        Random next = GameCore::Rand;
        const Target byDraw = next.NextDouble() < 0.5 ? Target::Above : Target::Below;
        fighter.SelectTarget();
        // The draw decides only in the row without a fixed result; elsewhere byDraw is ignored.
        EXPECT_EQ(fighter._target, c.After.value_or(byDraw)) << c.Name;
    }
}

TEST(EnemyFighterTest, FarFromThePlayerItFliesAtCruiseHeightAboveItsTarget) {
    AirWorld world;
    world.MovePlayer({3000.0f, 300.0f, 0.0f});
    // 1200 from the player, so beyond the 1000 limit. The player flies at 300, which keeps the
    // cruise height of 500 distinguishable from the player's own height.
    EnemyFighter& fighter = FighterAt(world, {4200.0f, 450.0f, 0.0f}, kPi);
    fighter._target = Target::Player;
    fighter.Move();
    ASSERT_TRUE(fighter._targetPos.has_value());
    EXPECT_EQ(*fighter._targetPos, (engine::Vec3{3000.0f, 500.0f, 0.0f}));
    // Within 1000 it goes for the player itself.
    fighter.SetPosition({3900.0f, 450.0f, 0.0f});
    fighter.Move();
    EXPECT_EQ(*fighter._targetPos, world.player->Position());
}

TEST(EnemyFighterTest, HeadOnItTurnsBehindThePlayerAtDoubleRate) {
    AirWorld world;
    world.player->Direction = {1.0f, 0.0f, 0.0f};
    world.MovePlayer({3000.0f, 400.0f, 0.0f});
    // 150 ahead of the player, at the same height and flying towards it.
    EnemyFighter& fighter = FighterAt(world, {3150.0f, 400.0f, 0.0f}, kPi);
    fighter._target = Target::Player;
    // Read before Move, because the change of target is what doubles the rate.
    const float normalRate = fighter.GetTurnRate();
    fighter.Move();
    EXPECT_EQ(fighter._target, Target::AvoidCollision);
    ASSERT_TRUE(fighter._targetPos.has_value());
    // The point lies 100 behind the player against its Direction: 3000 - 100 = 2900.
    EXPECT_EQ(*fighter._targetPos, (engine::Vec3{2900.0f, 400.0f, 0.0f}));
    EXPECT_FLOAT_EQ(fighter.GetTurnRate(), 2.0f * normalRate);
    // The 1.5 is the GlobalSpeed set by the world, so the normal rate is 102 and the doubled one
    // 204.
    EXPECT_FLOAT_EQ(normalRate, 68.0f * 1.5f);
    // Not head-on: it keeps chasing.
    AirWorld calm;
    // Making a second world resets the process state under the first, which is therefore not used
    // from here on.
    calm.MovePlayer({3000.0f, 400.0f, 0.0f});
    EnemyFighter& away = FighterAt(calm, {3150.0f, 400.0f, 0.0f}, 0.0f);
    away._target = Target::Player;
    away.Move();
    EXPECT_EQ(away._target, Target::Player);
}

TEST(EnemyFighterTest, GroundAheadMakesItRiseUntilTheNextChoice) {
    struct Case {
        const char* Name;
        float Above;  // height over the flat ground
        bool Rises;
    };
    for (const Case& c : {Case{"GroundWithin100", 80.0f, true}, Case{"GroundWithin40", 30.0f, true},
                          Case{"ClearAbove", 120.0f, false}}) {
        AirWorld world;
        world.MovePlayer({2000.0f, 400.0f, 0.0f});
        // Heading straight down, so the height above ground is also the distance to it along the
        // flight line.
        EnemyFighter& fighter = FighterAt(world, {3000.0f, world.Surface() + c.Above, 0.0f}, -kPi / 2.0f);
        fighter._target = Target::Below;
        fighter.Move();
        // Compares both ways: a fighter that rises with 120 clear below it fails just as one that
        // does not rise at 80 or 30.
        EXPECT_EQ(fighter._target == Target::Rise, c.Rises) << c.Name;
        if (c.Rises) {
            // The climb aims at the surface height itself. The ground is flat, so this pins the
            // height and not the exact column it is read from.
            EXPECT_EQ(fighter._targetPos->y, static_cast<float>(world.checker.GetHeight(3200))) << c.Name;
            EXPECT_FLOAT_EQ(fighter.GetTurnRate(), 2.0f * 68.0f * 1.5f) << c.Name;
        }
    }
}

// It fires bursts of five along its own heading, whether or not the player is in front and
// whether or not the player is cloaked.
TEST(EnemyFighterTest, FiresAlongItsHeadingEvenAtACloakedPlayer) {
    for (const bool cloaked : {false, true}) {
        AirWorld world;
        if (cloaked)
            world.Cloak();
        std::vector<AircraftBullet*> bullets;
        // Replaces the installed template before any shot, so bullets lists each copy made through
        // it. The list is captured by reference and belongs to this pass of the loop, as does the
        // world.
        world.manager->AircraftBulletTemplate =
            [&bullets](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = scene.CreateObject("Bullet", parent);
            bullets.push_back(&root.AddComponent<AircraftBullet>());
            return root;
        };
        // Flying right, away from the player behind it.
        world.MovePlayer({2500.0f, 300.0f, 0.0f});
        EnemyFighter& fighter = FighterAt(world, {3000.0f, 450.0f, 0.0f}, 0.0f);
        // Skips the random first reload so that the burst can start at once.
        fighter._fireDelay = 0.0f;
        for (int i = 0; i < 60 && bullets.size() < 5; ++i) {
            // Only the firing is ticked. The scene is not stepped, so neither the fighter nor its
            // bullets move, and a bullet can still be compared with the muzzle after it was fired.
            fighter.TickFire();
            const engine::Vec3 muzzle = fighter.FirePos->WorldPosition();
            if (!bullets.empty()) {
                AircraftBullet& b = *bullets.back();
                EXPECT_NEAR(b.Direction.x, 1.0f, 1e-5f);
                EXPECT_NEAR(b.Direction.y, 0.0f, 1e-5f);
                EXPECT_LE(std::fabs(b.Position().x - muzzle.x), 1.5f);
                EXPECT_LE(std::fabs(b.Position().y - muzzle.y), 1.5f);
                EXPECT_EQ(b.Owner, &fighter);
                EXPECT_EQ(b.Power, 10);
            }
        }
        EXPECT_EQ(bullets.size(), 5u) << "cloaked " << cloaked;
        // A burst is five shots, then nothing until the next delay runs out.
        fighter._fireDelay = 100.0f;
        for (int i = 0; i < 300; ++i) fighter.TickFire();
        EXPECT_EQ(bullets.size(), 5u);
    }
}

TEST(EnemyFighterTest, ACloakedPlayerLeavesItWandering) {
    AirWorld world;
    world.Cloak();
    EnemyFighter& fighter = FighterAt(world, {3600.0f, 400.0f, 0.0f}, kPi);
    fighter._target = Target::Player;
    // Overrides the delay from FighterAt, so this Move has to choose a target.
    fighter._targetTimer = 0.0f;
    const engine::Vec3 from = fighter.Position();
    fighter.Move();
    ASSERT_TRUE(fighter._targetPos.has_value());
    // The player is 600 away in x, so a target still set on it would break the 150 limit.
    EXPECT_LT(std::fabs(fighter._targetPos->x - from.x), 150.0f + 1.0f);
    EXPECT_LT(std::fabs(fighter._targetPos->y - from.y), 150.0f + 1.0f);
    // It no longer follows the player.
    world.MovePlayer({3000.0f, 200.0f, 0.0f});
    const engine::Vec3 wander = *fighter._targetPos;
    // The player has moved and the point must not. This also needs the first Move to have put off
    // the next choice, or a new point could be picked here.
    fighter.Move();
    EXPECT_EQ(*fighter._targetPos, wander);
}

TEST(EnemyFighterTest, DivingIntoTheGroundItIsShotDownAndItsWreckTakenAway) {
    AirWorld world;
    world.MovePlayer({2000.0f, 400.0f, 0.0f});
    // Only 3 above the ground and pointing straight down, it has no room to pull up even though
    // its target is already Rise.
    EnemyFighter& fighter = FighterAt(world, {3000.0f, world.Surface() + 3.0f, 0.0f}, -kPi / 2.0f);
    fighter._target = Target::Rise;
    // Remembers a state that can be seen only between the crash and the wreck's removal.
    bool shotDown = false;
    // The limit of 3000 steps ends the test if the wreck is never removed. Registration is tested
    // before State is read, because Step carries out deferred destroys and the fighter may be gone
    // after it.
    for (int i = 0; i < 300 * 10 && world.Registered(fighter); ++i) {
        world.Step();
        // Taken away, it is gone at the end of the step.
        shotDown = shotDown || (world.Registered(fighter) && fighter.State == ObjectState::Dead);
    }
    // Both checks are needed: a fighter removed without being shot down passes only the second, a
    // wreck left lying only the first.
    EXPECT_TRUE(shotDown);
    EXPECT_FALSE(world.Registered(fighter));
}

}  // namespace
}  // namespace sortie::air_test
