/*
 * Starts the shared settings at the same values Reset restores.
 */
#include "game/input/GameControls.h"

namespace sortie {

ControlBindings GameControls::Bindings = ControlBindings::Defaults();
bool GameControls::MouseSteering = true;

}  // namespace sortie
