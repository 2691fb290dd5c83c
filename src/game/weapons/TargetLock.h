#pragma once
// The lock-on marker a homing missile puts over its target: it zooms in and stays.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class SpriteRenderer;
}

// Zooms from 500 × 390 down to 50 × 40 and fades in over zoomTime seconds of unpaused time.
class TargetLock : public engine::Component {
public:
    static constexpr float zoomTime = 0.2f;

    // The marker's picture; bound from the object's own renderer in Awake unless set.
    engine::SpriteRenderer* TargetLockSprite = nullptr;
    float zoomTimer = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace sortie
