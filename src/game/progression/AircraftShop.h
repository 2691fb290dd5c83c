#pragma once
// The twelve aircraft as the aircraft menu sells them: pages, order and star prices.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/Enums.h"

namespace sortie {

struct PersistantState;

// One aircraft on a menu page.
struct AircraftOffer {
    AircraftType Type = AircraftType::F35;
    // 0: free for every player (the starting aircraft).
    int32_t StarCost = 0;
};

enum class AircraftPick {
    Selected,     // already owned: selected at no cost
    Bought,       // paid, unlocked and selected
    TooFewStars,  // nothing changed
    Unknown,      // the record has no entry for the aircraft
};

// The hangar's order and prices, and the rule of choosing or buying an aircraft.
class AircraftShop {
public:
    static constexpr int kPerPage = 4;
    static constexpr int kPages = 3;
    // Cheap, nimble fighters first; the heavy bombers and the stealth bomber, whose cloak and
    // A-bomb change the game most, last. A good run pays a few dozen stars, so the first buys
    // come after a handful of levels and the last one near the end of a campaign.
    static constexpr std::array<AircraftOffer, kPerPage * kPages> kOffers{{
        {AircraftType::F35, 0},
        {AircraftType::F16, 300},
        {AircraftType::T50, 450},
        {AircraftType::A10, 650},
        {AircraftType::Harrier, 850},
        {AircraftType::F18, 1100},
        {AircraftType::F22, 1400},
        {AircraftType::F4, 1750},
        {AircraftType::SU35, 2200},
        {AircraftType::EURO, 2700},
        {AircraftType::B52, 3400},
        {AircraftType::B2, 4500},
    }};

    static int32_t Price(AircraftType type);
    // An owned aircraft is simply selected; a locked one is bought when the stars cover its
    // price (0 unlocks it free). The caller selects it in the game core and saves.
    static AircraftPick Pick(PersistantState& state, std::string_view aircraftTag, int32_t starCost);
};

}  // namespace sortie
