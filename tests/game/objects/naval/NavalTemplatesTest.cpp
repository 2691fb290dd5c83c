/*
 * Installs the naval templates into an object manager and has it create one ship and one boat by
 * object type. It then checks that both sit on the water and that their part pointers are filled
 * in and the parts placed sensibly. Pointers are asserted before use, so a missing part ends the
 * test instead of crashing it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NavalFixtures.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/naval/Boat.h"
#include "game/objects/naval/Ship.h"

namespace sortie::naval_test {
namespace {

TEST(NavalTemplatesTest, InstalledVesselsSpawnOnTheWaterWithTheirParts) {
    NavalWorld world;
    world.naval.Install(*world.manager, nullptr);
    // The cast gives null both when nothing was created and when the object is of another type.
    // 3000 lies inside the default sea from 1000 to 7000.
    auto* ship = dynamic_cast<Ship*>(world.manager->CreateAceObject(3000, ObjectType::Ship, 12));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Position().y, static_cast<float>(kWaterHeight + 20));
    ASSERT_NE(ship->Cannon, nullptr);
    ASSERT_EQ(ship->FirePos.size(), 2u);
    ASSERT_NE(ship->ShotTemplate, nullptr);
    ASSERT_NE(ship->WreckPart1, nullptr);
    ASSERT_NE(ship->WreckPart2, nullptr);
    EXPECT_GE(ship->CollisionPoints.size(), 5u);
    ASSERT_NE(ship->BossStar, nullptr);
    EXPECT_FALSE(ship->BossStar->ActiveSelf());
    // The cannon reaches above the hull; the hull spans most of the ship's length.
    EXPECT_GT(ship->FirePos[0]->WorldPosition().y, ship->Position().y);
    // Both ends start at 0, the ship's own origin, so the span takes in the origin as well as the
    // points.
    float left = 0.0f, right = 0.0f;
    for (const engine::SceneObject* p : ship->CollisionPoints) {
        left = std::min(left, p->LocalPosition.x);
        right = std::max(right, p->LocalPosition.x);
    }
    EXPECT_GT(right - left, 90.0f);

    auto* boat = dynamic_cast<Boat*>(world.manager->CreateAceObject(4000, ObjectType::Boat, 12));
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->Position().y, static_cast<float>(kWaterHeight + 20));
    ASSERT_NE(boat->MainShape, nullptr);
    ASSERT_NE(boat->Barrel, nullptr);
    ASSERT_NE(boat->FirePos, nullptr);
    ASSERT_NE(boat->ShellPs, nullptr);
    ASSERT_NE(boat->Wreck, nullptr);
    EXPECT_TRUE(boat->Barrel->IsChildOf(*boat->MainShape)) << "the gun turns with the hull";
    EXPECT_LT(boat->FirePos->WorldPosition().x, boat->Position().x) << "the gun is at the bow";
    // Their shells are pooled apart from the tanks'.
    EXPECT_NE(world.scene.Instantiate(*ship->ShotTemplate).Tag, "Shot");
}

}  // namespace
}  // namespace sortie::naval_test
