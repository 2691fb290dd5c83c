/*
 * Swaps the image's sprite to match the light state. The constructor picks no sprite, although the
 * state starts as Unlit.
 */
#include "game/effects/LightController.h"

#include <utility>

namespace sortie {

LightController::LightController(std::string name) : engine::Image(std::move(name)) {
    RaycastTarget = false;
}

void LightController::SetState(LightState s) {
    // Stored before the switch, so State() reports even a value that has no picture.
    state = s;
    switch (s) {
        case LightState::Unlit:
            SpriteRef = Unlit;
            break;
        case LightState::Yellow:
            SpriteRef = Yellow;
            break;
        case LightState::Green:
            SpriteRef = Green;
            break;
        default:
            break;
    }
}

}  // namespace sortie
