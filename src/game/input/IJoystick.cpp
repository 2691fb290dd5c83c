/*
 * Defines the on-screen stick interface's virtual destructor out of line.
 */
#include "game/input/IJoystick.h"

namespace sortie {

IJoystick::~IJoystick() = default;

}  // namespace sortie
