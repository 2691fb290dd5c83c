/*
 * Checks that a house fills its windows with rebels by a fixed draw on its position, and that they
 * stay there, can be hit and die with it. House::Occupants turns a place and a window count into a
 * plan; the tests rebuild that plan with Random, then create houses through DesertWorld and match
 * house.Rebels against it index by index. The match holds when both sides use the same x and
 * window count. Later tests step the scene or call the house directly, at 2600, so the same
 * occupants appear on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DesertFixtures.h"
#include "game/core/Random.h"
#include "game/objects/desert/House.h"
#include "game/objects/infantry/BazookaRebel.h"
#include "game/objects/infantry/Rebel.h"

namespace sortie::desert_test {
namespace {

// Reads the flag through the concrete class, trying Rebel and then BazookaRebel; a soldier of
// neither class counts as not in a house.
bool InHouse(const Soldier& s) {
    if (const auto* r = dynamic_cast<const Rebel*>(&s))
        return r->InHouse;
    if (const auto* b = dynamic_cast<const BazookaRebel*>(&s))
        return b->InHouse;
    return false;
}

TEST(HouseTest, OccupantsFollowTheDrawsOfTheHousePosition) {
    // Window by window: below 0.3 both kinds, below 0.5 a bazooka rebel alone, else nobody.
    for (float x : {1470.0f, 2222.7f, 9000.0f}) {
        // The whole part of x is the seed, and one number is drawn per window even if it stays
        // empty, so the windows must be taken in order. A draw of 0.2 adds a rebel and then a
        // bazooka rebel, 0.4 a bazooka rebel alone, 0.7 nobody. The order of the two pushes
        // matters because the lists are compared element by element.
        Random rand(static_cast<int32_t>(x));
        std::vector<House::Occupant> expected;
        for (size_t w = 0; w < 6; ++w) {
            const double u = rand.NextDouble();
            if (u < 0.3)
                expected.push_back({w, ObjectType::Rebel});
            if (u < 0.5)
                expected.push_back({w, ObjectType::BazookaRebel});
        }
        EXPECT_EQ(House::Occupants(x, 6), expected) << x;
        EXPECT_EQ(House::Occupants(std::trunc(x) + 0.99f, 6), expected) << "only the whole x counts";
    }
    // One window at 2000 places with fixed seeds, so the counts repeat exactly. For independent
    // draws the standard deviation of a share is about 0.011, and the 0.04 allowed is over three
    // times that.
    int rebels = 0;
    int bazookas = 0;
    for (int x = 1400; x < 3400; ++x) {
        for (const House::Occupant& o : House::Occupants(static_cast<float>(x), 1))
            (o.Type == ObjectType::Rebel ? rebels : bazookas) += 1;
    }
    EXPECT_NEAR(rebels / 2000.0, 0.3, 0.04);
    EXPECT_NEAR(bazookas / 2000.0, 0.5, 0.04);
}

TEST(HouseTest, PostsItsRebelsAtTheWindowsTheSameForTheSamePlace) {
    // Two rounds of three house types give six entries, so entries i and i + 3 are the same type
    // made in separate worlds.
    std::vector<std::vector<float>> seen;
    for (int round = 0; round < 2; ++round) {
        for (ObjectType type : {ObjectType::House1, ObjectType::House2, ObjectType::House3}) {
            DesertWorld world;
            House* house = world.Create<House>(type, 2600);
            ASSERT_NE(house, nullptr) << ToString(type);
            EXPECT_EQ(house->hp, 25.0f);
            EXPECT_EQ(house->startHp, 0.0f) << "the base Init is not called";
            EXPECT_FALSE(house->MustBeDestroyed);
            EXPECT_GT(house->Points, 0);
            const std::vector<House::Occupant> plan = House::Occupants(2600.0f, house->RebelPositions.size());
            // The plan's index is used on house.Rebels below, so a difference in size has to stop
            // the test here.
            ASSERT_EQ(house->Rebels.size(), plan.size());
            std::vector<float> xs;
            for (size_t i = 0; i < plan.size(); ++i) {
                auto* soldier = dynamic_cast<Soldier*>(house->Rebels[i]);
                ASSERT_NE(soldier, nullptr);
                EXPECT_EQ(soldier->Kind() == ObjectKind::Rebel, plan[i].Type == ObjectType::Rebel);
                const engine::Vec3 window = house->RebelPositions[plan[i].Window]->WorldPosition();
                EXPECT_NEAR((soldier->Position() - window).Length(), 0.0f, 1e-3f);
                // A bazooka rebel at a post starts aiming at once; it returns to the post after.
                if (plan[i].Type == ObjectType::Rebel) {
                    EXPECT_EQ(soldier->_state, SoldierState::Standing);
                } else {
                    EXPECT_TRUE(soldier->wasStanding);
                }
                EXPECT_TRUE(InHouse(*soldier));
                xs.push_back(soldier->Position().x);
            }
            seen.push_back(xs);
        }
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i], seen[i + 3]);
}

TEST(HouseTest, RebelsKeepToTheirWindowsWhileTheGameRuns) {
    DesertWorld world;
    House& house = *world.Create<House>(ObjectType::House3, 2600);
    ASSERT_FALSE(house.Rebels.empty());
    std::vector<engine::Vec3> start;
    for (AceObject* rebel : house.Rebels) start.push_back(rebel->Position());
    world.MovePlayer({2000, 450, 0});
    // 600 updates are two seconds of play at 300 steps a second.
    for (int i = 0; i < 600; ++i) world.scene.UpdateAll();
    for (size_t i = 0; i < start.size(); ++i) {
        ASSERT_TRUE(world.Registered(*house.Rebels[i])) << i;
        EXPECT_NEAR((house.Rebels[i]->Position() - start[i]).Length(), 0.0f, 1e-3f) << i;
    }
}

TEST(HouseTest, OnlyBulletsReachTheRebelsInsideAndTheHouseTakesThemAlong) {
    DesertWorld world;
    House& house = *world.Create<House>(ObjectType::House3, 2600);
    ASSERT_FALSE(house.Rebels.empty()) << "a house at 2600 has occupants";
    for (AceObject* rebel : house.Rebels) {
        // The probe sits 4 above the rebel's position. Radius 10 misses for a bomb or missile
        // while radius 2 hits for a bullet, so the kind decides and not the distance.
        const engine::Vec3 at = rebel->Position() + engine::Vec3{0, 4, 0};
        EXPECT_FALSE(rebel->IsWithinRadius(at, 10, ObjectKind::Bomb));
        EXPECT_FALSE(rebel->IsWithinRadius(at, 10, ObjectKind::Missile));
        EXPECT_TRUE(rebel->IsWithinRadius(at, 2, ObjectKind::AircraftBullet));
    }
    // One occupant already gone from play: the house's fall skips it.
    AceObject* gone = house.Rebels.front();
    // The flush destroys the removed rebel, so its entry at index 0 is not read again and the loop
    // below starts at 1.
    world.manager->RemoveAceObject(*gone);
    world.scene.FlushDestroyed();
    house.Explode();
    for (size_t i = 1; i < house.Rebels.size(); ++i)
        EXPECT_EQ(house.Rebels[i]->State, ObjectState::Dead) << i;
}

TEST(HouseTest, HitThroughItsPointsUntilDead) {
    DesertWorld world;
    House& house = *world.Create<House>(ObjectType::House2, 2600);
    const engine::Vec3 foot = house.Position();
    EXPECT_TRUE(house.IsWithinRadius(foot + engine::Vec3{0, 30, 0}, 2, ObjectKind::Bomb));
    // At 8 above the foot, a probe of radius 2 still touches the house 46 to the left and misses
    // it at 48.
    EXPECT_TRUE(house.IsWithinRadius(foot + engine::Vec3{-46, 8, 0}, 2, ObjectKind::Bomb));
    EXPECT_FALSE(house.IsWithinRadius(foot + engine::Vec3{-48, 8, 0}, 2, ObjectKind::Bomb));
    // The same probe hit at the top of the test, so the miss comes from the Dead state.
    house.State = ObjectState::Dead;
    EXPECT_FALSE(house.IsWithinRadius(foot + engine::Vec3{0, 30, 0}, 2, ObjectKind::Bomb));
}

}  // namespace
}  // namespace sortie::desert_test
