/*
 * Writes the count into the label as plain decimal digits.
 */
#include "game/hud/StarDisplayController.h"

#include <string>

namespace sortie {

void StarDisplayController::SetStars(int stars) {
    StarText.SetText(std::to_string(stars));
}

}  // namespace sortie
