#pragma once
// The gun's burst sequencer: a new burst replaces what was left of the last one.

#include <cstdint>

#include "game/weapons/BurstSequencer.h"

namespace sortie {

// Used for the machine gun and the 30 mm cannon.
class FireController : public BurstSequencer {
public:
    // Starts a burst of `shots`, `delay` seconds apart; returns the shots this adds to the
    // remainder it replaces (what the trigger pays for).
    int32_t Activate(int32_t shots, float delay);
};

}  // namespace sortie
