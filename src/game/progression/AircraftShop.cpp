/*
 * Looks up an aircraft's star price and applies a choice from the menu to the player's record,
 * changing stars and ownership together or not at all.
 */
#include "game/progression/AircraftShop.h"

#include "game/persistence/PersistantState.h"

namespace sortie {

int32_t AircraftShop::Price(AircraftType type) {
    for (const AircraftOffer& offer : kOffers) {
        if (offer.Type == type)
            return offer.StarCost;
    }
    // An unlisted type gets the same 0 as the free starting aircraft.
    return 0;
}

AircraftPick AircraftShop::Pick(PersistantState& state, std::string_view aircraftTag, int32_t starCost) {
    AircraftState* entry = state.FindAircraft(aircraftTag);
    if (entry == nullptr)
        return AircraftPick::Unknown;
    if (entry->Unlocked)
        return AircraftPick::Selected;
    if (state.NumStars < starCost)
        return AircraftPick::TooFewStars;
    state.NumStars -= starCost;
    entry->Unlocked = true;
    return AircraftPick::Bought;
}

}  // namespace sortie
