/*
 * Animates one star by shrinking its scale and moving it towards a target, both with speeds that
 * grow over time. Fall restores the start position and aims the star at it; the controller later
 * sets a new target and speeds for the flight.
 */
#include "game/hud/MovingStar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"

namespace sortie {

MovingStar::MovingStar(engine::Widget& s) : star(s) {
    _startPos = Position();
    _targetPos = _startPos;
}

engine::Vec3 MovingStar::Position() const {
    return engine::Vec3(star.AnchoredPosition.x, star.AnchoredPosition.y, 0.0f);
}

void MovingStar::SetPosition(engine::Vec3 p) {
    star.AnchoredPosition = engine::Vec2(p.x, p.y);
}

void MovingStar::Fall() {
    State = StarState::Moving;
    SetPosition(_startPos);
    _moveSpeed = 0.0f;
    _scaleSpeed = 40.0f;
    // Shrinking from 30 to 4 at 40 per second takes a little under 0.65 s, as the speed also
    // rises.
    _targetScale = 4.0f;
    _currentScale = 30.0f;
    _targetPos = _startPos;
    star.Scale = engine::Vec2(30.0f, 30.0f);
}

void MovingStar::Tick() {
    if (GameCore::GamePaused)
        return;
    const float dt = AceObject::kDeltaTime;
    _scaleSpeed += dt;
    _moveSpeed += dt;
    _currentScale = std::max(_currentScale - _scaleSpeed * dt, _targetScale);
    star.Scale = engine::Vec2(_currentScale, _currentScale);
    const engine::Vec3 p = Position();
    const engine::Vec3 toTarget = _targetPos - p;
    const float before = toTarget.SqrLength();
    // Treats a tiny distance as arrival, which also keeps the division below away from zero.
    if (before >= 1e-10f) {
        const engine::Vec3 step = toTarget * (_moveSpeed / std::sqrt(before));
        const engine::Vec3 next = p + step;
        // Ending farther away than before means the step overshot, so the star snaps to the
        // target. At distance 10 and speed 15 it lands 5 past and stays there; the next step would
        // end about 10 past, so it snaps, and the tick after marks it Arrived.
        if ((_targetPos - next).SqrLength() > before) {
            SetPosition(_targetPos);
            _moveSpeed = 0.0f;
        } else {
            SetPosition(next);
        }
    } else if (State == StarState::Moving) {
        State = StarState::Arrived;
    }
}

}  // namespace sortie
