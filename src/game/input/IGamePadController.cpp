#include "game/input/IGamePadController.h"

namespace sortie {

IGamePadController::~IGamePadController() = default;

bool PopLatch(bool& latch, bool pushed) {
    if (latch || !pushed)
        return false;
    latch = true;
    return true;
}

std::optional<VibrationPattern> VibrationPatternFor(VibrationType type) {
    switch (type) {
        case VibrationType::None:
            return std::nullopt;
        // A small hit: a short buzz of the light motor.
        case VibrationType::Light:
            return VibrationPattern{0.0f, 0.45f, 120};
        case VibrationType::Heavy:
            return VibrationPattern{0.7f, 0.7f, 250};
        // The crash shakes both motors fully, long enough to outlast the explosion's flash.
        case VibrationType::Crash:
            return VibrationPattern{1.0f, 1.0f, 700};
    }
    return std::nullopt;
}

}  // namespace sortie
