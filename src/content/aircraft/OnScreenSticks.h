#pragma once
// The three on-screen sticks of the touch control methods, laid out on an interface canvas and
// drawn in the interface's look: a ringed base and a bevelled knob.

#include <array>
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/input/Joystick.h"

namespace sortie {

namespace engine {
class Texture;
}

// The base (a translucent disc with its rim, the knob's reach and four direction marks) and the
// knob, painted in code at the interface's two texels per design unit.
struct StickArt {
    std::shared_ptr<engine::Texture> Base;
    std::shared_ptr<engine::Texture> Knob;
    static StickArt Paint();
};

// Right stick, left stick and moving stick, in that order, each hidden until its control method
// shows it. Each shows where it reads: its centre is the centre the stick's angle is taken from.
std::array<Joystick*, 3> BuildOnScreenSticks(engine::Scene& scene, engine::Canvas& canvas);

}  // namespace sortie
