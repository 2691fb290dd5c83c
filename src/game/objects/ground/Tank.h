#pragma once
// The tank: drives, turns its barrel toward the player (or the escorted jeep) with a random
// miss, fires shells on a reload timer, and leaves a burning wreck.

#include <memory>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/combat/Destructible.h"
#include "game/objects/ground/RoadObject.h"

namespace sortie {

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Children bound in Awake: "MainShape" (body sprite) with "MainShape/Barrel" and its
// "FirePos", and "BurnPs" (the burning-wreck particles, hidden until death).
class Tank : public RoadObject, public IDestructible {
public:
    // Fires at a target closer than this, resets the timer for one within kReloadRange.
    static constexpr float kFireRange = 700.0f;
    static constexpr float kReloadRange = 1000.0f;
    static constexpr int kShotPower = 60;
    // Degrees per second, before the global speed.
    static constexpr float kBarrelTurnRate = 30.0f;
    static constexpr float kBurnSeconds = 9.0f;

    // The shell it fires; shared by every copy of the template.
    std::shared_ptr<const engine::Template> ShotTemplate;
    engine::SceneObject* Barrel = nullptr;
    engine::SceneObject* FirePos = nullptr;
    engine::SceneObject* BurnPs = nullptr;
    engine::Sprite TankBodyBurn;
    // The barrel's angle, degrees, kept in −180 … 0 (0 points backward along the body, −90 up);
    // it starts as the template draws it, along the body.
    float _barrelRot = 0.0f;
    float DeadTime = 0.0f;
    // The current random miss offset.
    std::optional<engine::Vec3> _aimError;
    bool burnStopped = false;
    // What it aims at: the player's aircraft unless an escorted jeep is near.
    engine::SceneObject* Target = nullptr;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Tank; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void Move();
    void Fire(engine::Vec3 targetPos);
    // Two draws of the shared generator: x in [−50, 150), y in [−100, 100).
    static engine::Vec3 GetAimError();
    void AdjustAim();
    void Aim(float angle);

    // The barrel angle that points from `tank` at `aimPoint` on a slope of `rotation`, clamped
    // to −180 … 0.
    static float WantedBarrelAngle(engine::Vec3 tank, engine::Vec3 aimPoint, float rotation, bool mirrored);
    // The shot's direction of flight (unit length) for a barrel angle on a slope.
    static engine::Vec3 ShotDirection(float barrelRot, float rotation, bool mirrored);
    // Levels: 5 s; Endless: 6 × 0.95^level.
    static float ReloadTimeFor(GameMode mode, int level);

protected:
    engine::SpriteRenderer* Body() const;

private:
    bool PlayerCloaked() const;
    // Set while Target is the escort jeep, so a removed jeep is never aimed at again.
    engine::SceneObject* escortAimed = nullptr;
};

}  // namespace sortie
