/*
 * Plants trees through the manager and checks their footing, the points at which they can be hit,
 * and their end. The recipe is put in the manager's Decor.Tree slot first, since CreateAceObject
 * builds the object from there. Without a Combat in the world, a killed tree simply leaves the
 * lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../ObjectFixtures.h"
#include "content/decor/DecorTemplates.h"
#include "game/objects/decor/Tree.h"

namespace sortie::objects_test {
namespace {

TEST(TreeTest, StandsOnTheGroundAndSinksWithACrater) {
    ObjectWorld world(FlatCurve(4096, 200));
    world.manager->Decor.Tree = DecorTemplates{}.Tree();
    AceObject* made = world.manager->CreateAceObject(1000, ObjectType::Tree, 7);
    auto* tree = dynamic_cast<Tree*>(made);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->hp, 12.0f);
    EXPECT_EQ(tree->startHp, 12.0f);
    EXPECT_EQ(tree->Points, 0) << "scenery is no enemy left behind";
    EXPECT_FALSE(tree->MustBeDestroyed);
    // It stands 2 above the ground, 200 + 2, and after the crater below 150 + 2.
    EXPECT_EQ(tree->Position().y, 202.0f);

    // The crater reaches 10 columns to either side of the trunk, and one update is enough for the
    // tree to follow it down.
    for (int x = 990; x <= 1010; ++x) world.checker.HeightCurve[static_cast<size_t>(x)] = 150;
    world.scene.UpdateAll();
    EXPECT_EQ(tree->Position().y, 152.0f);
}

TEST(TreeTest, HitOnItsPointsAndBurnsOnceBlasted) {
    for (const engine::Template& recipe :
         {DecorTemplates{}.Tree(), DecorTemplates{}.Palm1(), DecorTemplates{}.Palm2()}) {
        ObjectWorld world;
        // Palms go into the same slot, so all three recipes are created as ObjectType::Tree and
        // held to the same rules.
        world.manager->Decor.Tree = recipe;
        auto* tree = dynamic_cast<Tree*>(world.manager->CreateAceObject(1000, ObjectType::Tree, 1));
        ASSERT_NE(tree, nullptr);
        ASSERT_FALSE(tree->CollisionPoints.empty());
        const engine::Vec3 top = tree->CollisionPoints.back()->WorldPosition();
        EXPECT_GT(top.y, tree->Position().y + 25.0f) << "the crown is a target too";
        EXPECT_TRUE(tree->IsWithinRadius(top + engine::Vec3(16.5f, 0, 0), 2, ObjectKind::AircraftBullet));
        EXPECT_FALSE(tree->IsWithinRadius(tree->Position() + engine::Vec3(40, 0, 0), 2, ObjectKind::Bomb));

        // Without combat a kill just takes it out of play.
        tree->HitByBomb(tree->Position(), 11.0f, ObjectKind::Bomb, {});
        EXPECT_TRUE(world.Registered(*tree));
        // The first blast took 11 of the 12 points and left it standing; this one brings it to
        // exactly 0, which already counts as killed.
        tree->HitByBomb(tree->Position(), 1.0f, ObjectKind::Bomb, {});
        EXPECT_FALSE(world.Registered(*tree));
    }
}

}  // namespace
}  // namespace sortie::objects_test
