/*
 * Replaces the pending salvo and spaces it by game speed; requesting 6 with 2 pending returns 4.
 */
#include "game/weapons/MiniRocketFireController.h"

#include "game/core/GameCore.h"

namespace sortie {

int32_t MiniRocketFireController::Activate(int32_t shots) {
    ShotDelay = kBaseShotDelay / GameCore::GlobalSpeed;
    const int32_t previous = _shotsToFire;
    _shotsToFire = shots;
    return shots - previous;
}

}  // namespace sortie
