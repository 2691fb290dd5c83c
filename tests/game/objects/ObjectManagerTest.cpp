#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ObjectFixtures.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/combat/Destructible.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/GroundController.h"

namespace sortie::objects_test {
namespace {

// ---- Creation, pooling and registration.

TEST(ObjectManagerPoolTest, TaggedCopiesComeBackUntaggedOnesAreDestroyed) {
    ObjectWorld world;
    // Both recipes build a Shell, so the tag alone decides what removal does: a tagged copy is
    // switched off and stays in ObjectPool for reuse, one with an empty tag does not enter the
    // pool and is destroyed.
    const engine::Template pooled = MakeTemplate<Shell>("Bullet", "Pooled");
    const engine::Template plain = MakeTemplate<Shell>("Crate", "");

    engine::SceneObject* first = world.manager->CreateFromTemplate(pooled);
    engine::SceneObject* second = world.manager->CreateFromTemplate(pooled);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(world.manager->ObjectPool.size(), 2u);

    // The copy was not put on a list first, because CreateFromTemplate builds without registering.
    // Removing it still switches it off, which is what marks a pooled copy as free for the next
    // request with the same tag.
    world.manager->RemoveAceObject(*first->GetComponent<AceObject>());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(world.manager->CreateFromTemplate(pooled), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(world.manager->ObjectPool.size(), 2u);

    // Removal of an untagged copy waits for the end of the step.
    engine::SceneObject* crate = world.manager->CreateFromTemplate(plain);
    // Counted after the crate was built, so the drop by one after the flush is the crate itself.
    // Until then the object still exists and can be asked whether it is destroyed.
    const size_t objects = world.scene.ObjectCount();
    world.manager->RemoveAceObject(*crate->GetComponent<AceObject>());
    EXPECT_TRUE(crate->IsDestroyed());
    EXPECT_EQ(world.scene.ObjectCount(), objects);
    world.scene.FlushDestroyed();
    EXPECT_EQ(world.scene.ObjectCount(), objects - 1);
    EXPECT_EQ(world.manager->ObjectPool.size(), 2u);

    // An empty recipe gives null instead of being called.
    EXPECT_EQ(world.manager->CreateFromTemplate(engine::Template{}), nullptr);
}

// Whoever switches a pooled copy off or takes it away, the next copy handed out is the first
// switched-off one of its tag in pool order, and the lists keep their order through removals.
TEST(ObjectManagerPoolTest, HandsOutTheFirstFreeCopyInPoolOrderWhateverSwitchedItOff) {
    // Random operations are run on the manager and on a plain model of it side by side. After a
    // removal both lists must equal the model's, order included, and a pooled request must return
    // the copy the model predicts.
    ObjectWorld world;
    ObjectManager& om = *world.manager;
    // Entries match the tags below by index. Recipes 0 and 2 share the tag "Shells", so a copy
    // built by one may be handed out for the other: the pool looks at the tag and not at the
    // recipe.
    const std::vector<engine::Template> recipes = {
        MakeTemplate<Shell>("Shell", "Shells"), MakeTemplate<Target>("Target", "Targets"),
        MakeTemplate<Shell>("OtherShell", "Shells"), MakeTemplate<Target>("Plain", "")};
    const std::vector<std::string> tags = {"Shells", "Targets", "Shells", ""};
    // The expected contents of the manager's two lists, in order of registration.
    std::vector<AceObject*> collidable;
    std::vector<AceObject*> other;
    // The reference answer for the pool: a plain scan from the front. Null means no copy is free
    // and the manager has to build a new one.
    const auto firstFree = [&](const std::string& tag) -> engine::SceneObject* {
        for (engine::SceneObject* pooled : om.ObjectPool) {
            if (pooled->Tag == tag && !pooled->ActiveSelf() && !pooled->IsDestroyed())
                return pooled;
        }
        return nullptr;
    };
    // The fixed seed makes the 3000 rounds the same in each run, so a failing round number can be
    // reproduced.
    Random draw(7);
    for (int round = 0; round < 3000; ++round) {
        // The upper bound is exclusive, so this gives 0 to 9: 0 to 4 create, 5 and 6 switch off, 7
        // and 8 remove through the manager, and 9 destroys through the scene.
        const int what = draw.Next(0, 10);
        if (what < 5) {
            const auto pick = static_cast<size_t>(draw.Next(0, 4));
            // Must be worked out before the creation, which switches the chosen copy on and so
            // takes it out of the search. For the untagged recipe there is nothing to predict.
            engine::SceneObject* expected = tags[pick].empty() ? nullptr : firstFree(tags[pick]);
            engine::SceneObject* made = om.CreateFromTemplate(recipes[pick]);
            if (expected != nullptr) {
                ASSERT_EQ(made, expected) << "round " << round;
            }
            AceObject& obj = *made->GetComponent<AceObject>();
            // A reused copy that was merely switched off is still listed and keeps its old place,
            // so neither the manager nor the model may append it again. A copy that had been
            // removed is registered anew at the end.
            if (!obj.IsListed()) {
                om.InitializeAceObject(obj);
                om.AddAceObject(obj);
                (obj.IsCollidable() ? collidable : other).push_back(&obj);
            }
            continue;
        }
        std::vector<AceObject*>& list = draw.Next(0, 2) == 0 ? collidable : other;
        if (list.empty())
            continue;
        AceObject* obj = list[static_cast<size_t>(draw.Next(0, static_cast<int>(list.size())))];
        if (what < 7) {
            // Switched off by something else (an effect that has finished): it stays listed.
            obj->Object().SetActive(false);
            continue;
        }
        // Erasing from the middle keeps the order of the rest, which the manager's lists are held
        // to as well. An erase that swaps in the last element would fail the comparison below.
        list.erase(std::find(list.begin(), list.end(), obj));
        if (what < 9) {
            om.RemoveAceObject(*obj);
        } else {
            // The manager is not told about this one; its lists have to lose the entry through the
            // destruction alone.
            world.scene.Destroy(obj->Object());
            world.scene.FlushDestroyed();
        }
        // The order of the condition matters: when what is 9 the flush may already have freed obj,
        // and the short circuit keeps it from being read.
        EXPECT_FALSE(what < 9 && obj->IsListed());
        ASSERT_EQ(om.CollisionObjects(), collidable) << "round " << round;
        ASSERT_EQ(om.OtherObjects(), other) << "round " << round;
    }
    om.ClearObjects();
}

// Objects are destroyed through the scene without a call to the manager. Lists, pool and escort
// pointer must all let go, or they would point at objects that no longer exist.
TEST(ObjectManagerPoolTest, ObjectsTheSceneTakesAwayLeaveNoTrace) {
    ObjectWorld world;
    ObjectManager& om = *world.manager;
    om.JeepTemplate = MakeTemplate<Target>("Jeep", "", ObjectKind::Jeep);
    const engine::Template pooled = MakeTemplate<Shell>("Bullet", "Pooled");
    AceObject* jeep = om.SpawnJeep({});
    engine::SceneObject* shell = om.CreateFromTemplate(pooled);
    AceObject& shellObj = *shell->GetComponent<AceObject>();
    om.InitializeAceObject(shellObj);
    om.AddAceObject(shellObj);
    // Switched off first, so the shell is a free copy at the moment it is destroyed. If its pool
    // entry outlived it, the next request for the tag would hand out the dead copy.
    shell->SetActive(false);

    world.scene.Destroy(jeep->Object());
    world.scene.Destroy(*shell);
    world.scene.FlushDestroyed();
    EXPECT_EQ(om.NumCollisionObjects(), 0);
    EXPECT_TRUE(om.OtherObjects().empty());
    EXPECT_TRUE(om.ObjectPool.empty());
    EXPECT_EQ(om.EscortTarget, nullptr);
    engine::SceneObject* fresh = om.CreateFromTemplate(pooled);
    ASSERT_NE(fresh, nullptr);
    // The pointers are not compared, since the new copy may be allocated at the old address; the
    // destroyed flag tells them apart.
    EXPECT_FALSE(fresh->IsDestroyed());
    om.ClearObjects();
}

TEST(ObjectManagerPoolTest, PlacedCopiesTakePositionAndRotation) {
    ObjectWorld world;
    const engine::Template pooled = MakeTemplate<Shell>("Bullet", "Pooled");
    engine::SceneObject* s =
        world.manager->CreateFromTemplate(pooled, {10, 20, 0}, engine::Quat::Euler({0, 0, 90}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->WorldPosition(), (engine::Vec3{10, 20, 0}));
    // The angle has been through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(s->EulerAngles().z, 90.0f, 1e-3f);
}

TEST(ObjectManagerCreateTest, EveryTypeHasItsOwnTemplate) {
    ObjectWorld world;
    ObjectManager& om = *world.manager;
    // The dictionary maps a type to a pointer to a recipe held elsewhere. The loop below writes
    // through those pointers, and CreateAceObject then has to use what was written.
    om.InitializeTemplateDict();
    EXPECT_EQ(om.TemplateDict.size(), 24u);
    EXPECT_EQ(om.TemplateDict.count(ObjectType::None), 0u);
    // Each recipe is given its type's own name. If two types shared a recipe, the later write
    // would win and the earlier type would produce an object with the wrong name in the second
    // loop.
    for (int v = 1; v <= 24; ++v) {
        const auto type = static_cast<ObjectType>(v);
        ASSERT_EQ(om.TemplateDict.count(type), 1u) << ToString(type);
        *const_cast<engine::Template*>(om.TemplateDict.at(type)) = MakeTemplate<Target>(ToString(type), "");
    }
    for (int v = 1; v <= 24; ++v) {
        const auto type = static_cast<ObjectType>(v);
        // The x values run from 100 to 2400, which keeps them on the 4096 columns of the default
        // curve.
        AceObject* obj = om.CreateAceObject(100 * v, type, 1);
        ASSERT_NE(obj, nullptr) << ToString(type);
        EXPECT_EQ(obj->Object().Name, ToString(type));
    }
    EXPECT_EQ(om.NumCollisionObjects(), 24);
}

TEST(ObjectManagerCreateTest, CreatedObjectsAreWiredGroundedAndInitialised) {
    ObjectWorld world(FlatCurve(4096, 180));
    GameCore::GameMode = GameMode::Levels;
    GameCore::GlobalSpeed = 1.0f;
    ObjectManager& om = *world.manager;
    om.TankTemplate = MakeTemplate<Target>("Tank", "");
    om.TruckTemplate = MakeTemplate<Scenery>("Truck", "");

    AceObject* tank = om.CreateAceObject(1234, ObjectType::Tank, 600);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->ObjectManager, &om);
    EXPECT_EQ(tank->CollisionChecker, &world.checker);
    // The ground is at 180 and the tank stands 2 above it. The x it was asked for is kept.
    EXPECT_EQ(tank->Position(), (engine::Vec3{1234, 182, 0}));
    // Level 600 is taken as 500: 50 + 45, not 50 + 54.
    EXPECT_EQ(tank->FireSpeed(), 95);
    EXPECT_EQ(om.CollisionObjects(), std::vector<AceObject*>{tank});

    // This recipe builds a Scenery, which carries no collidable interface. It lands on the other
    // list although a truck was asked for: the component decides the list, not the requested type.
    AceObject* truck = om.CreateAceObject(2000, ObjectType::Truck, 3);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(om.OtherObjects(), std::vector<AceObject*>{truck});
}

TEST(ObjectManagerCreateTest, MissingTemplatesLogOnceAndCreateNothing) {
    ObjectWorld world;
    std::vector<std::string> lines;
    GameCore::Log.SetEnabled(true);
    GameCore::Log.SetSink([&](const std::string& line) { lines.push_back(line); });
    ObjectManager& om = *world.manager;
    // A recipe that works but builds an object without an AceObject component. CreateAceObject
    // must return null and also take the half-made object away again.
    om.ShipTemplate = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        return scene.CreateObject("NoComponent", parent);
    };
    const size_t objects = world.scene.ObjectCount();

    EXPECT_EQ(om.CreateAceObject(500, ObjectType::Tank, 1), nullptr);
    EXPECT_EQ(om.CreateAceObject(600, ObjectType::Tank, 1), nullptr);
    EXPECT_EQ(om.CreateAceObject(700, ObjectType::Helicopter, 1), nullptr);
    EXPECT_EQ(om.CreateAceObject(700, ObjectType::None, 1), nullptr);
    EXPECT_EQ(om.CreateAceObject(800, ObjectType::Ship, 1), nullptr);
    // The object built for the ship stays in the scene until the flush, so the count can be
    // compared only after it.
    world.scene.FlushDestroyed();

    // Five calls but four lines: the second request for a tank adds none. With one line for Tank,
    // three are left for Helicopter, None and Ship.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No template for Tank: nothing created"), 1);
    EXPECT_EQ(om.NumCollisionObjects(), 0);
    EXPECT_EQ(world.scene.ObjectCount(), objects);
}

// The escort link is handed out at creation: the tank made before the jeep gets none, the one made
// after it does, and removing the jeep takes the link back from the objects that hold it.
TEST(ObjectManagerCreateTest, JeepIsTheEscortUntilItGoes) {
    ObjectWorld world;
    ObjectManager& om = *world.manager;
    om.JeepTemplate = MakeTemplate<Target>("Jeep", "", ObjectKind::Jeep);
    om.TankTemplate = MakeTemplate<Target>("Tank", "");

    AceObject* before = om.CreateAceObject(300, ObjectType::Tank, 1);
    AceObject* jeep = om.SpawnJeep({5, 200, 0});
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(om.EscortTarget, jeep);
    // The jeep stands at x 800 although 5 was passed to SpawnJeep.
    EXPECT_EQ(jeep->Position().x, 800.0f);
    AceObject* after = om.CreateAceObject(1500, ObjectType::Tank, 1);
    EXPECT_EQ(before->EscortObject, nullptr);
    EXPECT_EQ(after->EscortObject, &jeep->Object());

    // The jeep has no tag, so the scene deletes it at the next flush. Links to it must be gone by
    // the time this call returns.
    om.RemoveAceObject(*jeep);
    EXPECT_EQ(om.EscortTarget, nullptr);
    EXPECT_EQ(after->EscortObject, nullptr);
}

TEST(ObjectManagerCreateTest, ClearObjectsEmptiesEverything) {
    ObjectWorld world;
    ObjectManager& om = *world.manager;
    om.JeepTemplate = MakeTemplate<Target>("Jeep", "", ObjectKind::Jeep);
    const engine::Template pooled = MakeTemplate<Shell>("Bullet", "Pooled");
    om.SpawnJeep({});
    world.Add<Scenery>({700, 300, 0});
    engine::SceneObject* shell = om.CreateFromTemplate(pooled);
    // Listed without InitializeAceObject; ClearGame has to deal with it all the same.
    om.AddAceObject(*shell->GetComponent<AceObject>());
    // A pooled copy nobody registered is switched off too.
    engine::SceneObject* loose = om.CreateFromTemplate(pooled);

    // Emptying the two lists would not reach the loose copy, which is known to the pool alone.
    // Both copies must end up switched off, or they would stay in play and could not be reused.
    om.ClearGame();
    EXPECT_EQ(om.NumCollisionObjects(), 0);
    EXPECT_TRUE(om.OtherObjects().empty());
    EXPECT_EQ(om.EscortTarget, nullptr);
    EXPECT_FALSE(shell->ActiveSelf());
    EXPECT_FALSE(loose->ActiveSelf());
}

// A base with a death of its own: it stays as a wreck.
class Fortress : public Target, public IDestructible {
public:
    Fortress() : Target(ObjectKind::Base) {}
    // Marks the object dead and notes the killer, but does not take it off the manager's list.
    // Whether the fortress is still registered afterwards therefore shows which way the kill was
    // handled.
    void Die(engine::Vec3, ObjectKind projectile) override {
        State = ObjectState::Dead;
        diedBy = projectile;
    }
    // Stays None as long as Die has not run.
    ObjectKind diedBy = ObjectKind::None;
};

// With Combat linked, the kill ends in Die and the wreck stays listed. Without it the manager
// drops the object and Die is not called, so diedBy is still None.
TEST(ObjectManagerCreateTest, KillsGoToCombatWhenItIsThere) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "with combat" : "alone");
        ObjectWorld world;
        Combat& combat = world.scene.CreateObject("Combat").AddComponent<Combat>();
        combat.ObjectManager = world.manager;
        // A Combat exists in both rounds and knows the manager; the manager's own pointer is the
        // one difference between them.
        world.manager->Combat = linked ? &combat : nullptr;
        Fortress& base = world.Add<Fortress>({2000, 210, 0});
        base.hp = 10;
        base.HitByBomb({2000, 210, 0}, 50, ObjectKind::Bomb, {});
        // Reading base is still valid when it was removed, because the object lives on until the
        // scene is flushed and no flush happens here.
        EXPECT_EQ(world.Registered(base), linked);
        EXPECT_EQ(base.diedBy, linked ? ObjectKind::Bomb : ObjectKind::None);
    }
}

// ---- The activation window.

struct WindowCase {
    // Doubles as the suffix of the test name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores.
    std::string Name;
    bool Projectile;
    bool Collidable;
    bool StartActive;
    float Offset;  // from the player's x
    bool ExpectRegistered;
    // Not looked at when ExpectRegistered is false.
    bool ExpectActive;
};

// The parameterised cases run under the suite name Cases/ObjectManagerWindowTest. The plain TESTs
// further down can therefore use the same name without mixing two fixture classes in one suite,
// which GoogleTest rejects.
class ObjectManagerWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ObjectManagerWindowTest, SwitchesOffFarSwitchesOnNearRemovesProjectiles) {
    const WindowCase c = GetParam();
    ObjectWorld world(FlatCurve(20000, 200));
    const float playerX = 5000;
    const engine::Vec3 p{playerX + c.Offset, 300, 0};
    AceObject* obj = nullptr;
    if (c.Projectile) {
        // The two branches give pointers to different classes, so one is cast to the common base
        // to give the conditional a single type.
        obj = c.Collidable ? static_cast<AceObject*>(&world.Add<CollidableShell>(p)) : &world.Add<Shell>(p);
    } else {
        obj = c.Collidable ? static_cast<AceObject*>(&world.Add<Target>(p)) : &world.Add<Scenery>(p);
    }
    // Set after Add has initialised and listed the object, so that the window starts from exactly
    // this state.
    obj->Object().SetActive(c.StartActive);
    world.manager->TickWindow(playerX);
    EXPECT_EQ(world.Registered(*obj), c.ExpectRegistered);
    if (c.ExpectRegistered) {
        EXPECT_EQ(obj->Object().ActiveSelf(), c.ExpectActive);
    }
}

// An object that is on goes off beyond 2800 ahead or 900 behind; one that is off comes on within
// 2300 ahead or 600 behind. Between those limits it keeps its state: at 2500 an active tank stays
// on, at 2301 an inactive one stays off. Projectiles have a single limit each way, 1100 ahead and
// 900 behind, and are removed beyond it. The limits themselves still count as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectManagerWindowTest,
    ::testing::Values(WindowCase{"TankAt2800StaysOn", false, true, true, 2800, true, true},
                      WindowCase{"TankAt2801GoesOff", false, true, true, 2801, true, false},
                      WindowCase{"OffTankAt2301StaysOff", false, true, false, 2301, true, false},
                      WindowCase{"OffTankAt2300ComesOn", false, true, false, 2300, true, true},
                      WindowCase{"OnTankAt2500StaysOn", false, true, true, 2500, true, true},
                      WindowCase{"TankBehind900StaysOn", false, true, true, -900, true, true},
                      WindowCase{"TankBehind901GoesOff", false, true, true, -901, true, false},
                      WindowCase{"OffTankBehind601StaysOff", false, true, false, -601, true, false},
                      WindowCase{"OffTankBehind600ComesOn", false, true, false, -600, true, true},
                      WindowCase{"SceneryFarAheadGoesOff", false, false, true, 3000, true, false},
                      WindowCase{"OffSceneryNearComesOn", false, false, false, 0, true, true},
                      WindowCase{"ProjectileAt1100Stays", true, false, true, 1100, true, true},
                      WindowCase{"ProjectileAt1101Goes", true, false, true, 1101, false, false},
                      WindowCase{"ProjectileBehind900Stays", true, false, true, -900, true, true},
                      WindowCase{"ProjectileBehind901Goes", true, false, true, -901, false, false},
                      WindowCase{"CollidableProjectileAt1101Goes", true, true, true, 1101, false, false},
                      // Projectiles are never switched on or off by the window.
                      WindowCase{"OffProjectileNearStaysOff", true, true, false, 0, true, false}),
    [](const auto& info) { return info.param.Name; });

TEST(ObjectManagerWindowTest, HysteresisOverAWholeApproach) {
    ObjectWorld world(FlatCurve(20000, 200));
    Target& tank = world.Add<Target>({8000, 300, 0});
    struct Step {
        float PlayerX;
        bool Active;
    };
    // The tank is 2801 ahead, then 2500 (still off), 2300 (on), 2500 (still on), 2801 (off).
    const Step steps[] = {{5199, false}, {5500, false}, {5700, true}, {5500, true}, {5199, false}};
    // The steps depend on their order, since each starts from the state the last one left. The
    // player at 5500 finds the tank off the first time and on the second time.
    for (const Step& s : steps) {
        world.manager->TickWindow(s.PlayerX);
        EXPECT_EQ(tank.Object().ActiveSelf(), s.Active) << s.PlayerX;
    }
}

TEST(ObjectManagerWindowTest, TheEscortedJeepDrivesOnFarBehind) {
    ObjectWorld world(FlatCurve(20000, 200));
    Target& jeep = world.Add<Target>({800, 300, 0}, ObjectKind::Jeep);
    Target& tank = world.Add<Target>({800, 300, 0});
    // Both stand 8200 behind the player, far beyond the limit of 900, and differ only in kind. The
    // jeep is exempt from being switched off.
    world.manager->TickWindow(9000);
    EXPECT_TRUE(jeep.Object().ActiveSelf());
    EXPECT_FALSE(tank.Object().ActiveSelf());
}

TEST(ObjectManagerWindowTest, TickFollowsThePlayerUntilTheExitFlight) {
    ObjectWorld world(FlatCurve(20000, 200));
    Player& player = world.scene.CreateObject("Player").AddComponent<Player>();
    Target& tank = world.Add<Target>({5000, 300, 0});
    Shell& shell = world.Add<Shell>({5000, 300, 0});
    player.Object().LocalPosition = {1000, 300, 0};
    player.PlayerState = PlayerState::EndLevel;
    // Both objects are 4000 ahead, beyond the limits for tanks and for projectiles, yet Tick
    // leaves them alone in the EndLevel state. The same positions take effect once the state is
    // Moving.
    world.manager->Tick(player);
    EXPECT_TRUE(tank.Object().ActiveSelf());
    EXPECT_TRUE(world.Registered(shell));
    player.PlayerState = PlayerState::Moving;
    world.manager->Tick(player);
    EXPECT_FALSE(tank.Object().ActiveSelf());
    EXPECT_FALSE(world.Registered(shell));
}

// ---- Queries.

TEST(ObjectManagerQueryTest, CountsAndBehindTests) {
    ObjectWorld world;
    struct Placed {
        ObjectKind Kind;
        float X;
        ObjectState State;
        bool MustBeDestroyed;
        int Points;
    };
    // An alive enemy is one that must be destroyed and is not dead. Three entries qualify: the
    // tank at 1000, the soldier at 1200 and the base at 3000. The soldier shows that Inactive
    // counts as alive and that points play no part.
    const Placed population[] = {
        {ObjectKind::Tank, 1000, ObjectState::Moving, true, 100},     // alive enemy
        {ObjectKind::Tank, 1100, ObjectState::Dead, true, 100},       // dead
        {ObjectKind::Soldier, 1200, ObjectState::Inactive, true, 0},  // alive, no points
        {ObjectKind::Tree, 900, ObjectState::Moving, false, 10},      // not a goal
        {ObjectKind::Base, 3000, ObjectState::Moving, true, 500},     // alive base
        {ObjectKind::Base, 500, ObjectState::Dead, true, 500},        // dead base
    };
    for (const Placed& s : population) {
        Target& t = world.Add<Target>({s.X, 300, 0}, s.Kind);
        t.State = s.State;
        t.MustBeDestroyed = s.MustBeDestroyed;
        t.Points = s.Points;
    }
    world.Add<Scenery>({100, 300, 0}).MustBeDestroyed = true;  // not collidable: never counted

    const ObjectManager& om = *world.manager;
    EXPECT_EQ(om.NumCollisionObjects(), 6);
    EXPECT_EQ(om.NumAliveEnemies(), 3);
    EXPECT_EQ(om.NumAliveBases(), 1);

    struct Behind {
        float Px;
        bool Enemies;
        bool Bases;
    };
    // Being behind is a strict comparison for bases: at 3000 the live base is not yet behind, at
    // 3000.5 it is. The dead base at 500 lies behind all of these positions and makes neither
    // answer true. The answer for enemies changes just past 900.
    const Behind cases[] = {{900, false, false},
                            {900.5f, true, false},
                            {1000, true, false},
                            {3000, true, false},
                            {3000.5f, true, true}};
    for (const Behind& b : cases) {
        EXPECT_EQ(om.HasAliveEnemiesBehind(b.Px), b.Enemies) << b.Px;
        EXPECT_EQ(om.HasAliveBasesBehind(b.Px), b.Bases) << b.Px;
    }
}

struct ClosestCase {
    std::string Name;
    float X;
    ObjectKind Kind;
    bool Found;
};

class ObjectManagerClosestTest : public ::testing::TestWithParam<ClosestCase> {};

// Asked at 1000: windows [985, 1000], [955, 970] / [1015, 1030], … up to [805, 820] / [1165, 1180].
TEST_P(ObjectManagerClosestTest, RingsOfFifteenUnitWindows) {
    const ClosestCase c = GetParam();
    ObjectWorld world;
    Target& t = world.Add<Target>({c.X, 300, 0}, c.Kind);
    // Without points, or when dead, an object is passed over wherever it stands. Setting both
    // leaves position and kind as the only reasons for a miss.
    t.Points = 10;
    t.State = ObjectState::Moving;
    EXPECT_EQ(world.manager->FindClosestEnemyAt(1000) == &t, c.Found);
}

// Windows are 15 wide but repeat every 30, so there are gaps. Ring n covers [985 − 30n, 1000 −
// 30n] and [985 + 30n, 1000 + 30n], ends included, for n from 0 to 6. So 1010 falls between 1000
// and 1015 and is missed, while 1180 is the far end of ring 6. The kinds listed last are refused
// even at 1000 itself.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectManagerClosestTest,
                         ::testing::Values(ClosestCase{"At990", 990, ObjectKind::Tank, true},
                                           ClosestCase{"At1000", 1000, ObjectKind::Tank, true},
                                           ClosestCase{"At985", 985, ObjectKind::Tank, true},
                                           ClosestCase{"GapAt984", 984, ObjectKind::Tank, false},
                                           ClosestCase{"GapAt1010", 1010, ObjectKind::Tank, false},
                                           ClosestCase{"At1015", 1015, ObjectKind::Tank, true},
                                           ClosestCase{"At1030", 1030, ObjectKind::Tank, true},
                                           ClosestCase{"GapAt1031", 1031, ObjectKind::Tank, false},
                                           ClosestCase{"At955", 955, ObjectKind::Base, true},
                                           ClosestCase{"LastRingLeft", 805, ObjectKind::Soldier, true},
                                           ClosestCase{"BeyondLastRingLeft", 804, ObjectKind::Tank, false},
                                           ClosestCase{"LastRingRight", 1180, ObjectKind::Truck, true},
                                           ClosestCase{"BeyondLastRingRight", 1181, ObjectKind::Tank, false},
                                           ClosestCase{"NoHelicopters", 1000, ObjectKind::Helicopter, false},
                                           ClosestCase{"NoBigHelis", 1000, ObjectKind::BigHeli, false},
                                           ClosestCase{"NoFighters", 1000, ObjectKind::EnemyFighter, false},
                                           ClosestCase{"NoBirds", 1000, ObjectKind::Bird, false},
                                           ClosestCase{"NoRockets", 1000, ObjectKind::Rocket, false},
                                           ClosestCase{"NoPlayer", 1000, ObjectKind::Player, false}),
                         [](const auto& info) { return info.param.Name; });

TEST(ObjectManagerClosestTest, NearerRingAndLeftSideWin) {
    ObjectWorld world;
    auto add = [&](float x, int points, ObjectState state) -> Target& {
        Target& t = world.Add<Target>({x, 300, 0});
        t.Points = points;
        t.State = state;
        return t;
    };
    add(990, 0, ObjectState::Moving);  // no points
    add(995, 10, ObjectState::Dead);   // dead
    // In the same ring as the next one: 1020 lies in [1015, 1030] and 960 in [955, 970]. This one
    // is listed first, so a result of left1 shows that the left window is searched before the
    // right, whatever the list order. The target at 1180 waits in the last ring.
    Target& right1 = add(1020, 10, ObjectState::Moving);
    Target& left1 = add(960, 10, ObjectState::Moving);
    add(1180, 10, ObjectState::Moving);
    EXPECT_EQ(world.manager->FindClosestEnemyAt(1000), &left1);
    world.manager->RemoveAceObject(left1);
    EXPECT_EQ(world.manager->FindClosestEnemyAt(1000), &right1);
    EXPECT_EQ(world.manager->FindClosestEnemyAt(5000), nullptr);
}

struct PathCase {
    std::string Name;
    engine::Vec3 At;
    ObjectKind Kind;
    bool OnlyAircraft;
    bool Found;
};

class ObjectManagerPathTest : public ::testing::TestWithParam<PathCase> {};

// Fired from (1000, 300) with angle 180: the seeker looks toward +x, steps of 10 up to 1000,
// radii 20, 60, 180 plus the target's margin of 15.
TEST_P(ObjectManagerPathTest, SeekerStepsAndRadii) {
    const PathCase c = GetParam();
    ObjectWorld world;
    Target& t = world.Add<Target>(c.At, c.Kind);
    t.Points = 10;
    // The seeker looks against the given angle, along (−cos, −sin): 180 gives (1, 0), to the
    // right, and 90 gives (0, −1), down.
    EXPECT_EQ(world.manager->GetObjectInPath({1000, 300, 0}, 180, c.OnlyAircraft) == &t, c.Found);
}

// With the margin of 15 the three radii reach 35, 75 and 195. A target 70 above the line needs the
// second, one 190 above needs the third, and 196 is out of reach. The last step is at x 2000, so
// 2190 is still found and 2200 is not. The target at 800 is 200 from the start and is not reached
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectManagerPathTest,
    ::testing::Values(
        PathCase{"OnTheLine", {1500, 300, 0}, ObjectKind::Tank, false, true},
        PathCase{"SecondRadius", {1500, 370, 0}, ObjectKind::Tank, false, true},
        PathCase{"ThirdRadius", {1500, 490, 0}, ObjectKind::Tank, false, true},
        PathCase{"OutsideEveryRadius", {1500, 496, 0}, ObjectKind::Tank, false, false},
        PathCase{"Behind", {800, 300, 0}, ObjectKind::Tank, false, false},
        PathCase{"LastStepWithTheWidestRadius", {2190, 300, 0}, ObjectKind::Tank, false, true},
        PathCase{"PastTheLastStep", {2200, 300, 0}, ObjectKind::Tank, false, false},
        PathCase{"AircraftOnlySkipsTanks", {1500, 300, 0}, ObjectKind::Tank, true, false},
        PathCase{"AircraftOnlyFindsFighters", {1500, 300, 0}, ObjectKind::EnemyFighter, true, true},
        PathCase{"AircraftOnlyFindsDesertHelis", {1500, 300, 0}, ObjectKind::DesertHeli, true, true},
        PathCase{"NeverRockets", {1500, 300, 0}, ObjectKind::Rocket, false, false},
        PathCase{"NeverThePlayer", {1500, 300, 0}, ObjectKind::Player, false, false}),
    [](const auto& info) { return info.param.Name; });

// One radius is tried along the whole path before the next wider one. The target at 1100 is 60 off
// the line, beyond the first reach of 35, so the one at 1900, straight ahead, wins although it is
// much farther away.
TEST(ObjectManagerPathTest, NarrowPassBeatsNearerWideMatchAndDeadOrPointlessAreSkipped) {
    ObjectWorld world;
    Target& aside = world.Add<Target>({1100, 360, 0});
    aside.Points = 10;
    Target& ahead = world.Add<Target>({1900, 300, 0});
    ahead.Points = 10;
    EXPECT_EQ(world.manager->GetObjectInPath({1000, 300, 0}, 180, false), &ahead);
    ahead.State = ObjectState::Dead;
    EXPECT_EQ(world.manager->GetObjectInPath({1000, 300, 0}, 180, false), &aside);
    aside.Points = 0;
    EXPECT_EQ(world.manager->GetObjectInPath({1000, 300, 0}, 180, false), nullptr);
    // Angle 90 looks straight down.
    Target& below = world.Add<Target>({1000, 100, 0});
    // Lies 200 below the start, on the line of sight. The two earlier targets are out of the
    // running by now, one dead and one without points.
    below.Points = 10;
    EXPECT_EQ(world.manager->GetObjectInPath({1000, 300, 0}, 90, false), &below);
}

// ---- Bases and decor on hand-made ground.

// 4 tiles of flat ground at 200 with the given columns replaced.
std::vector<int32_t> Ground(int32_t height = 200) {
    // The 4096 columns go with the Length of 4 in FourTiles, at 1024 columns to a tile.
    return FlatCurve(4096, height);
}

// The rules for base columns: at least 1400 from the left end and 1000 from the right end of the
// 4096 columns, slopes under 20 degrees at the column and 10 to either side, above water, and 300
// or more from each base before it.
void ExpectBaseRules(const ObjectWorld& world, const std::vector<float>& xs) {
    for (size_t i = 0; i < xs.size(); ++i) {
        const int x = static_cast<int>(xs[i]);
        EXPECT_GE(x, 1400);
        EXPECT_LT(x, 3096);
        for (int at : {x - 10, x, x + 10}) EXPECT_LT(std::fabs(world.checker.GetSlope(at)), 20.0f) << at;
        EXPECT_TRUE(world.checker.AboveWater(x));
        for (size_t j = 0; j < i; ++j) EXPECT_GE(std::fabs(xs[i] - xs[j]), 300.0f);
    }
}

// Keeps the order of the collision list, so two results are equal only if the bases were also made
// in the same order.
std::vector<float> BaseXs(const ObjectManager& om) {
    std::vector<float> xs;
    for (const AceObject* o : om.CollisionObjects()) {
        if (o->IsKindOf(ObjectKind::Base))
            xs.push_back(o->Position().x);
    }
    return xs;
}

Level FourTiles(int index = 3) {
    Level level;
    level.Length = 4;
    level.Index = index;
    level.HasBases = true;
    return level;
}

TEST(ObjectManagerBasesTest, FlatGroundGetsFourSpacedBasesAndTheirPoints) {
    for (const Campaign camp : {Campaign::Normal, Campaign::Easy}) {
        ObjectWorld world(Ground());
        GameCore::Campaign = camp;
        GameCore::Rand = Random(11);
        // Written out because MakeTemplate can pass constructor arguments but cannot set Points
        // afterwards.
        world.manager->BaseTemplate = [](engine::Scene& scene,
                                         engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& obj = scene.CreateObject("Base", parent);
            obj.AddComponent<Target>(ObjectKind::Base).Points = 251;
            return obj;
        };
        Level level = FourTiles();
        // A start value other than zero shows that the points are added to the score and do not
        // replace it.
        level.MaxScore = 7;
        world.manager->CreateBases(level);
        const std::vector<float> xs = BaseXs(*world.manager);
        EXPECT_EQ(xs.size(), 4u);
        ExpectBaseRules(world, xs);
        // The easy campaign halves the points per base and drops the remainder: 251 becomes 125,
        // so four bases add 500. Halving the sum of 1004 would add 502. The odd value of 251 makes
        // the two ways differ.
        EXPECT_EQ(level.MaxScore, 7 + (camp == Campaign::Normal ? 4 * 251 : 4 * 125));
    }
}

TEST(ObjectManagerBasesTest, SameSeedSameBases) {
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        ObjectWorld world(Ground());
        GameCore::Rand = Random(99);
        world.manager->BaseTemplate = MakeTemplate<Target>("Base", "", ObjectKind::Base);
        Level level = FourTiles();
        world.manager->CreateBases(level);
        // The first run is the reference for the second; each run has a world of its own, so
        // nothing but the seed can carry over.
        if (run == 0) {
            first = BaseXs(*world.manager);
        } else {
            EXPECT_EQ(BaseXs(*world.manager), first);
        }
    }
}

TEST(ObjectManagerBasesTest, SteepEverywhereGetsNoBasesAfterAllDraws) {
    // A saw tooth: 5-column means differ by far more than tan 20° × 10.
    std::vector<int32_t> curve(4096);
    // Blocks of 20 columns alternate between 100 and 300. Of three points 10 columns apart, one is
    // at most 5 columns from an edge, where the two means differ by 80 or more, against a limit of
    // about 3.6. No column can therefore pass the slope rule.
    for (size_t x = 0; x < curve.size(); ++x) curve[x] = 100 + static_cast<int32_t>((x / 20) % 2) * 200;
    ObjectWorld world(curve);
    world.manager->BaseTemplate = MakeTemplate<Target>("Base", "", ObjectKind::Base);
    GameCore::Rand = Random(5);
    Random expected(5);
    // Uses up 160 draws, 40 tries for each of the four bases that flat ground would get.
    for (int i = 0; i < 4 * 40; ++i) expected.Next();
    Level level = FourTiles();
    world.manager->CreateBases(level);
    EXPECT_EQ(world.manager->NumCollisionObjects(), 0);
    EXPECT_EQ(level.MaxScore, 0);
    // The two generators agree on the next number only if CreateBases took just as many draws.
    // Changing the number of tries would shift whatever is drawn afterwards.
    EXPECT_EQ(GameCore::Rand.Next(), expected.Next());
}

TEST(ObjectManagerBasesTest, OnlyWhereTheGroundIsAboveWaterAndNotNearTheCliff) {
    // Ground at 0 (never above the water level 0 of a checker without terrain) up to a cliff at
    // 2600, then flat ground at 200.
    std::vector<int32_t> curve = Ground();
    for (int x = 0; x < 2600; ++x) curve[static_cast<size_t>(x)] = 0;
    ObjectWorld world(curve);
    world.manager->BaseTemplate = MakeTemplate<Target>("Base", "", ObjectKind::Base);
    // The bases of the three runs collect in the same world, and the checks below cover them
    // together.
    for (int32_t seed : {1, 2, 3}) {
        GameCore::Rand = Random(seed);
        Level level = FourTiles();
        world.manager->CreateBases(level);
    }
    const std::vector<float> xs = BaseXs(*world.manager);
    // Without this, a run that placed no bases would pass the loop unchecked.
    ASSERT_FALSE(xs.empty());
    for (float x : xs) {
        // x − 10's left window [x − 17, x − 13] must lie past the cliff.
        EXPECT_GE(x, 2617.0f);
        EXPECT_TRUE(world.checker.AboveWater(static_cast<int>(x)));
    }
}

TEST(ObjectManagerDecorTest, LowGroundDrawsNothingAndGrowsNothing) {
    // The highest ground on which nothing grows: the next test plants on 151.
    ObjectWorld world(Ground(150));
    world.manager->Decor.Tree = MakeTemplate<Target>("Tree", "", ObjectKind::Tree);
    Level level = FourTiles(8);
    level.Trees = level.PalmTrees = level.Houses = true;
    GameCore::Rand = Random(3);
    Random expected(3);
    world.manager->CreateDecor(level);
    EXPECT_EQ(world.manager->NumCollisionObjects(), 0);
    // Columns that are too low are passed over before a random number is drawn, so the generator
    // is still at its first value.
    EXPECT_EQ(GameCore::Rand.Next(), expected.Next());
    // The level is recorded even though nothing was planted.
    EXPECT_EQ(world.manager->CurrentLevel().Index, 8);
}

TEST(ObjectManagerDecorTest, TreesAndPalmsGrowOnHighGroundAndKeepTheirDistance) {
    std::vector<int32_t> curve = Ground(100);
    // Leaves one strip, columns 1000 to 2999, just high enough to grow on; the rest stays at 100.
    for (int x = 1000; x < 3000; ++x) curve[static_cast<size_t>(x)] = 151;
    for (bool palms : {false, true}) {
        SCOPED_TRACE(palms ? "palms" : "trees");
        ObjectWorld world(curve);
        ObjectManager& om = *world.manager;
        om.Decor.Tree = MakeTemplate<Target>("Tree", "", ObjectKind::Tree);
        om.Decor.Palm1 = MakeTemplate<Target>("Palm1", "", ObjectKind::Tree);
        om.Decor.Palm2 = MakeTemplate<Target>("Palm2", "", ObjectKind::Tree);
        // Already listed when CreateDecor runs. Palms must keep 50 away from it; for trees no
        // distance to it is checked.
        Target& tank = world.Add<Target>({2000, 151, 0});
        Level level = FourTiles();
        level.Trees = !palms;
        level.PalmTrees = palms;
        GameCore::Rand = Random(21);
        om.CreateDecor(level);

        std::vector<float> xs;
        for (const AceObject* o : om.CollisionObjects()) {
            if (o != &tank)
                xs.push_back(o->Position().x);
        }
        ASSERT_GE(xs.size(), 3u);
        // Once sorted, neighbours are the closest pairs, so checking each against the one before
        // it covers all pairs.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_GE(xs[i], 1000.0f);
            EXPECT_LT(xs[i], 3000.0f);
            if (i > 0) {
                // The least gap is 50 for palms and 21 for trees.
                EXPECT_GE(xs[i] - xs[i - 1], palms ? 50.0f : 21.0f);
            }
            if (palms) {
                EXPECT_GE(std::fabs(xs[i] - 2000.0f), 50.0f);
            }
        }
    }
}

TEST(ObjectManagerDecorTest, HousesAreSceneryHandedToTheTerrain) {
    // Rising ground past x = 1000, so the lower of the two heights 40 columns away is the left one.
    std::vector<int32_t> curve = Ground(100);
    // Climbs 1 every 10 columns, from 151 at x 1000 to 350 at x 2999. A house at 2000 sees 247 on
    // its left and 255 on its right and stands at 247 − 20 = 227. From x 2960 on, the right-hand
    // column is back on the ground at 100 and is the lower one.
    for (int x = 1000; x < 3000; ++x) curve[static_cast<size_t>(x)] = 151 + (x - 1000) / 10;
    ObjectWorld world(curve);
    auto& ground = world.scene.CreateObject("Ground").AddComponent<GroundController>();
    ObjectManager& om = *world.manager;
    om.GroundController = &ground;
    // Builds a bare scene object without an AceObject component. Houses are hung under the
    // terrain's decor node and must not show up on either of the manager's lists.
    om.Decor.House1 = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        return scene.CreateObject("House1", parent);
    };
    om.Decor.House2 = [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        return scene.CreateObject("House2", parent);
    };
    Level level = FourTiles();
    level.Houses = true;
    GameCore::Rand = Random(8);
    om.CreateDecor(level);

    const std::vector<engine::SceneObject*>& houses = ground.Decors()->Children();
    ASSERT_GE(houses.size(), 3u);
    EXPECT_EQ(om.NumCollisionObjects(), 0);
    EXPECT_TRUE(om.OtherObjects().empty());
    // Far enough to the left that the first house passes the gap check. The children are not
    // sorted here, so the loop also requires them to have been added from left to right, at least
    // 121 apart.
    float previous = -1000;
    for (const engine::SceneObject* house : houses) {
        const engine::Vec3 p = house->WorldPosition();
        const int x = static_cast<int>(p.x);
        EXPECT_GE(x, 1000);
        EXPECT_LT(x, 3000);
        EXPECT_GE(p.x - previous, 121.0f);
        EXPECT_EQ(p.y, static_cast<float>(
                           std::min(world.checker.GetHeight(x - 40), world.checker.GetHeight(x + 40)) - 20));
        previous = p.x;
    }
}

}  // namespace
}  // namespace sortie::objects_test
