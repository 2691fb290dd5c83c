/*
 * Turns raw touch, mouse, pad and keyboard state into steering targets, headings and weapon
 * presses. The functions keep no state: the caller passes in the last touch, the current heading
 * and the step time, and an empty optional means there is nothing to steer by. Touch and mouse
 * points stay in window pixels, while margins and reach are compared in design units, so each test
 * converts first. Points on the interface are rejected through the caller's hit test.
 */
#include "game/input/SteeringRules.h"

#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "game/input/IJoystick.h"

namespace sortie {

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::RectF;
using engine::Vec2;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The point's distance from the window's left edge in design units.
float DesignX(const Input& input, Vec2 screenPoint) {
    return input.ScreenToDesign(screenPoint).x;
}

// An empty hit test means no point is on a control; calling it unchecked would throw.
bool OnGui(const GuiHitTest& onGui, Vec2 p) {
    return onGui && onGui(p);
}

int Either(const Input& input, Key a, Key b) {
    return input.GetKey(a) || input.GetKey(b) ? 1 : 0;
}

}  // namespace

bool InsideScreen(const Input& input, Vec2 p) {
    return p.x > 0.0f && p.x < static_cast<float>(input.ScreenWidth()) && p.y > 0.0f &&
           p.y < static_cast<float>(input.ScreenHeight());
}

std::optional<Vec2> ClosestTouchToLastTouch(const Input& input, const IJoystick& stick, bool useForbiddenArea,
                                            Vec2 lastTouch, const GuiHitTest& onGui) {
    // GetDistance answers in design units, so the window width is converted to them too: 1920
    // pixels at scale 1 give a reach of 1248.
    const float reach = kJoystickReach * (static_cast<float>(input.ScreenWidth()) / input.DesignScale());
    float best = 1'000'000'000.0f;
    std::optional<Vec2> result;
    for (const engine::Touch& touch : input.Touches()) {
        Vec2 p = touch.Position;
        if (!InsideScreen(input, p))
            continue;
        if (OnGui(onGui, p) || (useForbiddenArea && DesignX(input, p) <= kJoystickForbiddenWidth))
            continue;
        if (reach < static_cast<float>(stick.GetDistance(p)))
            continue;
        Vec2 d = p - lastTouch;
        float squared = d.x * d.x + d.y * d.y;
        // The strict comparison keeps the earlier touch when two are equally near.
        if (squared < best) {
            result = p;
            best = squared;
        }
    }
    return result;
}

bool MouseReachesJoystick(const Input& input, Vec2 p, bool useForbiddenArea, const GuiHitTest& onGui) {
    // Unlike touches, the mouse is tested neither against the window's edges nor against the
    // stick's reach.
    return !OnGui(onGui, p) && (!useForbiddenArea || DesignX(input, p) > kJoystickForbiddenWidth);
}

std::optional<Vec2> TapToFlyPoint(const Input& input, const GuiHitTest& onGui) {
    if (input.TouchSupported()) {
        for (const engine::Touch& touch : input.Touches()) {
            Vec2 p = touch.Position;
            if (InsideScreen(input, p) && !OnGui(onGui, p) && DesignX(input, p) > kTapIgnoredWidth)
                return p;
        }
        // With touch support the mouse is not consulted, even when no touch qualifies.
        return std::nullopt;
    }
    if (!input.GetMouseButton(MouseButton::Left))
        return std::nullopt;
    Vec2 p = input.MousePosition();
    if (OnGui(onGui, p) || DesignX(input, p) <= kTapIgnoredWidth)
        return std::nullopt;
    return p;
}

std::optional<float> StickSteering(float x, float y, float currentHeading, bool releaseStopsTurn) {
    // Comparing squares avoids a root; the limit of 0.01 corresponds to a deflection of 0.1.
    if (x * x + y * y > kStickDeadZoneSquared)
        return std::atan2(y, x);
    if (releaseStopsTurn)
        return currentHeading;
    return std::nullopt;
}

SteeringKeys ReadSteeringKeys(const Input& input) {
    SteeringKeys k;
    // Opposite keys held together cancel to 0.
    k.Vertical = Either(input, Key::Up, Key::W) - Either(input, Key::Down, Key::S);
    k.Horizontal = Either(input, Key::Right, Key::D) - Either(input, Key::Left, Key::A);
    return k;
}

std::optional<float> KeyboardSteering(float heading, SteeringKeys keys, float dt) {
    if (keys.Vertical == 0 && keys.Horizontal == 0)
        return std::nullopt;
    const float a = std::atan2(static_cast<float>(keys.Vertical), static_cast<float>(keys.Horizontal));
    // In radians a turn of 360 never comes up, so the signed turn is the plain difference.
    const float plain = std::fabs(a - heading);
    // The same direction one full turn up or down; the candidate nearest the heading wins, and a
    // tie with the plain angle keeps the plain one. At heading 3.0 with left and down held, a is
    // about -2.36, 5.36 away, but a + 2 pi is about 3.93, only 0.93 away, so the heading rises.
    const float up = std::fabs(a + kTwoPi - heading);
    const float down = std::fabs(a - kTwoPi - heading);
    float chosen = a;
    if (down < plain && down < up) {
        chosen = a - kTwoPi;
    } else if (up < plain && up < down) {
        chosen = a + kTwoPi;
    }
    const float m = kKeyboardTurnRate * dt;
    const float delta = chosen - heading;
    // Within one step of the target the target itself is returned; adding a full step would
    // overshoot and make the heading swing around it.
    if (-m < delta && delta < m)
        return chosen;
    return delta > 0.0f ? heading + m : heading - m;
}

KeyboardPresses ReadKeyboardPresses(const Input& input) {
    KeyboardPresses p;
    p.Bomb = input.GetKeyDown(Key::B) || input.GetMouseButtonDown(MouseButton::Right);
    p.Bullet = input.GetKeyDown(Key::Space) || input.GetMouseButtonDown(MouseButton::Left);
    p.Special = input.GetKeyDown(Key::LeftShift) || input.GetKeyDown(Key::RightShift) ||
                input.GetMouseButtonDown(MouseButton::Middle);
    p.NextWeapon = input.GetKeyDown(Key::LeftAlt) || input.GetKeyDown(Key::RightAlt) ||
                   input.GetAxisRaw("Mouse ScrollWheel") != 0.0f;
    return p;
}

bool GuiElementAtPoint(Vec2 p, ControlMethod method, std::span<const RectF> leftJoystickBoxes,
                       std::span<const RectF> guiBoxes) {
    if (method == ControlMethod::LeftJoystick || method == ControlMethod::MovingJoystick) {
        for (const RectF& b : leftJoystickBoxes) {
            // The box grows from its lower-left corner: with x 100 and w 200 it takes x from 100
            // up to, but not including, 400.
            if (b.x <= p.x && p.x < b.x + 1.5f * b.w && b.y <= p.y && p.y < b.y + 1.5f * b.h)
                return true;
        }
    }
    for (const RectF& b : guiBoxes) {
        // Only the right side is widened here; the height is tested as given.
        if (b.x <= p.x && p.x < b.x + b.w + 100.0f && b.y <= p.y && p.y < b.y + b.h)
            return true;
    }
    return false;
}

}  // namespace sortie
