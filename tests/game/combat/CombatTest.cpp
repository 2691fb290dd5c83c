/*
 * Checks what happens when things are hit or destroyed: score, repair, drops, explosions, praise
 * texts and the end of a run. The first tests call static rule functions of Combat with plain
 * values. The others build a World, which boots the real core around the test rig, start a game,
 * add units and pass them to combat's destroy and damage calls. The outcome is read back from the
 * score, the explosion pool, the manager's object lists and the texts in the scene. These tests
 * run no frames themselves, so effects and texts add up within a test, and passing time is
 * imitated by setting timers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/RealCoreRig.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/desert/DesertTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "content/infantry/InfantryTemplates.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/combat/Destructible.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/effects/ExplosionController.h"
#include "game/hud/FadeText.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/decor/Ashes.h"
#include "game/objects/desert/House.h"
#include "game/objects/infantry/Soldier.h"
#include "game/objects/walls/WallExplosion.h"
#include "services/LocalGameService.h"

namespace sortie {
namespace {

TEST(CombatRulesTest, ScoreRepairAndDropChances) {
    EXPECT_EQ(Combat::ScoreFor(100, Campaign::Normal), 100);
    for (Campaign c : {Campaign::Easy, Campaign::DesertStrike, Campaign::DailyMission}) {
        EXPECT_EQ(Combat::ScoreFor(100, c), 50);
        // Half of an odd score is rounded down: 25 pays 12.
        EXPECT_EQ(Combat::ScoreFor(25, c), 12);
    }
    EXPECT_FLOAT_EQ(Combat::RepairFor(90.0f, 3), 30.0f);
    EXPECT_FLOAT_EQ(Combat::RepairFor(90.0f, 0), 0.0f);
    // Two factors stack on the base chance. Easy multiplies by 1.25, and level 10 by 1.3 where
    // level 40 has none: 0.15 x 1.25 x 1.3 = 0.24375, and 0.25 x 1.25 = 0.3125.
    struct Case {
        double Chance;
        int Level;
        Campaign Camp;
        double Expected;
    } cases[] = {
        {0.15, 10, Campaign::Easy, 0.24375},
        {0.15, 10, Campaign::Normal, 0.195},
        {0.15, 40, Campaign::Normal, 0.15},
        {0.25, 40, Campaign::Easy, 0.3125},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Combat::DropChance(c.Chance, c.Level, c.Camp), c.Expected) << c.Level;
    }
}

TEST(CombatRulesTest, WeaponDropAndPowerupTables) {
    // WeaponDropFor has three kinds of answer: Count for a draw below the chance, a weapon for a
    // draw in that weapon's band, and nullopt for no drop. Count is a marker here and not a
    // powerup to hand out.
    const PowerupType spawn = PowerupType::Count;
    // With a chance of 0.1 the mini rocket band is 0.1 to 0.115 and the cluster band 0.115 to
    // 0.14, upper ends excluded. A draw in the band of a weapon that is not available gives
    // nothing; it does not pass to the other weapon.
    struct Drop {
        double D;
        bool Mini, Cluster;
        std::optional<PowerupType> Expected;
    } drops[] = {
        {0.09, false, false, spawn},
        {0.10, true, true, PowerupType::MiniRockets},    // [c, 1.15 c) with mini rockets
        {0.10, false, true, std::nullopt},               // not in the cluster band
        {0.12, false, true, PowerupType::ClusterBombs},  // [1.15 c, 1.4 c)
        {0.12, true, false, std::nullopt},
        {0.14, true, true, std::nullopt},
    };
    for (const Drop& d : drops) {
        EXPECT_EQ(Combat::WeaponDropFor(d.D, 0.1, d.Mini, d.Cluster), d.Expected) << d.D;
    }
    // The draws sit on or next to the bounds of the bands. The second argument of PowerupFor, Mine
    // here, takes the draws below 0.125. The bound near 0.67 is a float, about 0.67000002, so the
    // double 0.67 still lies below it and gives ammunition.
    struct Pick {
        double D;
        PowerupType Expected;
    } picks[] = {
        {0.0, PowerupType::Mine},
        {0.1249, PowerupType::Mine},
        {0.125, PowerupType::Rocket},
        {0.25, PowerupType::Napalm},
        {0.5, PowerupType::MachineGunAmmo},
        {0.6699999, PowerupType::MachineGunAmmo},
        // 0.67 in single precision is a little above 0.67.
        {0.67, PowerupType::MachineGunAmmo},
        {0.6700001, PowerupType::ExtraBomb},
        {0.839, PowerupType::ExtraBomb},
        {0.8400001, PowerupType::Hp},
        {0.99, PowerupType::Hp},
    };
    for (const Pick& p : picks) {
        EXPECT_EQ(Combat::PowerupFor(p.D, PowerupType::Mine), p.Expected) << p.D;
    }
    // The flags are in order of priority: with several set the earliest wins, as Mine does over
    // the flag after it. With none set the answer falls back to Rocket.
    EXPECT_EQ(Combat::OwnSpecialOf(true, true, true, true, true, true), PowerupType::MM30);
    EXPECT_EQ(Combat::OwnSpecialOf(false, false, true, true, false, false), PowerupType::Mine);
    EXPECT_EQ(Combat::OwnSpecialOf(false, false, false, false, true, true), PowerupType::Sraam);
    EXPECT_EQ(Combat::OwnSpecialOf(false, false, false, false, false, true), PowerupType::MultiNapalm);
    EXPECT_EQ(Combat::OwnSpecialOf(false, false, false, false, false, false), PowerupType::Rocket);
}

TEST(CombatRulesTest, EffectsOfBlastsHitsAndBullets) {
    EXPECT_EQ(Combat::BombBlastFor(ObjectKind::GuidedBomb, 70), ExplosionType::Fire);
    // A mine needs a power above 30 for its own blast; exactly 30 still gives the small one.
    EXPECT_EQ(Combat::BombBlastFor(ObjectKind::Mine, 31), ExplosionType::Mine);
    EXPECT_EQ(Combat::BombBlastFor(ObjectKind::Mine, 30), ExplosionType::Small);
    EXPECT_EQ(Combat::BombBlastFor(ObjectKind::ABomb, 80), ExplosionType::Normal);
    EXPECT_EQ(Combat::BombBlastFor(ObjectKind::None, 0), ExplosionType::Normal);
    EXPECT_EQ(Combat::PlayerHitEffectFor(ObjectKind::Rocket), ExplosionType::Rocket);
    EXPECT_EQ(Combat::PlayerHitEffectFor(ObjectKind::Missile), ExplosionType::Normal);
    EXPECT_EQ(Combat::PlayerHitEffectFor(ObjectKind::BazookaRocket), ExplosionType::Normal);
    EXPECT_EQ(Combat::PlayerHitEffectFor(ObjectKind::Shot), ExplosionType::Small);
    EXPECT_EQ(Combat::GroundBurstFor(LevelType::Stone), ExplosionType::Dirt);
    EXPECT_EQ(Combat::GroundBurstFor(LevelType::Road), ExplosionType::Dirt);
    EXPECT_EQ(Combat::GroundBurstFor(LevelType::DesertTown), ExplosionType::DirtSand);
    // A 20-degree slope sprays the dirt at -110 degrees about x.
    const engine::Quat dirt = Combat::BulletDirtRotation(20.0f);
    const engine::Quat expected = engine::Quat::Euler(-110.0f, -90.0f, 90.0f);
    // Comparing a rotated vector avoids a false mismatch, since a quaternion and its negative
    // describe the same rotation. A difference in roll about this z axis would not show.
    const engine::Vec3 a = dirt.Rotate(engine::Vec3(0.0f, 0.0f, 1.0f));
    const engine::Vec3 b = expected.Rotate(engine::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR((a - b).Length(), 0.0f, 1e-5f);
    // Turns the z axis onto +y.
    const engine::Vec3 up = Combat::PointingUp().Rotate(engine::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

// A world object of a chosen class kind with a death of its own, hit within 15 of its position.
class Unit : public AceObject, public ICollidable, public IDestructible {
public:
    explicit Unit(ObjectKind kind) : kind(kind) {}
    ObjectKind Kind() const override { return kind; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return State != ObjectState::Dead && PointWithinRadius(p, radius, 15);
    }
    // Marks the unit dead but leaves it in the manager's list. A unit that died by its own Die can
    // thus be told from one that combat removed at once.
    void Die(engine::Vec3, ObjectKind) override {
        ++deaths;
        State = ObjectState::Dead;
    }
    int deaths = 0;

private:
    ObjectKind kind;
};

// Names its own explosion, which combat uses in place of one chosen by kind. It is not an
// IDestructible, so there is no Die to run and it is removed straight away.
class TestRocket : public AceObject, public ICollidable, public IOwnExplosion {
public:
    ObjectKind Kind() const override { return ObjectKind::Rocket; }
    ExplosionType OwnExplosion() const override { return ExplosionType::MiniRocket; }
};

// The real core with a player, an object manager, combat and a canvas for praise texts.
class World : public core_test::CombatCoreRig {
public:
    // Combat gets its manager, explosions, canvas and camera before the boot. The boot's Scene
    // callback is what hands the rig's objects to the new core. Combat's own pointer to the core
    // comes last because the core does not exist until BootGame returns.
    World() : CombatCoreRig("combat") {
        combat->ObjectManager = manager;
        combat->ExplosionController = explosions;
        canvas.SetScreenSize(1920, 1080);
        combat->OverlayLayer = &canvas.Root();
        combat->Camera = &eng->GetCamera();
        BootOptions boot;
        boot.Scene = [this](GameCore& c) { HandTo(c); };
        core = &BootGame(*eng, Services(), boot);
        combat->GameCore = core;
    }
    // Shutdown runs in the destructor body, before the members are destroyed, so the canvas that
    // combat points to is still alive at that time.
    ~World() { Shutdown(); }
    // Combat holds a pointer to this object's canvas root, which a copy would not share.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Builds a component of type T in the scene and enters it with the manager. The position is
    // set before the component is added, and the object is initialized before it joins the
    // manager's lists. The scene keeps the object; the caller gets a reference.
    template <class T, class... A>
    T& Add(engine::Vec3 at, A&&... args) {
        engine::SceneObject& o = eng->GetScene().CreateObject("unit");
        o.SetWorldPosition(at);
        T& unit = o.AddComponent<T>(std::forward<A>(args)...);
        manager->InitializeAceObject(unit);
        manager->AddAceObject(unit);
        return unit;
    }
    // The hit points are set before Init, which takes the start value from them, and the repair
    // perk later heals by that value. The state is set after Init so that the unit counts as
    // alive. Tests that are not about score pass 0 points.
    Unit& AddUnit(ObjectKind kind, engine::Vec3 at, int points = 100, float hp = 90.0f) {
        Unit& u = Add<Unit>(at, kind);
        u.Points = points;
        u.hp = hp;
        u.Init(1);
        u.State = ObjectState::Moving;
        return u;
    }
    // Searches the collision list by address. Dying does not by itself take an object off this
    // list, so being dead and being listed are checked separately.
    bool Listed(const AceObject& o) const {
        for (const AceObject* c : manager->CollisionObjects())
            if (c == &o)
                return true;
        return false;
    }
    // Counts the pooled copies now switched on. No frame runs to end an effect, so the number
    // covers everything started since the World was built.
    int Active(ExplosionType type) const {
        int n = 0;
        for (const engine::SceneObject* copy : explosions->Pool[type]) n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }
    size_t Praises() const { return eng->GetScene().FindComponents<FadeText>().size(); }
    // The colour each praise text is drawn in.
    std::vector<engine::Color> PraiseColours() const {
        std::vector<engine::Color> out;
        // Texts without a front label are skipped, so comparing the size of this list with
        // Praises() proves that each text has one.
        for (const FadeText* text : eng->GetScene().FindComponents<FadeText>()) {
            if (text->Text.Front != nullptr)
                out.push_back(text->Text.Front->TextColor);
        }
        return out;
    }

    engine::Canvas canvas;
    GameCore* core = nullptr;
};

TEST(CombatTest, AKillPaysItsCampaignScoreOnceHealsByThePerkAndPraisesACloseHit) {
    struct Case {
        Campaign Camp;
        ObjectKind Kind;
        float HitOffset;
        int Score;
        bool Nice;
    };
    // The offset of the hit along x decides the praise, whatever its sign: 5 and -9 earn it, 12
    // does not. The Easy and DesertStrike cases pay half of the 100 points.
    for (const Case& c : {Case{Campaign::Normal, ObjectKind::BigTank, 5.0f, 100, true},
                          Case{Campaign::Easy, ObjectKind::BigTank, 12.0f, 50, false},
                          Case{Campaign::DesertStrike, ObjectKind::Truck, -9.0f, 50, true}}) {
        SCOPED_TRACE(ToString(c.Kind));
        SCOPED_TRACE(ToString(c.Camp));
        World w;
        GameCore::Campaign = c.Camp;
        GameCore::PersistantState.PilotState.RepairUpgrade = 3;
        w.core->StartGame(1, GameMode::Levels);
        Player& player = *w.core->GetPlayer();
        // Taking 50 points first leaves room for the 30 healed; at full health the cap would hide
        // the repair.
        player.Hit(50.0f, ObjectKind::Shot);
        const float hurt = player.hp;
        // The score is kept both in the core and in the static _level. Clearing the second lets
        // both be compared with the pay of one kill.
        GameCore::_level.Score = 0;
        Unit& tank = w.AddUnit(c.Kind, engine::Vec3(2000.0f, 100.0f, 0.0f));
        w.combat->DestroyAceObject(tank, tank.Position() + engine::Vec3(c.HitOffset, 0.0f, 0.0f),
                                   ObjectKind::Bomb, engine::Vec3{});
        EXPECT_EQ(w.core->Score, c.Score);
        EXPECT_EQ(GameCore::_level.Score, c.Score);
        EXPECT_FLOAT_EQ(player.hp, hurt + 30.0f);
        EXPECT_EQ(tank.deaths, 1);
        EXPECT_EQ(w.Active(ExplosionType::Debris), 1);
        EXPECT_EQ(w.Praises(), c.Nice ? 1u : 0u);
        // Yellow: the (102, 255, 0, 1) it is asked for clamps at full on every channel but blue.
        for (const engine::Color& colour : w.PraiseColours()) {
            EXPECT_EQ(colour.r, 1.0f);
            EXPECT_EQ(colour.g, 1.0f);
            EXPECT_EQ(colour.b, 0.0f);
            EXPECT_EQ(colour.a, 1.0f);
        }
        EXPECT_EQ(w.PraiseColours().size(), w.Praises());
        // The wreck passing through again pays nothing.
        w.combat->DestroyAceObject(tank, tank.Position(), ObjectKind::Bomb, engine::Vec3{});
        EXPECT_EQ(w.core->Score, c.Score);
    }
}

TEST(CombatTest, RowsOfTheBaseTheJeepAndTheRocket) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    Unit& base = w.AddUnit(ObjectKind::Base, engine::Vec3(3000.0f, 100.0f, 0.0f));
    w.combat->DestroyAceObject(base, base.Position(), ObjectKind::Bomb, engine::Vec3{});
    EXPECT_EQ(base.deaths, 1);
    // A base sets off two explosions at once, Big and Tank.
    EXPECT_EQ(w.Active(ExplosionType::Big), 1);
    EXPECT_EQ(w.Active(ExplosionType::Tank), 1);

    TestRocket& rocket = w.Add<TestRocket>(engine::Vec3(1500.0f, 300.0f, 0.0f));
    w.combat->DestroyAceObject(rocket, rocket.Position(), ObjectKind::None, engine::Vec3{});
    EXPECT_EQ(w.Active(ExplosionType::MiniRocket), 1);
    EXPECT_FALSE(w.Listed(rocket));

    // A jeep that is not the escort just goes; the escort's loss ends the run.
    Unit& jeep = w.AddUnit(ObjectKind::Jeep, engine::Vec3(900.0f, 100.0f, 0.0f), 0);
    w.combat->DestroyAceObject(jeep, jeep.Position(), ObjectKind::Bomb, engine::Vec3{});
    EXPECT_FALSE(w.Listed(jeep));
    EXPECT_EQ(jeep.deaths, 0);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    Unit& escort = w.AddUnit(ObjectKind::Jeep, engine::Vec3(900.0f, 100.0f, 0.0f), 0);
    // The escort is known by this pointer and not by its kind: the jeep before had the same kind
    // and ended nothing.
    w.manager->EscortTarget = &escort;
    w.combat->DestroyAceObject(escort, escort.Position(), ObjectKind::Bomb, engine::Vec3{});
    EXPECT_EQ(GameCore::State, GameState::Restart);
    EXPECT_EQ(w.Active(ExplosionType::Debris), 2);
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 1);
    // A second escort lost after the run ended (the crash's blast) ends nothing more.
    Unit& again = w.AddUnit(ObjectKind::Jeep, engine::Vec3(900.0f, 100.0f, 0.0f), 0);
    // The state is already Restart, so the loss must not count a second death even though this
    // jeep is the escort now.
    w.manager->EscortTarget = &again;
    w.combat->DestroyAceObject(again, again.Position(), ObjectKind::Player, engine::Vec3{});
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 1);
}

TEST(CombatTest, AreaDamageSparesBossesFromDestroyObjectsAtAndCutsAnABombForThem) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    const engine::Vec3 p(2000.0f, 100.0f, 0.0f);
    Unit& near = w.AddUnit(ObjectKind::Tank, p + engine::Vec3(10.0f, 0.0f, 0.0f), 100, 500.0f);
    Unit& boss = w.AddUnit(ObjectKind::Tank, p, 100, 500.0f);
    boss.IsBoss = true;
    Unit& far = w.AddUnit(ObjectKind::Tank, p + engine::Vec3(200.0f, 0.0f, 0.0f), 100, 500.0f);

    // The bomb floats 400 above the point, so its own blast of radius 30 does not reach it.
    Unit& aBomb = w.AddUnit(ObjectKind::ABomb, p + engine::Vec3(0.0f, 400.0f, 0.0f), 0);
    aBomb.Power = 90;
    w.combat->KillNearby(p, 30, &aBomb);
    // The ordinary tank takes the full power, 500 - 90 = 410, while the boss loses only 30. The
    // tank 200 units away is out of range.
    EXPECT_FLOAT_EQ(near.hp, 410.0f);
    EXPECT_FLOAT_EQ(boss.hp, 470.0f);
    EXPECT_FLOAT_EQ(far.hp, 500.0f);

    // The boss stands exactly at the centre, so it survives because it is a boss and not because
    // of its distance.
    w.combat->DestroyObjectsAt(p, 35, ObjectKind::Player, engine::Vec3{});
    EXPECT_EQ(near.deaths, 1);
    EXPECT_EQ(boss.deaths, 0);
    EXPECT_EQ(far.deaths, 0);

    // Centred on the far tank, so it alone takes the 100 points: 500 - 100 = 400.
    w.combat->HitByBombAt(p + engine::Vec3(200.0f, 0.0f, 0.0f), 20, 100.0f, ObjectKind::Shot, engine::Vec3{});
    EXPECT_FLOAT_EQ(far.hp, 400.0f);
}

TEST(CombatTest, PlayerHitsTakeThePowerOnlyWhilePlaying) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    Player& player = *w.core->GetPlayer();
    const float start = player.hp;
    // The loss is the Power of the object that hits, and the object is used up: it leaves the list
    // and shows a small explosion.
    Unit& shot = w.AddUnit(ObjectKind::Shot, engine::Vec3(1000.0f, 380.0f, 0.0f), 0);
    shot.Power = 15;
    w.combat->PlayerHit(shot);
    EXPECT_FLOAT_EQ(player.hp, start - 15.0f);
    EXPECT_EQ(w.Active(ExplosionType::Small), 1);
    EXPECT_FALSE(w.Listed(shot));
    // Once the level is complete the same hit costs nothing, so a shot still in the air cannot
    // hurt the player after the end.
    GameCore::State = GameState::LevelComplete;
    Unit& late = w.AddUnit(ObjectKind::Shot, engine::Vec3(1000.0f, 380.0f, 0.0f), 0);
    late.Power = 15;
    w.combat->PlayerHit(late);
    EXPECT_FLOAT_EQ(player.hp, start - 15.0f);
}

// The next raw draw of the shared generator, without disturbing it.
int32_t PeekRand() {
    // Drawing from a copy leaves the shared generator where it was. Two equal peeks therefore show
    // that nothing in between drew a number.
    Random copy = GameCore::Rand;
    return copy.Next();
}

TEST(CombatTest, EachKindTakesItsRowInOrder) {
    struct Row {
        ObjectKind Kind;
        bool Dies;  // its own Die runs (else it is removed at once)
        bool Listed;
        ExplosionType Effect;
        int Effects;
    };
    // In these rows a unit stays listed exactly when its own Die runs. Infantry die without
    // debris; ships, tanks, helicopters and fighters die with it. Missiles, birds, trees, houses
    // and shots are removed at once. Where no effect is expected, the row checks that no debris
    // appears.
    const Row rows[] = {
        {ObjectKind::Soldier, true, true, ExplosionType::Debris, 0},
        {ObjectKind::BazookaRebel, true, true, ExplosionType::Debris, 0},
        {ObjectKind::MachineGunner, true, true, ExplosionType::Debris, 0},
        {ObjectKind::Missile, false, false, ExplosionType::Big, 1},
        {ObjectKind::BazookaRocket, false, false, ExplosionType::Big, 1},
        {ObjectKind::Ship, true, true, ExplosionType::Debris, 1},
        {ObjectKind::Boat, true, true, ExplosionType::Debris, 1},
        {ObjectKind::DesertHeli, true, true, ExplosionType::Debris, 1},
        {ObjectKind::EnemyFighter, true, true, ExplosionType::Debris, 1},
        {ObjectKind::AutoPlayer, true, true, ExplosionType::Debris, 0},
        {ObjectKind::AAgun, true, true, ExplosionType::Big, 1},
        {ObjectKind::DesertTank, true, true, ExplosionType::Debris, 1},
        {ObjectKind::Bird, false, false, ExplosionType::Bird, 1},
        {ObjectKind::Tree, false, false, ExplosionType::Tree, 1},
        {ObjectKind::House, false, false, ExplosionType::Big, 1},
        {ObjectKind::Shot, false, false, ExplosionType::Debris, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.Kind));
        // A new World for each row starts the effect counts at zero.
        World w;
        w.core->StartGame(1, GameMode::Levels);
        Unit& u = w.AddUnit(r.Kind, engine::Vec3(2000.0f, 100.0f, 0.0f), 0);
        // Hitting 30 units off centre keeps the close-hit praise out of the results.
        w.combat->DestroyAceObject(u, u.Position() + engine::Vec3(30.0f, 0.0f, 0.0f), ObjectKind::Bomb,
                                   engine::Vec3{});
        EXPECT_EQ(u.deaths, r.Dies ? 1 : 0);
        EXPECT_EQ(w.Listed(u), r.Listed);
        EXPECT_EQ(w.Active(r.Effect), r.Effects);
        EXPECT_EQ(w.Praises(), 0u);
    }
}

TEST(CombatTest, AnAircraftPaysWhenShotDownAndDropsWhenItsWreckIsDestroyed) {
    for (ObjectKind kind : {ObjectKind::Helicopter, ObjectKind::BigHeli, ObjectKind::EnemyFighter}) {
        SCOPED_TRACE(ToString(kind));
        World w;
        GameCore::Campaign = Campaign::Normal;
        w.core->StartGame(1, GameMode::Levels);
        // At a height of 200 the aircraft is too low for the praise given above 300, so a
        // shoot-down should draw no random number.
        Unit& heli = w.AddUnit(kind, engine::Vec3(2000.0f, 200.0f, 0.0f), 100);
        const int before = w.core->Score;
        const int32_t next = PeekRand();
        w.combat->DestroyAceObject(heli, heli.Position(), ObjectKind::Rocket, engine::Vec3{});
        // Shot down low: paid, falling, no draw for praise or drops.
        EXPECT_EQ(w.core->Score, before + 100);
        EXPECT_EQ(heli.deaths, 1);
        EXPECT_TRUE(w.Listed(heli));
        EXPECT_EQ(PeekRand(), next);
        // The same call does two jobs by the unit's state: on a flying aircraft it pays and runs
        // Die, on one already dead it removes the wreck and draws for drops. The debris count of
        // one covers both calls.
        w.combat->DestroyAceObject(heli, heli.Position(), ObjectKind::None, engine::Vec3{});
        // The wreck on the ground: no second score or death, gone, its drops drawn.
        EXPECT_EQ(w.core->Score, before + 100);
        EXPECT_EQ(heli.deaths, 1);
        EXPECT_FALSE(w.Listed(heli));
        EXPECT_NE(PeekRand(), next);
        EXPECT_EQ(w.Active(ExplosionType::Debris), 1);
    }
}

TEST(CombatTest, OnlyAircraftShotDownAbove300MayEarnAGreat) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    // A fixed seed gives the same draws in each run, so the count checked below is repeatable.
    GameCore::Rand = Random(7);
    size_t high = 0;
    for (int i = 0; i < 40; ++i) {
        Unit& low = w.AddUnit(ObjectKind::Helicopter, engine::Vec3(2000.0f, 300.0f, 0.0f), 0);
        w.combat->DestroyAceObject(low, low.Position(), ObjectKind::Bomb, engine::Vec3{});
    }
    // The limit is strict: 40 kills at exactly 300 give no praise, while those at 301 each get a
    // chance.
    EXPECT_EQ(w.Praises(), 0u);
    for (int i = 0; i < 40; ++i) {
        Unit& up = w.AddUnit(ObjectKind::EnemyFighter, engine::Vec3(2000.0f, 301.0f, 0.0f), 0);
        w.combat->DestroyAceObject(up, up.Position(), ObjectKind::Bomb, engine::Vec3{});
        high = w.Praises();
    }
    // Wide limits out of 40 kills: the praise must be neither rare nor certain.
    EXPECT_GT(high, 8u);
    EXPECT_LT(high, 32u);
}

TEST(CombatTest, ATreeLeavesTenAshesAndAHouseItsWallBurst) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    // Bare factories are enough here, as the test looks for the Ashes and WallExplosion components
    // and not for their looks.
    w.combat->AshesTemplate = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject("Ashes", parent);
        o.AddComponent<Ashes>();
        return o;
    };
    w.combat->WallExplosionTemplate = [](engine::Scene& scene,
                                         engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject("WallExplosion", parent);
        o.AddComponent<WallExplosion>();
        return o;
    };
    const engine::Vec3 at(2000.0f, 100.0f, 0.0f);
    Unit& tree = w.AddUnit(ObjectKind::Tree, at, 0);
    w.combat->DestroyAceObject(tree, at, ObjectKind::Napalm, engine::Vec3{});
    int flakes = 0;
    // Ashes and wall bursts are in the manager's list of other objects, which can hold mixed
    // types, hence the cast to pick them out.
    for (AceObject* o : w.manager->OtherObjects()) {
        auto* flake = dynamic_cast<Ashes*>(o);
        if (flake == nullptr)
            continue;
        ++flakes;
        // The flakes scatter in a box around the tree: up to 6 to each side and 10 to 50 above it,
        // with up to 20 of speed on each axis.
        const engine::Vec3 d = flake->Position() - at;
        EXPECT_GE(d.x, -6.0f);
        EXPECT_LT(d.x, 6.0f);
        EXPECT_GE(d.y, 10.0f);
        EXPECT_LT(d.y, 50.0f);
        EXPECT_LE(std::fabs(flake->Velocity.x), 20.0f);
        EXPECT_LE(std::fabs(flake->Velocity.y), 20.0f);
    }
    EXPECT_EQ(flakes, 10);
    EXPECT_FALSE(w.Listed(tree));

    Unit& house = w.AddUnit(ObjectKind::House, at + engine::Vec3(300.0f, 0.0f, 0.0f), 0);
    w.combat->DestroyAceObject(house, house.Position(), ObjectKind::Rocket, engine::Vec3(1.0f, 0.0f, 0.0f));
    const WallExplosion* burst = nullptr;
    for (AceObject* o : w.manager->OtherObjects()) {
        if (auto* b = dynamic_cast<WallExplosion*>(o))
            burst = b;
    }
    ASSERT_NE(burst, nullptr);
    // The burst appears 15 units above the house's own position.
    EXPECT_EQ(burst->Position(), house.Position() + engine::Vec3(0.0f, 15.0f, 0.0f));
    EXPECT_FALSE(w.Listed(house));
}

TEST(CombatTest, ThreeSoldiersDeadWithinASecondEarnOneSweet) {
    World w;
    w.core->StartGame(1, GameMode::Levels);
    // Real soldiers are used instead of Unit because the squad rule depends on their DeathTimer.
    auto soldier = [&w](float x) -> Soldier& {
        Soldier& s = w.Add<Soldier>(engine::Vec3(x, 100.0f, 0.0f));
        s.Init(1);
        return s;
    };
    auto kill = [&w](Soldier& s) {
        w.combat->DestroyAceObject(s, s.Position(), ObjectKind::Bomb, engine::Vec3{});
    };
    // Two who died a second ago and one now make no squad.
    Soldier& old1 = soldier(2000.0f);
    Soldier& old2 = soldier(2020.0f);
    kill(old1);
    kill(old2);
    // Sets the timers by hand, as if a second had passed since these two deaths. The next kill
    // then finds one recent death and not three.
    old1.DeathTimer = 1.0f;
    old2.DeathTimer = 1.0f;
    kill(soldier(2040.0f));
    EXPECT_EQ(w.Praises(), 0u);
    EXPECT_FALSE(w.combat->SquadWiped());
    // A second and a third within the second do; a fourth right after does not again.
    kill(soldier(2060.0f));
    EXPECT_EQ(w.Praises(), 0u);
    // The third recent death after those at 2040 and 2060, which completes the squad. The one at
    // 2100 also falls within the second but must not earn another praise.
    kill(soldier(2080.0f));
    EXPECT_EQ(w.Praises(), 1u);
    kill(soldier(2100.0f));
    EXPECT_EQ(w.Praises(), 1u);
    EXPECT_FALSE(w.combat->SquadWiped());
}

TEST(CombatTest, ADestroyedHouseTakesTheRebelsAtItsWindowsWithItAndPaysWithoutHealing) {
    World w;
    GameCore::PersistantState.PilotState.RepairUpgrade = 3;
    w.core->StartGame(1, GameMode::Levels);
    Player& player = *w.core->GetPlayer();
    // The player is hurt so that any healing would show in the hit points.
    player.Hit(50.0f, ObjectKind::Shot);
    const float hurt = player.hp;
    // The templates must be installed before CreateAceObject can build the house and the rebels at
    // its windows.
    InfantryTemplates{}.Install(*w.manager, w.combat);
    DesertTemplates{}.Install(*w.manager, w.combat);
    // Who stands at the windows depends on x, so the search walks right from 2000 to the first
    // place that has occupants. An empty house would leave the rebel checks with nothing to test.
    int x = 2000;
    while (House::Occupants(static_cast<float>(x), 4).empty()) ++x;
    auto* house = dynamic_cast<House*>(w.manager->CreateAceObject(x, ObjectType::House3, 5));
    ASSERT_NE(house, nullptr);
    ASSERT_FALSE(house->Rebels.empty());
    // A copy, so that the checks after the kill do not depend on what the destroyed house does
    // with its own list.
    const std::vector<AceObject*> rebels = house->Rebels;
    const int scoreBefore = w.core->Score;
    // Worked out before the kill from the house's points and the campaign. Requiring it to be
    // above zero keeps the score check from passing on a house that pays nothing.
    const int paid = Combat::ScoreFor(house->Points, GameCore::Campaign);
    ASSERT_GT(paid, 0);
    w.combat->DestroyAceObject(*house, house->Position(), ObjectKind::Bomb, engine::Vec3{});
    EXPECT_EQ(w.core->Score, scoreBefore + paid);
    // A house's start hit points are not taken at its Init, so the repair perk has nothing to heal.
    EXPECT_FLOAT_EQ(player.hp, hurt);
    EXPECT_FALSE(w.Listed(*house));
    EXPECT_EQ(w.Active(ExplosionType::Big), 1);
    // The rebels die with the house but stay listed as bodies, whereas the house itself is gone
    // from the list.
    for (const AceObject* rebel : rebels) {
        EXPECT_TRUE(w.Listed(*rebel));
        EXPECT_EQ(rebel->State, ObjectState::Dead);
    }
}

}  // namespace
}  // namespace sortie
