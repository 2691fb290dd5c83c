#pragma once
// The heavy bomb: a parachute slows it, and three seconds after release it bursts in the air,
// hurting everything within 500 units and shaking the camera.

#include "game/objects/projectiles/Bomb.h"

namespace sortie {

class AnimationController;

// Strikes like a plain bomb of power 300 when it hits something first; never hurts the player.
class ABomb : public Bomb {
public:
    static constexpr int kPower = 300;
    static constexpr int kBurstRadius = 500;
    // Once the parachute is open (after 0.7 s) it falls no faster than this.
    static constexpr float kParachuteOpens = 0.7f;
    static constexpr float kMaxFallSpeed = 50.0f;
    static constexpr float kBurstTime = 3.0f;

    // The parachute's frames; bound from the child "Parachute" in Awake unless set.
    AnimationController* ParachuteAnimation = nullptr;

    ObjectKind Kind() const override { return ObjectKind::ABomb; }
    void Awake() override;
    // At release: the parachute opens and the power becomes 300.
    void Drop();
    void TickUpdate() override;
    // The air burst.
    void Explode();
};

}  // namespace sortie
