#pragma once
// The rocket-salvo sequencer: a new salvo replaces the rest of the last one.

#include <cstdint>

#include "game/weapons/BurstSequencer.h"

namespace sortie {

// Used for the mini rockets and the side-winders.
class MiniRocketFireController : public BurstSequencer {
public:
    // Seconds between rockets before the global speed factor.
    static constexpr float kBaseShotDelay = 0.3f;

    // Starts a salvo of `shots` rockets 0.3 / GlobalSpeed s apart; returns shots minus the
    // remainder it replaces.
    int32_t Activate(int32_t shots);
};

}  // namespace sortie
