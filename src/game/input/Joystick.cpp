/*
 * Turns a held screen point into a clamped knob deflection, and that deflection into a heading to
 * steer for. MouseButtonDown stores the offset in _joyPos, Redraw copies it to the knob, and
 * GetAngle reads it back, queuing way points in degrees when the stick is swept far
 * counter-clockwise. Letting go or Reset clears both. Update has to run once per step, since the
 * time it adds up is what lets presses through after a Reset.
 */
#include "game/input/Joystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/FrameClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/core/AngleMath.h"
#include "game/core/GameCore.h"

namespace sortie {

namespace {

constexpr float kStepSeconds = 1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond);
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float LengthSquared(engine::Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Each component of a scale, never zero.
engine::Vec2 SafeScale(engine::Vec2 s) {
    return {s.x != 0.0f ? s.x : 1.0f, s.y != 0.0f ? s.y : 1.0f};
}

}  // namespace

Joystick::Joystick(engine::Widget& stick, engine::Widget* lever) : Lever(lever), stick(stick) {}

engine::Vec2 Joystick::ToCanvas(engine::Vec2 p) const {
    if (const engine::Canvas* canvas = stick.GetCanvas())
        return canvas->ScreenToCanvas(p);
    // Not on a canvas: read the point as on an unscaled design canvas.
    return {p.x, engine::Canvas::kDesignHeight - p.y};
}

engine::Vec2 Joystick::CentreOnCanvas() const {
    engine::RectF r = stick.Rect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

int Joystick::GetDistance(engine::Vec2 screenPoint) const {
    engine::Vec2 d = ToCanvas(screenPoint) - CentreOnCanvas();
    return static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y));
}

void Joystick::MouseButtonDown(engine::Vec2 screenPoint) {
    if (_lifeTimer < kDeafSeconds)
        return;
    _mouseDown = true;
    engine::Vec2 scale = SafeScale(stick.Transform().Scale);
    engine::Vec2 onCanvas = ToCanvas(screenPoint) - CentreOnCanvas();
    engine::Vec2 d{onCanvas.x / scale.x, onCanvas.y / scale.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Caps the deflection at MaxPos but keeps its direction: an offset of (60, 80) has length 100,
    // so k is 0.5 and the knob sits at (30, 40). A press exactly on the centre has no direction
    // and would divide by zero, so the previous deflection stays.
    if (length > 0.0f) {
        float k = std::min(length, MaxPos) / length;
        _joyPos = {d.x * k, d.y * k, 0.0f};
    }
    Redraw();
}

void Joystick::MouseButtonUp() {
    // A release whose press was ignored must not count as a tap.
    if (!_mouseDown)
        return;
    _mouseDown = false;
    _wayPoints.clear();
    _joyPos = {};
    Redraw();
    _isTapped = true;
}

float Joystick::GetAngle(float currentHeading) {
    float a;
    // A centred stick has no angle, so the last direction is held; after a Reset that is 0.
    if (LengthSquared(_joyPos) < 1e-10f) {
        a = _lastDirection;
    } else {
        a = std::atan2(_joyPos.y, _joyPos.x);
        _lastDirection = a;
    }
    float c = a * kRadToDeg;
    float h = currentHeading * kRadToDeg;
    // Clockwise, or only a little counter-clockwise: straight there.
    if (DeltaAngle(h, c) <= kWayPointSpacing) {
        _wayPoints.clear();
        return a;
    }
    // Queues a heading only once the stick is over 30 degrees past the last one queued. With
    // heading 0 and the stick swept to 40, then 80, the queue holds 40 and 80, so the turn follows
    // the sweep instead of cutting back the short way.
    if (_wayPoints.empty() || DeltaAngle(_wayPoints.back(), c) > kWayPointSpacing)
        _wayPoints.push_back(c);
    float w = _wayPoints.front();
    // The last way point is never dropped here, which keeps front() valid after the erase below.
    if (_wayPoints.size() == 1)
        return w * kDegToRad;
    if (DeltaAngle(h, w) <= kWayPointReached) {
        _wayPoints.erase(_wayPoints.begin());
        w = _wayPoints.front();
    }
    return w * kDegToRad;
}

bool Joystick::IsTapped() {
    bool tapped = _isTapped;
    _isTapped = false;
    return tapped;
}

void Joystick::Reset() {
    _mouseDown = false;
    _lastDirection = 0.0f;
    _lifeTimer = 0.0f;
    _wayPoints.clear();
    _joyPos = {};
    Redraw();
}

void Joystick::MoveTo(engine::Vec2 screenPoint) {
    engine::Vec2 shift = ToCanvas(screenPoint) - CentreOnCanvas();
    // AnchoredPosition is in the parent's units, so the canvas shift is divided by the parent's
    // scale.
    engine::Vec2 parentScale =
        SafeScale(stick.Parent() ? stick.Parent()->Transform().Scale : engine::Vec2{1.0f, 1.0f});
    stick.AnchoredPosition =
        stick.AnchoredPosition + engine::Vec2{shift.x / parentScale.x, shift.y / parentScale.y};
    _joyPos = {};
}

void Joystick::Update() {
    if (!GameCore::GamePaused)
        _lifeTimer += kStepSeconds;
}

void Joystick::Redraw() {
    if (Lever)
        Lever->AnchoredPosition = {_joyPos.x, _joyPos.y};
}

}  // namespace sortie
