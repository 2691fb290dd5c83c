#pragma once
// The mine: falls spinning, bounces once off what it strikes to land flat on the slope, then
// waits on the ground for a vehicle to pass over it.

#include "game/core/Enums.h"
#include "game/objects/projectiles/Bomb.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Not a projectile: far from the player it is switched off like the other objects, and a trap
// never times out.
class Mine : public Bomb {
public:
    static constexpr float kFallSpin = -150.0f;
    static constexpr float kBounceSpeed = 90.0f;
    // The bounce ignores ground contact for this long (its clock runs double).
    static constexpr float kBounceGrace = 0.25f;
    static constexpr float kLightDistance = 60.0f;
    static constexpr float kTriggerDistance = 10.0f;
    static constexpr int kWaterBlast = 5;

    sortie::MineState MineState = sortie::MineState::Falling;
    // Degrees per second while bouncing.
    float BounceRotSpeed = 0.0f;
    // The warning light, hidden until a target is near; bound from the child "LightTrap" in Awake
    // unless set.
    engine::SceneObject* LightTrap = nullptr;

    ObjectKind Kind() const override { return ObjectKind::Mine; }
    void Awake() override;
    void TickUpdate() override;
    void Fall();
    void Bounce();
    void Trap();
    void SetBounce();
    void SetTrap();
    // Back to a fresh fall with the light off (a launch).
    void Arm();

private:
    void Sink(engine::Vec3 p);
    // Frames since launch: the trap looks for targets on every third.
    int64_t _frame = 0;
};

}  // namespace sortie
