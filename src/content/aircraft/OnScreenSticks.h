#pragma once
// The three on-screen sticks of the touch control methods, laid out on an interface canvas.

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/input/Joystick.h"

namespace sortie {

// Right stick, left stick and moving stick, in that order, each hidden until its control method
// shows it.
std::array<Joystick*, 3> BuildOnScreenSticks(engine::Scene& scene, engine::Canvas& canvas);

}  // namespace sortie
