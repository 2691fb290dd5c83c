/*
 * Installs the decor templates into a manager and a Combat, then has a level decorated and looks
 * at what was placed. Trees and palms end up among the manager's collision objects, while houses
 * are plain sprites under the ground's decor node. The ground controller must therefore be set
 * before CreateDecor is called.
 */
#include <gtest/gtest.h>

#include "../ObjectFixtures.h"
#include "content/decor/DecorTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Combat.h"
#include "game/objects/decor/Ashes.h"
#include "game/objects/decor/Tree.h"
#include "game/terrain/GroundController.h"

namespace sortie::objects_test {
namespace {

TEST(DecorTemplatesTest, InstallDecoratesALevelAndGivesCombatItsFlake) {
    ObjectWorld world(FlatCurve(8192, 300));
    auto& combat = world.scene.CreateObject("Combat").AddComponent<Combat>();
    DecorTemplates{}.Install(*world.manager, &combat);
    ASSERT_TRUE(combat.AshesTemplate);
    Ashes* flake = world.scene.Instantiate(combat.AshesTemplate).GetComponent<Ashes>();
    ASSERT_NE(flake, nullptr);
    EXPECT_NE(flake->sprite, nullptr);

    auto& ground = world.scene.CreateObject("Ground").AddComponent<GroundController>();
    world.manager->GroundController = &ground;
    Level level;
    // The level's 8 units match the 8192 columns of the flat curve, 1024 to a unit.
    level.Length = 8;
    level.Trees = true;
    level.PalmTrees = true;
    level.Houses = true;
    world.manager->CreateDecor(level);
    int trees = 0;
    for (AceObject* o : world.manager->CollisionObjects()) {
        // Both palms and trees are of class Tree; a house in this list would fail here.
        ASSERT_NE(dynamic_cast<Tree*>(o), nullptr);
        ++trees;
    }
    EXPECT_GT(trees, 10) << "palms and trees on high ground";
    // The houses are pictures behind the terrain, standing on their base.
    const auto& houses = ground.Decors()->Children();
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(houses.empty());
    for (const engine::SceneObject* house : houses) {
        EXPECT_EQ(house->GetComponent<AceObject>(), nullptr);
        ASSERT_NE(house->GetComponent<engine::SpriteRenderer>(), nullptr);
        const engine::Vec3 at = house->WorldPosition();
        // Away from the level's ends, where the ground beside it is outside the level.
        if (at.x >= 40.0f && at.x < 8192.0f - 40.0f) {
            // The picture's origin lies 20 below the ground's 300.
            EXPECT_EQ(at.y, 280.0f);
        }
    }
}

}  // namespace
}  // namespace sortie::objects_test
