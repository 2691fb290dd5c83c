#pragma once
// The demo pilot: an aircraft that flies itself between random points as scenery behind the
// main menu; it can be shot down like an enemy fighter but never fires.

#include <cstdint>

#include "engine/math/Vec.h"
#include "game/combat/Destructible.h"
#include "game/objects/Airplane.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class ClockService;
}

// Wanders inside x 500 … 1499, y 0 … 499 at a fixed air speed, leaving its trail; shot down it
// tumbles through the ground and is gone below y = −400, without a blast.
class AutoPlayer : public Airplane, public ICollidable, public IDestructible {
public:
    static constexpr int kHitMargin = 15;
    static constexpr float kAirSpeed = 100.0f;
    static constexpr int kStartHp = 50;
    // A new point is chosen once the aircraft is this close to the last (squared units).
    static constexpr float kArrivedSqr = 10000.0f;
    static constexpr float kTargetMinX = 500.0f;
    static constexpr int kTargetSpanX = 1000;
    static constexpr int kTargetSpanY = 500;
    static constexpr float kTargetDepth = 10.0f;
    static constexpr float kRemoveBelow = -400.0f;

    float _fireDelay = 0.0f;
    int _startHp = kStartHp;
    // Gives Init its wall-clock second; without one the reload draw is seeded with 0.
    const engine::ClockService* Clock = nullptr;

    ObjectKind Kind() const override { return ObjectKind::AutoPlayer; }
    void Awake() override;
    // `level` is not used: every demo aircraft is the same.
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
    // Spins, sinks ever faster and is removed below y = −400; nothing stops it at the ground.
    void TickFall() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    // A point of the demo's sky from the shared generator.
    static engine::Vec3 GetRandomTargetPos();

private:
    void ApplyRotationChange();
    void Fly();
};

}  // namespace sortie
