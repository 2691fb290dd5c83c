/*
 * Extends the pending queue, whose remaining shots all take the newest delay.
 */
#include "game/weapons/NapalmFireController.h"

namespace sortie {

int32_t NapalmFireController::Activate(int32_t shots, float delay) {
    ShotDelay = delay;
    _shotsToFire += shots;
    return _shotsToFire;
}

}  // namespace sortie
