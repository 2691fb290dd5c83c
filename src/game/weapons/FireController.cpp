/*
 * Overwrites the remaining shots and returns the difference: 5 replacing 2 gives 3.
 */
#include "game/weapons/FireController.h"

namespace sortie {

int32_t FireController::Activate(int32_t shots, float delay) {
    ShotDelay = delay;
    const int32_t previous = _shotsToFire;
    _shotsToFire = shots;
    return shots - previous;
}

}  // namespace sortie
