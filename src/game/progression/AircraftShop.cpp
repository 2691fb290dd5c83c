#include "game/progression/AircraftShop.h"

#include "game/persistence/PersistantState.h"

namespace sortie {

int32_t AircraftShop::Price(AircraftType type) {
    for (const AircraftOffer& offer : kOffers) {
        if (offer.Type == type)
            return offer.StarCost;
    }
    return 0;
}

AircraftPick AircraftShop::Pick(PersistantState& state, AircraftType type) {
    AircraftState* entry = state.FindAircraft(type);
    if (entry == nullptr)
        return AircraftPick::Unknown;
    if (entry->Unlocked)
        return AircraftPick::Selected;
    const int32_t price = Price(type);
    if (state.NumStars < price)
        return AircraftPick::TooFewStars;
    state.NumStars -= price;
    entry->Unlocked = true;
    return AircraftPick::Bought;
}

}  // namespace sortie
