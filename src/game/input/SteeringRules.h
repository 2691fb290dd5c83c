#pragma once
// What the control-method handlers compute from the input: which touch drives a stick, where a
// tap flies to, headings from sticks and keys, and which presses fire.

#include <functional>
#include <optional>
#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Input;
}

class IJoystick;

// Bounds of the touch rules, in units of the 1920 x 1080 design canvas measured from the
// window's left edge, so they scale with the window.
inline constexpr float kJoystickForbiddenWidth = 500.0f;
inline constexpr float kTapIgnoredWidth = 190.0f;
// A touch farther than this share of the screen width from a stick's centre is not for it.
inline constexpr float kJoystickReach = 0.65f;
// Squared deflection a pad stick or the mouse must exceed to steer.
inline constexpr float kStickDeadZoneSquared = 0.01f;
// The keyboard turns the requested heading at most this fast, radians per second.
inline constexpr float kKeyboardTurnRate = 6.0f;

// Whether a screen point (window pixels) lies on an interface control.
using GuiHitTest = std::function<bool(engine::Vec2 screenPoint)>;

// Strictly inside the window: 0 < x < width and 0 < y < height.
bool InsideScreen(const engine::Input& input, engine::Vec2 screenPoint);

// Of the current touches, the one nearest `lastTouch` (the last touch that drove a stick) that
// is inside the window, not on a control, right of the forbidden area when asked, and within
// reach of the stick. Window pixels in and out.
std::optional<engine::Vec2> ClosestTouchToLastTouch(const engine::Input& input, const IJoystick& stick,
                                                    bool useForbiddenArea, engine::Vec2 lastTouch,
                                                    const GuiHitTest& onGui);

// Whether the held mouse at this point presses the stick.
bool MouseReachesJoystick(const engine::Input& input, engine::Vec2 screenPoint, bool useForbiddenArea,
                          const GuiHitTest& onGui);

// Tap to fly: the screen point to fly toward in this step. On a touch device the first touch
// inside the window, off the controls and right of the tap margin; otherwise the held left mouse
// button's point under the same rules but the window test.
std::optional<engine::Vec2> TapToFlyPoint(const engine::Input& input, const GuiHitTest& onGui);

// A stick (or the mouse's motion) as a heading: atan2(y, x) beyond the dead zone; inside it the
// current heading when releasing stops the turn, else nothing to set.
std::optional<float> StickSteering(float x, float y, float currentHeading, bool releaseStopsTurn);

// Held steering keys, each -1, 0 or +1: up arrow or W minus down arrow or S; right arrow or D
// minus left arrow or A.
struct SteeringKeys {
    int Vertical = 0;
    int Horizontal = 0;
};
SteeringKeys ReadSteeringKeys(const engine::Input& input);

// The heading the keys ask for: the current heading turned toward the keys' direction, the
// short way round, by at most kKeyboardTurnRate x dt. Nothing when no key steers. The result
// may leave [-pi, pi] by one step; the player wraps headings.
std::optional<float> KeyboardSteering(float currentHeading, SteeringKeys keys, float dt);

// Keyboard and mouse weapon presses of this step.
struct KeyboardPresses {
    bool Bomb = false;        // B, right mouse button
    bool Bullet = false;      // Space, left mouse button
    bool Special = false;     // either Shift, middle mouse button
    bool NextWeapon = false;  // either Alt, any turn of the mouse wheel
    bool operator==(const KeyboardPresses&) const = default;
};
KeyboardPresses ReadKeyboardPresses(const engine::Input& input);

// Whether a canvas point (design units, y up) lies on an interface control. Boxes are canvas
// rectangles; the stick methods' boxes count half as large again to the right and top, the
// other controls a further 100 units to the right.
bool GuiElementAtPoint(engine::Vec2 canvasPoint, ControlMethod method,
                       std::span<const engine::RectF> leftJoystickBoxes,
                       std::span<const engine::RectF> guiBoxes);

}  // namespace sortie
