/*
 * Looks up upgrade prices and stored levels, and sells the one-shot boosts against the star count
 * in the saved state. A stored level doubles as the index of the next price, so level 0 reads the
 * first entry. The upgrade functions only answer questions, apart from SetEveryLevel, which writes
 * levels without touching the stars. For boosts, BuyBoost joins the price, the pressable test and
 * the flag into one purchase.
 */
#include "game/progression/UpgradeShop.h"

#include "game/persistence/AircraftState.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/PilotState.h"

namespace sortie {

std::optional<int32_t> UpgradeShop::NextPrice(int32_t level) {
    // Level 9 still has a price, 5000; level 10 would index past the table.
    if (level < 0 || level >= kLevels)
        return std::nullopt;
    return kPrices[static_cast<size_t>(level)];
}

bool UpgradeShop::CanAffordSomething(int32_t level, int32_t stars) {
    // Stops one level before NextPrice does: level 8 is compared with 2000, while level 9 gives
    // false for any number of stars.
    if (level > 8 || level < 0)
        return false;
    return stars >= kPrices[static_cast<size_t>(level)];
}

void UpgradeShop::SetEveryLevel(PersistantState& state, int32_t level) {
    // Without a record for the selected aircraft this part is skipped, but the pilot's extras
    // below are still set.
    if (AircraftState* aircraft = state.FindAircraft(state.SelectedAircraft)) {
        aircraft->Unlocked = true;
        aircraft->BombDamageLevel = aircraft->MgDamageLevel = aircraft->RocketDamageLevel = level;
        aircraft->ShieldLevel = aircraft->MagnetLevel = level;
    }
    PilotState& pilot = state.PilotState;
    pilot.RepairKitUpgrade = pilot.MiniRocketsUpgrade = pilot.ClusterBombUpgrade = level;
    // Level 0 also takes the two unlocks away again.
    pilot.HasMiniRockets = pilot.HasClusterBombs = level > 0;
}

// The names are matched exactly, and the pilot's differ from their fields: ClusterBombsLevel reads
// ClusterBombUpgrade.
std::optional<int32_t> UpgradeShop::LevelOf(std::string_view upgradeName, const AircraftState& aircraft,
                                            const PilotState& pilot) {
    if (upgradeName == "BombDamageLevel")
        return aircraft.BombDamageLevel;
    if (upgradeName == "MgDamageLevel")
        return aircraft.MgDamageLevel;
    if (upgradeName == "RocketDamageLevel")
        return aircraft.RocketDamageLevel;
    if (upgradeName == "ShieldLevel")
        return aircraft.ShieldLevel;
    if (upgradeName == "MagnetLevel")
        return aircraft.MagnetLevel;
    if (upgradeName == "MiniRocketsLevel")
        return pilot.MiniRocketsUpgrade;
    if (upgradeName == "ClusterBombsLevel")
        return pilot.ClusterBombUpgrade;
    if (upgradeName == "RepairKitLevel")
        return pilot.RepairKitUpgrade;
    return std::nullopt;
}

// Must name the same five that LevelOf reads from the aircraft.
bool UpgradeShop::IsAircraftUpgrade(std::string_view upgradeName) {
    return upgradeName == "BombDamageLevel" || upgradeName == "MgDamageLevel" ||
           upgradeName == "RocketDamageLevel" || upgradeName == "ShieldLevel" || upgradeName == "MagnetLevel";
}

int32_t UpgradeShop::BoostPrice(Boost boost) {
    return boost == Boost::BigShield ? 500 : 50;
}

bool& UpgradeShop::BoostFlag(PersistantState& state, Boost boost) {
    switch (boost) {
        case Boost::Mg:
            return state.BoostMg;
        case Boost::Bomb:
            return state.BoostBomb;
        case Boost::Rocket:
            return state.BoostRocket;
        case Boost::Shield:
            return state.BoostShield;
        case Boost::BigShield:
            break;
    }
    // The big shield is returned after the switch, so every path yields a reference into state,
    // through which BuyBoost writes.
    return state.BoostBigShield;
}

bool UpgradeShop::BoostPressable(const PersistantState& state, Boost boost) {
    switch (boost) {
        case Boost::Mg:
            return !state.BoostMg;
        case Boost::Bomb:
            return !state.BoostBomb;
        case Boost::Rocket:
            return !state.BoostRocket;
        case Boost::Shield:
            // The block works one way: the big shield can still be bought after the plain one.
            return !state.BoostShield && !state.BoostBigShield;
        case Boost::BigShield:
            break;
    }
    return !state.BoostBigShield;
}

bool UpgradeShop::BuyBoost(PersistantState& state, Boost boost) {
    const int32_t price = BoostPrice(boost);
    // Both tests come before any change, so a refused purchase costs nothing. Exactly 500 stars
    // buy the big shield and leave 0.
    if (state.NumStars < price || !BoostPressable(state, boost))
        return false;
    state.NumStars -= price;
    BoostFlag(state, boost) = true;
    return true;
}

}  // namespace sortie
