#pragma once
// The price label on a buy button.

#include "game/hud/DoubleText.h"

namespace sortie {

// Shows a price in stars as a shadowed number.
class BuyButton {
public:
    DoubleText PriceText;

    void SetPrice(int price);
};

}  // namespace sortie
