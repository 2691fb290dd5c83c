/*
 * Checks how a pilot earns perks: reaching a level makes one due, DrawOffer picks up to three open
 * perks and stores them in the pilot, and TakePerk raises one and clears the stored offer. That
 * stored offer is the shared state, so the generator matters only while no valid offer is held.
 * Perks at their limit drop out, down to an empty offer.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/Random.h"
#include "game/persistence/PilotState.h"
#include "game/progression/PerkRules.h"

namespace sortie {
namespace {

using T = PilotUpgradeType;

TEST(PerkRulesTest, ANewPilotAtLevelTwoIsOfferedThreeDifferentPerks) {
    PilotState pilot;
    pilot.Level = 2;
    EXPECT_TRUE(PerkRules::PerkDue(pilot));
    Random rng(1234);
    const std::vector<T> offer = PerkRules::DrawOffer(pilot, rng);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<T>(offer.begin(), offer.end()).size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pilot.UpgradeOption[i], offer[i]);

    // Not taken: any later draw, whatever the generator, brings the same offer in the same order.
    Random other(98765);
    EXPECT_EQ(PerkRules::DrawOffer(pilot, other), offer);

    EXPECT_TRUE(PerkRules::TakePerk(pilot, T::Speed));
    EXPECT_EQ(pilot.SpeedUpgrade, 1);
    EXPECT_EQ(pilot.UpgradeLevel, 2);
    EXPECT_FALSE(PerkRules::PerkDue(pilot));
    for (T t : pilot.UpgradeOption) EXPECT_EQ(t, T::None);
}

TEST(PerkRulesTest, OpenPerksLimitTheOffer) {
    PilotState pilot;
    // LevelOf returns a reference, so this puts each perk in kPerks at its limit.
    for (T t : PerkRules::kPerks) PerkRules::LevelOf(pilot, t) = PerkRules::MaxLevel(t);
    EXPECT_TRUE(PerkRules::AllMaxed(pilot));
    Random rng(7);
    EXPECT_TRUE(PerkRules::DrawOffer(pilot, rng).empty());
    EXPECT_FALSE(PerkRules::TakePerk(pilot, T::Speed));
    EXPECT_FALSE(PerkRules::TakePerk(pilot, T::None));

    // Speed is one short of its limit of 6 and machine-gun fire one short of its own, so two perks
    // are open and the offer shrinks to two.
    pilot.SpeedUpgrade = 5;
    pilot.MgFireRateUpgrade = PerkRules::kMgFireMax - 1;
    EXPECT_EQ(PerkRules::OpenCount(pilot), 2);
    const std::vector<T> two = PerkRules::DrawOffer(pilot, rng);
    EXPECT_EQ(std::set<T>(two.begin(), two.end()), (std::set<T>{T::Speed, T::MgFire}));

    // The machine-gun perk alone at its limit leaves nothing open, so the end screen keeps its buttons.
    pilot.SpeedUpgrade = 6;
    pilot.MgFireRateUpgrade = PerkRules::kMgFireMax;
    EXPECT_TRUE(PerkRules::AllMaxed(pilot));
}

TEST(PerkRulesTest, AStoredTypeThatCannotBeOfferedIsDrawnAgain) {
    PilotState pilot;
    pilot.BombReloadUpgrade = 6;
    // Two of the three stored slots fail: bomb reload is already at 6, and 9 is no open perk. The
    // draw must still return three open ones.
    pilot.UpgradeOption = {T::BombReload, static_cast<T>(9), T::MgReload};
    Random rng(3);
    const std::vector<T> offer = PerkRules::DrawOffer(pilot, rng);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<T>(offer.begin(), offer.end()).count(T::BombReload), 0u);
    for (T t : offer) EXPECT_TRUE(PerkRules::IsOpen(pilot, t));
}

}  // namespace
}  // namespace sortie
