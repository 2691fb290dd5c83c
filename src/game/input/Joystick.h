#pragma once
// The on-screen stick: a widget whose knob follows the finger, read as a heading to steer for.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/input/IJoystick.h"

namespace sortie {

namespace engine {
class Widget;
}

// Lives on a scene object for its step updates; draws through two widgets of a canvas that
// outlive it: the stick, whose centre is the stick's centre, and the knob (`Lever`), a child of
// the stick anchored at its centre. The knob's deflection is kept in the stick's own units
// (design units unless the stick is scaled). After a Reset, presses are ignored until 0.4 s of
// unpaused time have passed, so a touch that started a run does not grab the stick.
class Joystick : public engine::Component, public IJoystick {
public:
    // Largest deflection of the knob.
    static constexpr float MaxPos = 50.0f;
    static constexpr float kDeafSeconds = 0.4f;
    // A stick swept further than this counter-clockwise of the heading is followed through way
    // points, each dropped once the heading is this close to it.
    static constexpr float kWayPointSpacing = 30.0f;
    static constexpr float kWayPointReached = 15.0f;

    // lever may be null (a stick that shows no knob).
    Joystick(engine::Widget& stick, engine::Widget* lever);

    engine::Widget* Lever = nullptr;

    int GetDistance(engine::Vec2 screenPoint) const override;
    void MouseButtonDown(engine::Vec2 screenPoint) override;
    void MouseButtonUp() override;
    float GetAngle(float currentHeading) override;
    bool IsTapped() override;
    void Reset() override;
    bool IsPressed() const override { return _mouseDown; }
    void MoveTo(engine::Vec2 screenPoint) override;

    // Counts the unpaused time since the last Reset.
    void Update() override;

    engine::Widget& Stick() const { return stick; }
    engine::Vec3 JoyPos() const { return _joyPos; }
    // Pending headings of a sweep, degrees.
    const std::vector<float>& WayPoints() const { return _wayPoints; }

private:
    engine::Vec2 ToCanvas(engine::Vec2 screenPoint) const;
    engine::Vec2 CentreOnCanvas() const;
    void Redraw();

    engine::Widget& stick;
    engine::Vec3 _joyPos;
    bool _mouseDown = false;
    float _lastDirection = 0.0f;
    float _lifeTimer = 0.0f;
    std::vector<float> _wayPoints;
    bool _isTapped = false;
};

}  // namespace sortie
