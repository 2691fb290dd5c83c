#pragma once
// One aircraft on a page of the aircraft menu.

#include <cstdint>
#include <string>

#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Button;
class Widget;
}  // namespace engine

// Layout data of one option: its button, price tag, stored name, price, type and markers.
struct AircraftOption {
    engine::Button* SelectButton = nullptr;
    // The price tag shown while the aircraft is locked (may be absent).
    engine::Widget* SaleObject = nullptr;
    // The aircraft's name as stored in its AircraftState.
    std::string AircraftTag;
    // 0: no star price, free for every player.
    int32_t StarCost = 0;
    sortie::AircraftType AircraftType = sortie::AircraftType::F35;
    engine::Widget* Selected = nullptr;
    // Shown on an owned aircraft that is not the selected one: it is the player's, one click
    // away (may be absent).
    engine::Widget* Owned = nullptr;
};

}  // namespace sortie
