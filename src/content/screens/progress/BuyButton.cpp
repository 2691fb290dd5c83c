/*
 * Writes a whole-number price into a label as plain digits.
 */
#include "content/screens/progress/BuyButton.h"

#include <string>

namespace sortie {

void BuyButton::SetPrice(int price) {
    PriceText.SetText(std::to_string(price));
}

}  // namespace sortie
