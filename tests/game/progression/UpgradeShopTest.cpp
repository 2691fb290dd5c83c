/*
 * Fixes the shop's prices, its lookup of levels by name and its boost purchases. NextPrice gives
 * the cost of leaving a level and is empty outside the table; LevelOf maps a name to a field of
 * the aircraft or the pilot. BuyBoost takes stars and sets a flag in PersistantState, and
 * BoostPressable reads those flags, so what can be bought depends on what was bought before.
 */
#include <gtest/gtest.h>

#include "game/persistence/AircraftState.h"
#include "game/persistence/PersistantState.h"
#include "game/progression/UpgradeShop.h"

namespace sortie {
namespace {

TEST(UpgradeShopTest, PricesAndWhatLightsTheUpgradeButton) {
    EXPECT_EQ(UpgradeShop::NextPrice(0), 10);
    EXPECT_EQ(UpgradeShop::NextPrice(9), 5000);
    EXPECT_FALSE(UpgradeShop::NextPrice(10).has_value());
    EXPECT_FALSE(UpgradeShop::NextPrice(-1).has_value());
    int total = 0;
    for (int level = 0; level < UpgradeShop::kLevels; ++level) total += *UpgradeShop::NextPrice(level);
    EXPECT_EQ(total, 9200);

    // The button follows the next price, 2000 at level 8, but the last step does not light it: at
    // level 9 even 100000 stars leave it dark, although NextPrice(9) is 5000.
    const struct {
        int Level, Stars;
        bool Lit;
    } cases[] = {{0, 9, false},    {0, 10, true},      {8, 2000, true},    {8, 1999, false},
                 {9, 5000, false}, {9, 100000, false}, {10, 100000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UpgradeShop::CanAffordSomething(c.Level, c.Stars), c.Lit) << c.Level << " " << c.Stars;
}

TEST(UpgradeShopTest, LevelsAreReadFromTheAircraftOrThePilot) {
    AircraftState aircraft(AircraftType::F16, true);
    aircraft.BombDamageLevel = 1;
    aircraft.MgDamageLevel = 2;
    aircraft.RocketDamageLevel = 3;
    aircraft.ShieldLevel = 4;
    aircraft.MagnetLevel = 5;
    PilotState pilot;
    pilot.MiniRocketsUpgrade = 6;
    pilot.ClusterBombUpgrade = 7;
    pilot.RepairKitUpgrade = 8;
    // Each field holds a different number, so a name wired to the wrong field shows up. Levels 1
    // to 5 sit on the aircraft and 6 to 8 on the pilot, which the last loop uses to tell the two
    // apart.
    const struct {
        const char* Name;
        int Level;
    } cases[] = {{"BombDamageLevel", 1},   {"MgDamageLevel", 2}, {"RocketDamageLevel", 3},
                 {"ShieldLevel", 4},       {"MagnetLevel", 5},   {"MiniRocketsLevel", 6},
                 {"ClusterBombsLevel", 7}, {"RepairKitLevel", 8}};
    for (const auto& c : cases) EXPECT_EQ(UpgradeShop::LevelOf(c.Name, aircraft, pilot), c.Level) << c.Name;
    EXPECT_FALSE(UpgradeShop::LevelOf("MiniRocketsUnlock", aircraft, pilot).has_value());
    for (const auto& c : cases) EXPECT_EQ(UpgradeShop::IsAircraftUpgrade(c.Name), c.Level <= 5) << c.Name;
}

TEST(UpgradeShopTest, BoostsAndBothShields) {
    PersistantState state;
    state.NumStars = 49;
    EXPECT_FALSE(UpgradeShop::BuyBoost(state, Boost::Mg));
    EXPECT_EQ(state.NumStars, 49);
    EXPECT_FALSE(state.BoostMg);

    state.NumStars = 750;
    for (Boost b : {Boost::Mg, Boost::Bomb, Boost::Rocket}) {
        EXPECT_TRUE(UpgradeShop::BuyBoost(state, b));
        EXPECT_TRUE(UpgradeShop::BoostFlag(state, b));
        EXPECT_FALSE(UpgradeShop::BoostPressable(state, b));
        EXPECT_FALSE(UpgradeShop::BuyBoost(state, b));  // a bought boost waits for the next flight
    }
    // Three boosts at 50 stars each: 750 - 150 = 600. The refused repeats cost nothing.
    EXPECT_EQ(state.NumStars, 600);
    EXPECT_TRUE(UpgradeShop::BuyBoost(state, Boost::Shield));
    EXPECT_TRUE(UpgradeShop::BoostPressable(state, Boost::BigShield));
    EXPECT_TRUE(UpgradeShop::BuyBoost(state, Boost::BigShield));
    // The small shield costs 50 and the big one 500: 600 - 550 = 50.
    EXPECT_EQ(state.NumStars, 50);
    EXPECT_TRUE(state.BoostShield);
    EXPECT_TRUE(state.BoostBigShield);
    EXPECT_FALSE(UpgradeShop::BoostPressable(state, Boost::Shield));
    EXPECT_FALSE(UpgradeShop::BoostPressable(state, Boost::BigShield));

    // In the other order the big shield shuts out the small one, and the refusal leaves the
    // remaining 100 stars alone.
    PersistantState big;
    big.NumStars = 600;
    EXPECT_TRUE(UpgradeShop::BuyBoost(big, Boost::BigShield));
    EXPECT_FALSE(UpgradeShop::BoostPressable(big, Boost::Shield));
    EXPECT_FALSE(UpgradeShop::BuyBoost(big, Boost::Shield));
    EXPECT_EQ(big.NumStars, 100);
}

}  // namespace
}  // namespace sortie
