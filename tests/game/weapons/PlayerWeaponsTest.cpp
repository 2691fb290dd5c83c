/*
 * Pulls the player's weapon triggers and checks what reaches the launcher and what the ammunition
 * controllers are charged. Armed builds a moving player from its real template and connects it to
 * its own controllers and a recording launcher. A trigger either launches at once or starts a
 * salvo, which later TickFire calls let out, so salvo tests must run frames before they look at
 * the launches. The last test takes the launcher away, and the bombs then go through an
 * ObjectManager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../objects/ManagerLists.h"
#include "RecordingLauncher.h"
#include "content/aircraft/PlayerTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/Bomb.h"
#include "game/objects/projectiles/GuidedBomb.h"
#include "game/weapons/BombReloadController.h"
#include "game/weapons/MachineGunReloadController.h"
#include "game/weapons/SpecialWeaponReloadController.h"

namespace sortie {
namespace {

using W = SpecialWeapon;

// The player from its real template in state Moving at the level start, heading 30 degrees,
// with its own three ammunition controllers and a recording launcher.
class Armed {
public:
    explicit Armed(AircraftType type = AircraftType::F35) {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = 1.0f;
        // GameCore holds the address of this member, so a test can change an upgrade level after
        // construction and the next shot sees it.
        GameCore::AircraftState = &upgrades;
        engine::SceneObject& object = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr));
        player = object.GetComponent<Player>();
        player->SetAircraft(*GetAircraft(type));
        player->Init(100);
        player->NewLevel();
        // zRot is in radians and Direction must be the matching unit vector. At 30 degrees it is
        // about (0.866, 0.5, 0), and launch velocities are checked against it.
        player->zRot = kHeading * 3.14159265f / 180.0f;
        player->Direction = engine::Vec3(std::cos(player->zRot), std::sin(player->zRot), 0.0f);
        player->BombReloadController = &bombs;
        player->MachineGunReloadController = &gun;
        player->SpecialWeaponReloadController = &specials;
        player->Launcher = &launcher;
        bombs.SetMaxCapacity(5);
        bombs.SetCapacity(1);
        // A bomb slot becomes ready during a tick, not when the capacity is set. Without this step
        // the first DropBomb would find no slot to fire.
        bombs.Tick(1.0f / 300.0f);
        gun.SetMaxCapacity(5);
        // Two bursts of 8 rounds. Tests that need another belt write _ammoLeft themselves.
        gun.SetCapacity(2);
        specials.SetMaxCapacity(5);
    }
    ~Armed() { GameCore::ResetProcessState(); }
    // The player and GameCore hold pointers to members of this object, so a copy would leave them
    // pointing into the original.
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;

    // SetAmmo takes no weapon and acts on the current one, so the weapon has to be selected first.
    // It stays selected afterwards, ready for its trigger.
    void Give(W w, int n) {
        specials.SetWeapon(w);
        specials.SetAmmo(n);
    }
    // Advances the player's firing step alone. The fixture does not tick the reload controllers
    // here, and the scene is not updated.
    void FireFrames(int n) {
        for (int i = 0; i < n; ++i) player->TickFire();
    }
    // Direction is a unit vector, so this is the aircraft's velocity, which dropped weapons
    // inherit.
    engine::Vec3 Velocity() const { return player->Direction * player->GetSpeed(); }

    static constexpr float kHeading = 30.0f;
    AircraftState upgrades;
    engine::Scene scene;
    Player* player = nullptr;
    BombReloadController bombs;
    MachineGunReloadController gun;
    SpecialWeaponReloadController specials;
    RecordingLauncher launcher;
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(PlayerWeaponsTest, EachSpecialTriggerLaunchesWithItsFigures) {
    struct Case {
        const char* Name;
        W Weapon;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*Pull)(Player&);
        int BombLevel, RocketLevel, ClusterPerk, LevelIndex;
        std::string Kind;
        bool FromMissilePoint;  // else from ourPos with the aircraft's velocity
        float AngleTurn;
        int32_t Level;
    };
    // Bombs leave at heading + 90 = 120 degrees and missiles at heading + 180 = 210. The A-bomb's
    // level depends on the level index as well: bomb level 2 gives 2 at index 99 but 4 at index
    // 250. The guided bomb reports level 0 whatever bomb level is passed, and the cluster bomb
    // reports its perk level.
    const Case cases[] = {
        {"A-bomb, level 250", W::ABomb, [](Player& p) { p.DropABomb(2); }, 2, 0, 0, 250, "ABomb", false,
         90.0f, 4},
        {"A-bomb, level 99", W::ABomb, [](Player& p) { p.DropABomb(2); }, 2, 0, 0, 99, "ABomb", false, 90.0f,
         2},
        {"mine", W::Mine, [](Player& p) { p.DropMine(3); }, 3, 0, 0, 1, "Mine", false, 90.0f, 3},
        {"guided bomb, level 0", W::GuidedBomb, [](Player& p) { p.DropGuidedBomb(0); }, 0, 0, 0, 1,
         "GuidedBomb", false, 90.0f, 0},
        {"guided bomb, level 5", W::GuidedBomb, [](Player& p) { p.DropGuidedBomb(5); }, 5, 0, 0, 1,
         "GuidedBomb", false, 90.0f, 0},
        {"cluster bombs", W::ClusterBombs, [](Player& p) { p.FireClusterBombs(); }, 0, 0, 3, 1, "ClusterBomb",
         false, 90.0f, 3},
        {"rocket", W::Rocket, [](Player& p) { p.FireRocket(); }, 0, 2, 0, 1, "Rocket", true, 180.0f, 70},
        {"amraam", W::Amraam, [](Player& p) { p.FireAmraam(); }, 0, 2, 0, 1, "Amraam", true, 180.0f, 240},
        {"sraam", W::Sraam, [](Player& p) { p.FireSraam(); }, 0, 2, 0, 1, "Sraam", true, 180.0f, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Armed a;
        a.upgrades.BombDamageLevel = c.BombLevel;
        a.upgrades.RocketDamageLevel = c.RocketLevel;
        GameCore::PersistantState.PilotState.ClusterBombUpgrade = c.ClusterPerk;
        GameCore::_level.Index = c.LevelIndex;
        // With two shots loaded, the one that remains shows that a pull costs exactly one.
        a.Give(c.Weapon, 2);
        c.Pull(*a.player);
        EXPECT_EQ(a.specials.Ammo(c.Weapon), 1);
        // This has to stop the test on failure, since the next line indexes the list.
        ASSERT_EQ(a.launcher.Launches.size(), 1u);
        const Launch& l = a.launcher.Launches[0];
        EXPECT_EQ(l.Kind, c.Kind);
        EXPECT_EQ(l.Level, c.Level);
        EXPECT_NEAR(l.Angle, Armed::kHeading + c.AngleTurn, 1e-3f);
        if (c.FromMissilePoint) {
            ExpectNear(l.Position, a.player->MissileFirePos->WorldPosition());
        } else {
            ExpectNear(l.Position, a.player->ourPos);
            ExpectNear(l.Direction, a.Velocity());
        }
        // Of the weapons in this table, the guided bomb is the one whose launch call carries an
        // owner.
        if (c.Kind == "GuidedBomb") {
            EXPECT_EQ(l.Owner, a.player);
        }
    }
}

TEST(PlayerWeaponsTest, BombDropsOneOrAPair) {
    struct Case {
        AircraftType Type;
        std::vector<float> Offsets;
    };
    // The pair is spread along the world's x axis. The offsets do not turn with the 30 degree
    // heading.
    const Case cases[] = {{AircraftType::F35, {0.0f}}, {AircraftType::B52, {-5.0f, 5.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Type));
        Armed a(c.Type);
        a.player->DropBomb(3);  // power 5 × 3 + 30 = 45 each at the launcher
        ASSERT_EQ(a.launcher.Launches.size(), c.Offsets.size());
        for (size_t i = 0; i < c.Offsets.size(); ++i) {
            const Launch& l = a.launcher.Launches[i];
            EXPECT_EQ(l.Kind, "Bomb");
            EXPECT_EQ(l.Level, 3);
            ExpectNear(l.Position, a.player->ourPos + engine::Vec3(c.Offsets[i], 0.0f, 0.0f));
            ExpectNear(l.Direction, a.Velocity());
            EXPECT_NEAR(l.Angle, 120.0f, 1e-3f);
        }
        // The only slot is reloading: a second press drops nothing.
        a.player->DropBomb(3);
        // The fixture gave one slot and nothing has ticked it since, so the count must not grow.
        EXPECT_EQ(a.launcher.Launches.size(), c.Offsets.size());
    }
}

TEST(PlayerWeaponsTest, SalvosQueueOrReplace) {
    struct Case {
        const char* Name;
        W Weapon;
        void (*Pull)(Player&);
        std::string Kind;
        int Frames;
        int Expected;
    };
    // Two pulls in a row either add up or start over. Napalm drops 3 per salvo and multi-napalm
    // 10, so two pulls give 6 and 20. Mini rockets (4) and side-winders (2) restart their salvo,
    // so two pulls before the first frame still give a single salvo.
    const Case cases[] = {
        {"napalm adds up", W::Napalm, [](Player& p) { p.DropNapalm(); }, "Napalm", 3000, 6},
        {"multi-napalm adds up", W::MultiNapalm, [](Player& p) { p.FireMultiNapalm(); }, "MiniNapalm", 6000,
         20},
        {"mini rockets are replaced", W::MiniRockets, [](Player& p) { p.FireMiniRockets(); }, "MiniRocket",
         3000, 4},
        {"side-winders are replaced", W::SideWinder, [](Player& p) { p.FireSideWinders(); }, "SideWinder",
         3000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Armed a;
        a.Give(c.Weapon, 5);
        c.Pull(*a.player);
        c.Pull(*a.player);
        // Both pulls are paid for, 5 - 2 = 3, even where the second one merely replaces the first
        // salvo.
        EXPECT_EQ(a.specials.Ammo(c.Weapon), 3);
        a.FireFrames(c.Frames);
        EXPECT_EQ(a.launcher.Count(c.Kind), c.Expected);
        // The total equals the count of this kind, so no other weapon fired along with it.
        EXPECT_EQ(a.launcher.Launches.size(), static_cast<size_t>(c.Expected));
    }
}

TEST(PlayerWeaponsTest, SalvoFigures) {
    Armed a;
    a.upgrades.BombDamageLevel = 2;
    GameCore::PersistantState.PilotState.MiniRocketsUpgrade = 3;
    // The triggers are pulled in a different order from the expected launches, which shows that
    // the firing step sets the order. Each Give selects another weapon, yet salvos already started
    // keep running.
    a.Give(W::MultiNapalm, 1);
    a.player->FireMultiNapalm();
    a.Give(W::MiniRockets, 1);
    a.player->FireMiniRockets();
    a.Give(W::Napalm, 1);
    a.player->DropNapalm();
    // One frame releases the first shot of each of the three salvos.
    a.FireFrames(1);
    ASSERT_EQ(a.launcher.Launches.size(), 3u);
    // In the step's order: napalm, multi-napalm, mini rockets.
    EXPECT_EQ(a.launcher.Launches[0].Kind, "Napalm");
    ExpectNear(a.launcher.Launches[0].Direction, a.Velocity());
    EXPECT_EQ(a.launcher.Launches[1].Kind, "MiniNapalm");
    EXPECT_EQ(a.launcher.Launches[1].Level, 26);
    EXPECT_EQ(a.launcher.Launches[2].Kind, "MiniRocket");
    EXPECT_EQ(a.launcher.Launches[2].Level, 32);
    // Mini rockets use the missile angle: 30 + 180 = 210 degrees.
    EXPECT_NEAR(a.launcher.Launches[2].Angle, 210.0f, 1e-3f);
}

TEST(PlayerWeaponsTest, ThirtyMillimetreFiresOneShotPerFrame) {
    Armed a;
    a.Give(W::MM30, 1);
    a.player->Fire30mm();
    const engine::Vec3 muzzle = a.player->FirePos->WorldPosition();
    // The 10 frames beyond the 30 shots show that the burst ends by itself.
    a.FireFrames(40);
    ASSERT_EQ(a.launcher.Count("30mm"), 30);
    for (const Launch& l : a.launcher.Launches) {
        EXPECT_EQ(l.Level, 10);
        EXPECT_EQ(l.Owner, a.player);
        EXPECT_NEAR(l.Angle, Armed::kHeading, 1e-3f);
        // Shots scatter around the muzzle by up to 7 units on each axis, while their angle stays
        // exactly on the heading.
        EXPECT_LE(std::fabs(l.Position.x - muzzle.x), 7.0f);
        EXPECT_LE(std::fabs(l.Position.y - muzzle.y), 7.0f);
    }
}

TEST(PlayerWeaponsTest, MachineGunBurstsArePaidFromTheBelt) {
    struct Case {
        AircraftType Type;
        float Belt;
        int Bullets;
        float BeltAfter;
    };
    // A shot costs one round however many bullets it launches. The F16 therefore sends 16 bullets
    // for the same 8 rounds that give the F35 8.
    const Case cases[] = {
        {AircraftType::F35, 7.5f, 0, 7.5f},    // less than a burst of 8
        {AircraftType::F35, 16.0f, 8, 8.0f},   // one burst
        {AircraftType::F16, 16.0f, 16, 8.0f},  // two bullets per shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Belt);
        Armed a(c.Type);
        a.upgrades.MgDamageLevel = 4;
        a.gun._ammoLeft = c.Belt;
        a.player->FireBullet();
        // The whole burst is paid when the trigger is pulled, so the belt is checked before any
        // frame runs.
        EXPECT_FLOAT_EQ(a.gun._ammoLeft, c.BeltAfter);
        a.FireFrames(300);
        EXPECT_EQ(a.launcher.Count("Bullet"), c.Bullets);
        // Machine-gun damage level 4 gives bullets of power 7. With no launches, as in the first
        // case, the loop checks nothing.
        for (const Launch& l : a.launcher.Launches) EXPECT_EQ(l.Level, 7);
    }
    // Pressing again mid-burst pays only for the shots that restart it.
    Armed a;
    a.gun._ammoLeft = 16.0f;
    // Pays 8 of the 16 rounds, which leaves 8 on the belt.
    a.player->FireBullet();
    a.FireFrames(30);  // three shots 0.032 s apart: frames 0, 10, 20
    ASSERT_EQ(a.launcher.Count("Bullet"), 3);
    a.player->FireBullet();
    // Three of the eight shots have left and five are still pending. Restarting the burst tops it
    // up to eight again, so it costs 3 rounds: 8 - 3 = 5.
    EXPECT_FLOAT_EQ(a.gun._ammoLeft, 5.0f);
}

TEST(PlayerWeaponsTest, OnlyAMovingPlayerFiresButSalvosFinish) {
    Armed a;
    a.Give(W::Napalm, 2);
    a.player->DropNapalm();
    // Lets out the first of three napalm bombs, so two are still queued when the player starts to
    // fall.
    a.FireFrames(1);
    a.player->PlayerState = PlayerState::Falling;
    a.gun._ammoLeft = 16.0f;
    a.player->DropBomb(0);
    a.player->FireBullet();
    a.player->DropNapalm();
    a.player->Fire30mm();
    // Only the drop made before the fall was paid for: 2 - 1 = 1. Refused triggers must leave the
    // special ammunition, the belt and the bomb slot untouched.
    EXPECT_EQ(a.specials.Ammo(W::Napalm), 1);
    EXPECT_FLOAT_EQ(a.gun._ammoLeft, 16.0f);
    EXPECT_TRUE(a.bombs.MayFire());
    // The salvo started before the fall still leaves.
    a.FireFrames(300);
    // One bomb from before the fall and two after it. The fall blocks new triggers, not the
    // running salvo.
    EXPECT_EQ(a.launcher.Count("Napalm"), 3);
    EXPECT_EQ(a.launcher.Launches.size(), 3u);
}

TEST(PlayerWeaponsTest, WithoutALauncherTheObjectManagerLaunches) {
    Armed a(AircraftType::B52);
    a.player->Launcher = nullptr;
    a.player->DropBomb(3);  // nothing to launch with: the slot is still used
    EXPECT_FALSE(a.bombs.MayFire());

    // Building this fixture resets GameCore and points it at the new upgrades, so the earlier one
    // must not be used for firing from here on.
    Armed b(AircraftType::B52);
    b.player->Launcher = nullptr;
    auto& manager = b.scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    // The template is a factory that the manager calls for a new bomb. It returns a bare object
    // with just the Bomb component, which is enough to check position and power.
    manager.BombTemplate = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& o = scene.CreateObject("Bomb", parent);
        o.AddComponent<Bomb>();
        return o;
    };
    b.player->ObjectManager = &manager;
    b.player->DropBomb(3);
    const std::vector<const Bomb*> bombs = unit_test::ListedOn<const Bomb>(manager, false);
    // Both bombs must exist before they are indexed below.
    ASSERT_EQ(bombs.size(), 2u);
    // Two bombs 10 units apart, each of power 45 at bomb level 3.
    EXPECT_NEAR(std::fabs(bombs[0]->Position().x - bombs[1]->Position().x), 10.0f, 1e-3f);
    for (const Bomb* bomb : bombs) {
        // 5 × 3 + 30 = 45, carried in full by each bomb of the pair.
        EXPECT_EQ(bomb->Power, 45);
        EXPECT_EQ(bomb->BombDamageLevel, 3);
    }

    // A guided bomb has power 70 at every bomb level.
    for (int level : {0, 3, 10}) {
        SCOPED_TRACE(level);
        Armed c;
        c.player->Launcher = nullptr;
        auto& m = c.scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        m.GuidedBombTemplate = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& o = scene.CreateObject("GuidedBomb", parent);
            o.AddComponent<GuidedBomb>();
            return o;
        };
        c.player->ObjectManager = &m;
        c.Give(SpecialWeapon::GuidedBomb, 1);
        c.player->DropGuidedBomb(level);
        const std::vector<const GuidedBomb*> guided = unit_test::ListedOn<const GuidedBomb>(m, false);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was launched.
        ASSERT_FALSE(guided.empty());
        EXPECT_EQ(guided.back()->Power, 70);
    }
}

}  // namespace
}  // namespace sortie
