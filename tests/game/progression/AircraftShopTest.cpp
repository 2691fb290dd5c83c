/*
 * Checks the aircraft price table and what a pick does to a state's stars and unlocked aircraft.
 * The second test passes one state through a series of picks, so their order matters: the F16 is
 * refused, then bought, then merely selected.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/persistence/GamePersister.h"
#include "game/persistence/PersistantState.h"
#include "game/progression/AircraftShop.h"

namespace sortie {
namespace {

TEST(AircraftShopTest, EveryAircraftOnceWithRisingPrices) {
    std::set<AircraftType> types;
    // Starting at -1 lets the first offer cost 0, while two equal prices in a row still fail.
    int32_t last = -1;
    for (const AircraftOffer& offer : AircraftShop::kOffers) {
        types.insert(offer.Type);
        EXPECT_GT(offer.StarCost, last);
        last = offer.StarCost;
    }
    // The set drops repeats, so this counts distinct types, not offers.
    EXPECT_EQ(types.size(), 12u);
    EXPECT_EQ(AircraftShop::Price(AircraftType::F35), 0);
    EXPECT_GE(AircraftShop::Price(AircraftType::F16), 200);
    EXPECT_GE(AircraftShop::Price(AircraftType::B2), 3000);
}

TEST(AircraftShopTest, BuyingAndSelecting) {
    PersistantState state = GamePersister::CreateNewGameState();
    const int32_t price = AircraftShop::Price(AircraftType::F16);
    // One star short: the refusal must leave both the stars and the lock untouched.
    state.NumStars = price - 1;
    EXPECT_EQ(AircraftShop::Pick(state, "F16", price), AircraftPick::TooFewStars);
    EXPECT_EQ(state.NumStars, price - 1);
    EXPECT_FALSE(state.FindAircraft(AircraftType::F16)->Unlocked);

    state.NumStars = price;
    EXPECT_EQ(AircraftShop::Pick(state, "F16", price), AircraftPick::Bought);
    EXPECT_EQ(state.NumStars, 0);
    EXPECT_TRUE(state.FindAircraft(AircraftType::F16)->Unlocked);
    // No stars are left, yet the full price is no obstacle, because an unlocked aircraft is not
    // paid for twice.
    EXPECT_EQ(AircraftShop::Pick(state, "F16", price), AircraftPick::Selected);
    EXPECT_EQ(AircraftShop::Pick(state, "F35", 0), AircraftPick::Selected);

    // An aircraft without a star price is free for everyone.
    EXPECT_EQ(AircraftShop::Pick(state, "B2", 0), AircraftPick::Bought);
    EXPECT_TRUE(state.FindAircraft(AircraftType::B2)->Unlocked);

    // A default state has no F16 entry, so even a price of 0 cannot buy it.
    PersistantState empty;
    EXPECT_EQ(AircraftShop::Pick(empty, "F16", 0), AircraftPick::Unknown);
}

}  // namespace
}  // namespace sortie
