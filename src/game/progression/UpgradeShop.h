#pragma once
// Prices and rules of what stars buy on the upgrade menu: the ten-level permanent upgrades and
// the one-shot next-flight boosts.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/Enums.h"

namespace sortie {

struct AircraftState;
struct PersistantState;
struct PilotState;

enum class Boost : int32_t { Mg = 0, Bomb = 1, Rocket = 2, Shield = 3, BigShield = 4 };

// Every buy panel shares one price table; the boosts have their own prices.
class UpgradeShop {
public:
    static constexpr int32_t kLevels = 10;
    static constexpr std::array<int32_t, kLevels> kPrices{10, 30, 60, 100, 200, 300, 500, 1000, 2000, 5000};
    static constexpr std::array<Boost, 5> kBoosts{Boost::Mg, Boost::Bomb, Boost::Rocket, Boost::Shield,
                                                  Boost::BigShield};

    // Price of the level after `level`; none once the property is at 10 (or the level is bad).
    static std::optional<int32_t> NextPrice(int32_t level);
    // Whether a panel at this level lights the end screen's upgrade button: the last level is
    // too dear to count.
    static bool CanAffordSomething(int32_t level, int32_t stars);

    // The stored level of an Upgrade member name, from the aircraft or the pilot; none for a
    // name that is no level.
    static std::optional<int32_t> LevelOf(std::string_view upgradeName, const AircraftState& aircraft,
                                          const PilotState& pilot);

    // Every upgrade of the selected aircraft and every pilot extra at `level` (0 to kLevels), the
    // extras unlocked from level 1: a player who has bought all of them that far. The selected
    // aircraft is unlocked too.
    static void SetEveryLevel(PersistantState& state, int32_t level);

    // The five properties stored per aircraft (bomb, gun, rocket, shield, magnet).
    static bool IsAircraftUpgrade(std::string_view upgradeName);

    static int32_t BoostPrice(Boost boost);
    static bool& BoostFlag(PersistantState& state, Boost boost);
    // A boost button is pressable while its boost is not bought; the plain shield also waits
    // while the big shield is bought.
    static bool BoostPressable(const PersistantState& state, Boost boost);
    // Takes the price and sets the flag; false (nothing changed) when the stars are short or the
    // boost is not pressable.
    static bool BuyBoost(PersistantState& state, Boost boost);
};

}  // namespace sortie
