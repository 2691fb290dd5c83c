#pragma once
// The price label on a buy button.

#include "game/hud/DoubleText.h"

namespace sortie {

class BuyButton {
public:
    DoubleText PriceText;

    void SetPrice(int price);
};

}  // namespace sortie
