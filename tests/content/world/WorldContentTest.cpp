/*
 * Installs the world content into a bare engine with only an object manager and combat, then
 * creates one unit of each listed type and checks its kind. The manager and combat must refer to
 * each other before installation, which fills in templates on both. At the end it checks the
 * missile, ashes and wall explosion templates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/effects/EffectTemplates.h"
#include "content/world/WorldContent.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

TEST(WorldContentTest, EveryInstalledTypeBuildsItsOwnKindOfUnit) {
    // Static game state left by an earlier test in the same process would otherwise carry over
    // into this one.
    GameCore::ResetProcessState();
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::Engine eng(clock);
    engine::Scene& scene = eng.GetScene();
    auto& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    auto& combat = scene.CreateObject("Combat").AddComponent<Combat>();
    // Wired in both directions before InstallWorld receives them.
    combat.ObjectManager = &objects;
    objects.Combat = &combat;
    const WorldArt art =
        InstallWorld(objects, &combat, {nullptr, {}, std::make_shared<EffectTemplates>(), nullptr, &clock});
    // Ground stays null with the null arguments given above, and the units below must be created
    // all the same.
    EXPECT_EQ(art.Ground, nullptr);

    // Pairs a requested type with the kind its unit must report. The relation is not one to one:
    // both palms and the tree report Tree, and the three houses report House.
    struct Case {
        ObjectType Type;
        ObjectKind Kind;
    };
    const Case cases[] = {
        {ObjectType::Tank, ObjectKind::Tank},
        {ObjectType::BigTank, ObjectKind::BigTank},
        {ObjectType::Truck, ObjectKind::Truck},
        {ObjectType::Base, ObjectKind::Base},
        {ObjectType::Jeep, ObjectKind::Jeep},
        {ObjectType::Soldier, ObjectKind::Soldier},
        {ObjectType::MachineGunner, ObjectKind::MachineGunner},
        {ObjectType::Rebel, ObjectKind::Rebel},
        {ObjectType::BazookaRebel, ObjectKind::BazookaRebel},
        {ObjectType::Helicopter, ObjectKind::Helicopter},
        {ObjectType::BigHeli, ObjectKind::BigHeli},
        {ObjectType::DesertHeli, ObjectKind::DesertHeli},
        {ObjectType::EnemyFighter, ObjectKind::EnemyFighter},
        {ObjectType::BirdFlock, ObjectKind::BirdFlock},
        {ObjectType::Ship, ObjectKind::Ship},
        {ObjectType::Boat, ObjectKind::Boat},
        {ObjectType::Palm1, ObjectKind::Tree},
        {ObjectType::Palm2, ObjectKind::Tree},
        {ObjectType::Tree, ObjectKind::Tree},
        {ObjectType::House1, ObjectKind::House},
        {ObjectType::House2, ObjectKind::House},
        {ObjectType::House3, ObjectKind::House},
        {ObjectType::AAGun, ObjectKind::AAgun},
        {ObjectType::DesertTank, ObjectKind::DesertTank},
    };
    // Units are set 200 apart, at 1000, 1200 and so on up to 5600 for the last of the 24, so they
    // don't share a position.
    float x = 1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Type));
        AceObject* unit = objects.CreateAceObject(static_cast<int>(x), c.Type, 5);
        // Stops the test at a type that creates nothing, since the checks after it dereference the
        // unit. The trace names the type.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Kind(), c.Kind);
        // The unit must point back to the manager that created it.
        EXPECT_EQ(unit->ObjectManager, &objects);
        x += 200.0f;
    }
    EXPECT_TRUE(objects.MissileTemplate);
    // What combat leaves of a tree and a house.
    EXPECT_TRUE(combat.AshesTemplate);
    EXPECT_TRUE(combat.WallExplosionTemplate);
    // Leaves clean static state for whatever test runs next in this process.
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
