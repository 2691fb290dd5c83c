/*
 * Takes tanks through spawning, aiming, firing, driving and dying by calling Update, AdjustAim or
 * Fire directly, where one Update is a step of 1/300 second. An update picks the target and counts
 * down the reload timer, and near the player an expired timer ends in a shell that world.Shots()
 * lists. Mode, speed and pause are static members of GameCore, so the tests set them after the
 * world is built and before the call that depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GroundFixtures.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"
#include "game/objects/ground/BigTank.h"
#include "game/objects/ground/Jeep.h"
#include "game/objects/ground/Tank.h"

namespace sortie::ground_test {
namespace {

class TankWorld : public GroundWorld {
public:
    using GroundWorld::GroundWorld;

    // A still tank at x with its shell template and no aim error.
    Tank& StillTank(int x) {
        Tank& tank = Spawn<Tank>(recipe, x);
        tank.ShotTemplate = shot;
        tank.Speed = 0.0f;
        // A zero error is stored in place of a drawn one, so barrel angles come out exact. It
        // lasts until a shell is fired, since firing draws a new error.
        tank._aimError = engine::Vec3{};
        return tank;
    }

    engine::Template recipe = Vehicle<Tank>(true);
    std::shared_ptr<const engine::Template> shot = std::make_shared<engine::Template>(BareShot());
};

TEST(TankInitTest, ValuesByModeAndLevel) {
    struct Case {
        GameMode Mode;
        int Level;
        float Reload;
    };
    // Levels gives 5 seconds at level 1 and at 200 alike. Endless starts at 6 and loses 5 percent
    // a level: at level 10 that is 6 × 0.95^10 = 6 × 0.598737, about 3.59.
    for (const Case& c : {Case{GameMode::Levels, 1, 5.0f}, Case{GameMode::Levels, 200, 5.0f},
                          Case{GameMode::Endless, 0, 6.0f}, Case{GameMode::Endless, 10, 6.0f * 0.598737f}}) {
        TankWorld world;
        // The mode has to be set before Spawn, because the reload time is worked out there from
        // mode and level.
        GameCore::GameMode = c.Mode;
        Tank& tank = world.Spawn<Tank>(world.recipe, 2000, c.Level);
        EXPECT_NEAR(tank.ReloadTime, c.Reload, 1e-4f);
        EXPECT_GE(tank.ReloadTimer, 0.0f);
        EXPECT_LT(tank.ReloadTimer, tank.ReloadTime);
        EXPECT_EQ(tank.hp, 30.0f);
        EXPECT_EQ(tank.startHp, 30.0f);
        EXPECT_EQ(tank.Points, 100);
        EXPECT_TRUE(tank.MustBeDestroyed);
        EXPECT_EQ(tank.State, ObjectState::Moving);
    }
    TankWorld world;
    GameCore::GlobalSpeed = 1.5f;
    BigTank& big = world.Spawn<BigTank>(Vehicle<BigTank>(true), 2000, 0);
    EXPECT_EQ(big.hp, 120.0f);
    // trunc(trunc(1.5 × 50) × 1.2)
    EXPECT_EQ(big.FireSpeed(), 90);
    // The hit of 40 takes 120 hit points to 80, where the speed is 18; 5 more leave 75 and the
    // speed is halved.
    big.HitByBomb(big.Position(), 40.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(big.Speed, 18.0f);
    big.HitByBomb(big.Position(), 5.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(big.Speed, 9.0f) << "at 75 hit points it is badly damaged";
}

TEST(TankAimTest, WantedBarrelAngles) {
    struct Case {
        engine::Vec3 Aim;
        float Rotation;
        bool Mirrored;
        float Expect;
    };
    // On a plain body 0 is level to the left, −90 straight up and −180 level to the right; {100,
    // −100} would need −225 and stops at −180. The slope is added, so −90 on a slope of 10 becomes
    // −80. A mirrored body takes −180 minus the plain result: {100, 100} on a slope of 20 is −135
    // + 20 = −115 plain, so −65.
    for (const Case& c : {
             Case{{100, 100, 0}, 0, false, -135},   // up and ahead to the right
             Case{{0, 100, 0}, 0, false, -90},      // straight up
             Case{{-100, 0, 0}, 0, false, 0},       // level, behind to the left
             Case{{100, 0, 0}, 0, false, -180},     // level, to the right
             Case{{100, -100, 0}, 0, false, -180},  // below: clamped
             Case{{0, 100, 0}, 10, false, -80},     // on a slope falling to the right
             Case{{100, 100, 0}, 0, true, -45},     // a mirrored body
             Case{{100, 100, 0}, 20, true, -65},
         }) {
        EXPECT_NEAR(Tank::WantedBarrelAngle({0, 0, 0}, c.Aim, c.Rotation, c.Mirrored), c.Expect, 1e-3f)
            << c.Aim.x << "," << c.Aim.y << " rot " << c.Rotation;
    }
    // The shell leaves along the barrel.
    const engine::Vec3 up = Tank::ShotDirection(-90.0f, 0.0f, false);
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    // The reverse of the first case above: −135 points up and to the right at 45 degrees with
    // length 1, so both parts are √0.5.
    const engine::Vec3 right = Tank::ShotDirection(-135.0f, 0.0f, false);
    EXPECT_NEAR(right.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(right.y, std::sqrt(0.5f), 1e-5f);
}

TEST(TankAimTest, BarrelTurnsAtThirtyDegreesTimesGlobalSpeed) {
    TankWorld world;
    GameCore::GlobalSpeed = 1.5f;
    Tank& tank = world.StillTank(2000);
    // AdjustAim is called here without Update, so the target is set by hand. The player 100 to the
    // right and 100 up asks for −135.
    tank.Target = &world.player->Object();
    world.MovePlayer({2100, tank.Position().y + 100, 0});
    // A new tank's barrel lies along the body, as drawn, and turns up from there.
    EXPECT_EQ(tank._barrelRot, 0.0f);
    for (int i = 0; i < 100; ++i) tank.AdjustAim();
    EXPECT_NEAR(tank._barrelRot, -15.0f, 1e-3f);
    tank._barrelRot = -90.0f;
    for (int i = 0; i < 100; ++i) tank.AdjustAim();
    // 100 frames of 30 × 1.5 / 300 degrees toward −135.
    EXPECT_NEAR(tank._barrelRot, -105.0f, 1e-3f);
    // 300 calls could turn the barrel 45 degrees but only 30 remain, so it has to stop at the
    // wanted angle and not pass it.
    for (int i = 0; i < 300; ++i) tank.AdjustAim();
    EXPECT_NEAR(tank._barrelRot, -135.0f, 1e-3f);
    // Compared as an angle difference, because −135 and 225 are the same direction.
    EXPECT_NEAR(DeltaAngle(tank.Barrel->LocalEulerAngles().z, -135.0f), 0.0f, 1e-2f);
}

// At Endless 150 the reload would be 2.7 ms, less than a step: it fires 60 shells a second.
TEST(TankFireTest, AReloadBelowTheFloorFiresSixtyTimesASecond) {
    // 6 × 0.95^150 is about 0.0027 seconds and a step is 0.0033, so the reload is raised to
    // kMinReload. 60 shells in 300 steps make one every fifth step. The player, 400 across and 300
    // up, is 500 away and so within firing distance.
    TankWorld world;
    GameCore::GameMode = GameMode::Endless;
    Tank& tank = world.Spawn<Tank>(world.recipe, 3000, 150);
    tank.ShotTemplate = world.shot;
    tank.Speed = 0.0f;
    tank._aimError = engine::Vec3{};
    tank.Target = &world.player->Object();
    world.MovePlayer({3400, tank.Position().y + 300, 0});
    EXPECT_EQ(tank.ReloadTime, AceObject::kMinReload);
    for (int i = 0; i < engine::FrameClock::kStepsPerSecond; ++i) tank.Update();
    EXPECT_EQ(world.Shots().size(), 60u);
}

TEST(TankFireTest, ReloadRulesByDistance) {
    TankWorld world;
    Tank& tank = world.StillTank(3000);
    const float y = tank.Position().y;
    tank.ReloadTime = 5.0f;

    // 800 away: the expired timer is reset without a shot.
    world.MovePlayer({3800, y, 0});
    tank.ReloadTimer = 0.0f;
    tank.Update();
    EXPECT_TRUE(world.Shots().empty());
    EXPECT_NEAR(tank.ReloadTimer, 5.0f, 1e-6f);

    // 1200 away: it waits expired.
    world.MovePlayer({4200, y, 0});
    tank.ReloadTimer = 0.0f;
    // The timer goes on counting below zero, so a negative value shows that it was not reset.
    for (int i = 0; i < 10; ++i) tank.Update();
    EXPECT_LT(tank.ReloadTimer, 0.0f);
    // Coming within 1000 resets it, still without a shot.
    world.MovePlayer({3900, y, 0});
    tank.Update();
    EXPECT_TRUE(world.Shots().empty());
    EXPECT_NEAR(tank.ReloadTimer, 5.0f, 1e-6f);
    // Within 700 the next shot waits for the full reload.
    world.MovePlayer({3500, y + 100, 0});
    // The reset timer of 5 seconds takes 1500 steps: 1499 leave one step to run, and the next
    // update fires.
    for (int i = 0; i < 1499; ++i) tank.Update();
    EXPECT_TRUE(world.Shots().empty());
    tank.Update();
    ASSERT_EQ(world.Shots().size(), 1u);
    const Shot& shot = *world.Shots().front();
    EXPECT_EQ(shot.Power, 60);
    EXPECT_EQ(shot.Owner, nullptr);
    // Direction carries the speed as well: its length is the muzzle speed, not 1.
    EXPECT_NEAR(shot.Direction.Length(), static_cast<float>(tank.FireSpeed()), 1e-3f);
    EXPECT_EQ(shot.CollisionChecker, &world.checker);
}

TEST(TankFireTest, HoldsFireAgainstAWallOrADeadPlayerAndKeepsItsAim) {
    std::vector<int32_t> curve = Flat();
    // Ground raised to 600 from 3 units right of the tank blocks a shot that way, while the left
    // stays open.
    for (int x = 2003; x < 2020; ++x) curve[static_cast<size_t>(x)] = 600;
    TankWorld world(curve);
    Tank& tank = world.StillTank(2000);
    // Differs from the zero set by StillTank, so a kept error can be told from a redrawn one.
    const engine::Vec3 keep{7, 8, 0};
    tank._aimError = keep;
    tank.Fire(tank.Position() + engine::Vec3{300, 10, 0});
    EXPECT_TRUE(world.Shots().empty());
    EXPECT_EQ(*tank._aimError, keep);
    // The open side fires and draws a new miss.
    tank.Fire(tank.Position() + engine::Vec3{-300, 200, 0});
    EXPECT_EQ(world.Shots().size(), 1u);
    EXPECT_NE(*tank._aimError, keep);

    world.player->PlayerState = PlayerState::Dead;
    // The same aim point got a shell just before, so it is the player's death that stops this one.
    tank.Fire(tank.Position() + engine::Vec3{-300, 200, 0});
    EXPECT_EQ(world.Shots().size(), 1u);
}

TEST(TankMoveTest, TurnsAtTheWaterAndBlowsUpInIt) {
    std::vector<int32_t> curve = Flat();
    for (int x = 0; x < 1000; ++x) curve[static_cast<size_t>(x)] = kSea;
    TankWorld world(curve);
    Tank& tank = world.Spawn<Tank>(world.recipe, 1030);
    // Three seconds of driving. The tank sets off to the left, 30 units short of the sea that ends
    // at 1000, and must finish facing right with dry ground to spare.
    for (int i = 0; i < 900; ++i) tank.Update();
    EXPECT_EQ(tank._direction, 1.0f);
    EXPECT_GE(tank.Position().x, 1009.0f);

    Tank& swimmer = world.Spawn<Tank>(world.recipe, 600);
    Tank& neighbour = world.Spawn<Tank>(world.recipe, 605);
    // The neighbour is never updated, so its death 5 units away has to come from the swimmer's
    // explosion.
    neighbour.Speed = 0.0f;
    swimmer.Update();
    EXPECT_EQ(swimmer.State, ObjectState::Dead);
    EXPECT_EQ(neighbour.State, ObjectState::Dead) << "radius 10 takes the neighbour too";
    // The wreck burns, then the fire goes out.
    ASSERT_NE(swimmer.BurnPs, nullptr);
    EXPECT_TRUE(swimmer.BurnPs->ActiveSelf());
    // Negative angles raise the barrel, so 10 leaves the wreck's barrel hanging below level.
    EXPECT_NEAR(DeltaAngle(swimmer.Barrel->LocalEulerAngles().z, 10.0f), 0.0f, 1e-3f);
    EXPECT_FALSE(swimmer.IsWithinRadius(swimmer.Position(), 10, ObjectKind::Bomb));
}

TEST(TankAimTest, AimsAtTheEscortedJeepWhileItIsNearAndBackAtThePlayerOnceItIsGone) {
    TankWorld world;
    AceObject& jeep = world.Spawn<Jeep>(Vehicle<Jeep>(), 1500, 0);
    world.manager->EscortTarget = &jeep;
    // The two tanks stand 900 and 1100 from the jeep, on either side of the limit of 1000.
    Tank& near = world.StillTank(2400);
    Tank& far = world.StillTank(2600);
    near.Update();
    far.Update();
    EXPECT_EQ(near.Target, &jeep.Object());
    EXPECT_EQ(far.Target, &world.player->Object()) << "the jeep is more than 1000 behind";
    world.manager->RemoveAceObject(jeep);
    // The flush destroys the jeep, so its reference is not used after this; the next Update
    // chooses the target again.
    world.scene.FlushDestroyed();
    near.Update();
    EXPECT_EQ(near.Target, &world.player->Object());
}

TEST(TankMoveTest, NothingWhilePausedOrWithoutAGame) {
    TankWorld world;
    Tank& tank = world.Spawn<Tank>(world.recipe, 3000);
    const float x = tank.Position().x;
    GameCore::GamePaused = true;
    tank.Update();
    // The pause is lifted before NoGame is set, so the two conditions are tried one at a time. x
    // is compared after both, and the last update shows that the tank does move once neither
    // holds.
    GameCore::GamePaused = false;
    world.player->PlayerState = PlayerState::NoGame;
    tank.Update();
    EXPECT_EQ(tank.Position().x, x);
    world.player->PlayerState = PlayerState::Moving;
    tank.Update();
    EXPECT_LT(tank.Position().x, x) << "it starts driving left";
}

}  // namespace
}  // namespace sortie::ground_test
