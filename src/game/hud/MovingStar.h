#pragma once
// One big star of the level-complete sequence: it shrinks in place, then flies to the counter.

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Widget;
}

enum class StarState : int32_t { Moving = 0, Arrived = 1, Rotating = 2 };

// Its position is the widget's anchored position (canvas units) and its scale the widget's
// uniform scale. Ticked by the level-complete controller; nothing moves while paused.
class MovingStar : public engine::Component {
public:
    explicit MovingStar(engine::Widget& star);

    StarState State = StarState::Arrived;
    float _targetScale = 1.0f;
    float _currentScale = 1.0f;
    float _scaleSpeed = 4.0f;
    engine::Vec3 _targetPos;
    float _moveSpeed = 0.0f;
    engine::Vec3 _startPos;

    engine::Widget& Star() const { return star; }
    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 p);

    void Fall();
    void Tick();

private:
    engine::Widget& star;
};

}  // namespace sortie
