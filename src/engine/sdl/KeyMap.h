#pragma once
// Translation from SDL's keys and controller parts to the engine's input enums.

#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"

namespace sortie::sdl {

// By scancode, so the game's keys sit at the same place on every keyboard layout.
engine::Key KeyFromScancode(SDL_Scancode code);
// The scancode of a key, SDL_SCANCODE_UNKNOWN for Key::Unknown.
SDL_Scancode ScancodeFromKey(engine::Key key);
std::optional<engine::MouseButton> MouseButtonFromSdl(Uint8 button);
std::optional<engine::PadButton> PadButtonFromSdl(Uint8 button);
std::optional<engine::PadAxis> PadAxisFromSdl(Uint8 axis);
// SDL's raw axis reading as the engine's -1..1 (sticks) or 0..1 (triggers).
float PadAxisValue(engine::PadAxis axis, Sint16 raw);

}  // namespace sortie::sdl
