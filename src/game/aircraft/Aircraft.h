#pragma once
// The record of one flyable aircraft: what sets the twelve types apart.

#include <cstdint>

#include "game/core/Enums.h"

namespace sortie {

// Built anew by the type's factory (AircraftCatalogue.h) and owned by whoever asked for it; it
// does not change afterwards. Fields a factory leaves alone are 0 or false.
struct Aircraft {
    // Amplitude of the idle roll, radians.
    float RotateRate = 0.0f;
    AircraftType Type = AircraftType::F35;
    // Flight speed = air speed x Speed x global speed.
    float Speed = 0.0f;
    float TurnRate = 0.0f;
    int32_t BombsPerDrop = 0;
    int32_t MgShotsPerShot = 0;
    // Starting hit points are truncate(HpFactor x 100) plus the shield upgrade's share.
    float HpFactor = 0.0f;
    // Its rockets home on targets.
    bool HomingMissiles = false;
    // Rockets loaded at the start of each level.
    int32_t StartMissiles = 0;
    // Air speed recovers toward the nominal speed at Throttle x 6 per second.
    float Throttle = 0.0f;
    bool Has30mm = false;
    bool HasGuidedBomb = false;
    bool HasMine = false;
    bool HasStingers = false;
    // Pitch factor of the motor sound.
    float Pitch = 0.0f;
    bool HasCloak = false;
    // A-bombs loaded at the start of each level.
    int32_t StartABomb = 0;
    bool HasMultiNapalm = false;
    bool HasAmraam = false;
    bool HasSraam = false;

    bool operator==(const Aircraft&) const = default;
};

}  // namespace sortie
