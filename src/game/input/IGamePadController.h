#pragma once
// A game pad as the game reads it: stick position, presses and rumble.

#include <optional>

#include "game/core/Enums.h"

namespace sortie {

// What one vibration request plays: strengths 0..1 of the low- and high-frequency motors.
struct VibrationPattern {
    float Low = 0.0f;
    float High = 0.0f;
    int Milliseconds = 0;
    bool operator==(const VibrationPattern&) const = default;
};

// The rumble of each request; none for None (and for values that name no pattern).
std::optional<VibrationPattern> VibrationPatternFor(VibrationType type);

// A press latch: sets it and reports the press when the button is pushed and the latch is free.
// The reader frees the latch once the button is let go.
bool PopLatch(bool& latch, bool pushed);

// Implemented by the generic pad reader and the vendor pad reader; the game core keeps the one
// in use. Each Pop reports one press per push of its button: true once, then false until the
// button has been released and pushed again.
class IGamePadController {
public:
    virtual ~IGamePadController();

    virtual void PlayVibration(VibrationType type) = 0;
    virtual bool PopA() = 0;
    virtual bool PopB() = 0;
    // B is held.
    virtual bool BDown() = 0;
    virtual bool PopX() = 0;
    virtual bool PopY() = 0;
    virtual bool PopStart() = 0;
    virtual bool IsConnected() = 0;
    // -1..1, right positive.
    virtual float GetXStick() = 0;
    // -1..1, up positive.
    virtual float GetYStick() = 0;
};

}  // namespace sortie
