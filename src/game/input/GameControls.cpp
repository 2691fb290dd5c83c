/*
 * Starts the shared bindings at their defaults, before any preferences are applied.
 */
#include "game/input/GameControls.h"

namespace sortie {

ControlBindings GameControls::Bindings = ControlBindings::Defaults();

}  // namespace sortie
