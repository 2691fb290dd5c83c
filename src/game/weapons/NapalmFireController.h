#pragma once
// The napalm sequencer: canisters asked for while a salvo runs join its queue.

#include <cstdint>

#include "game/weapons/BurstSequencer.h"

namespace sortie {

class NapalmFireController : public BurstSequencer {
public:
    static constexpr float kDefaultShotDelay = 0.05f;

    NapalmFireController() : BurstSequencer(kDefaultShotDelay) {}

    // Queues `shots` more, `delay` seconds apart; returns the new total.
    int32_t Activate(int32_t shots, float delay);
};

}  // namespace sortie
