#pragma once
// The desert campaign's bazooka rebel: kneels, turns to the player, aims, waits for a clear line
// and fires one wobbling rocket, then walks on (or, at a window, aims again).

#include <memory>

#include "engine/scene/Template.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie {

// Children bound in Awake: "MoveObject" (the walking figure, whose sprite is the soldier's own)
// and "FireObject" (the kneeling figure) with its "Head" and "Barrel", the bazooka, whose
// "FirePos" is the muzzle.
class BazookaRebel : public Soldier {
public:
    static constexpr float kMaxAim = 70.0f;
    static constexpr float kLead = 100.0f;
    static constexpr float kRetry = 0.75f;
    // A rebel at a window waits this much longer before its shot.
    static constexpr float kPostWait = 6.0f;
    static constexpr int kRocketPower = 40;

    bool InHouse = false;
    engine::SceneObject* FireObject = nullptr;
    engine::SceneObject* MoveObject = nullptr;
    engine::SceneObject* Barrel = nullptr;
    engine::SceneObject* Head = nullptr;
    engine::SceneObject* FirePos = nullptr;
    // Degrees, −70 … 70; negative aims upward.
    float _aimAngle = 0.0f;
    // Seconds of game time until the shot.
    float _aimTime = 0.0f;
    std::shared_ptr<const engine::Template> RocketTemplate;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::BazookaRebel; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void TickFire() override;
    void EnterMoveState() override;
    void EnterStandState() override;
    void EnterFireState() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;
    void SetSpriteOrder(int order) override;

    void SetAim();
    void FireRocket();

    // The aim angle toward a point for a rebel facing left or right, in −180 … 180 before the
    // bazooka's limits.
    static float AimAngleFor(engine::Vec3 rebel, engine::Vec3 aimPoint, bool facingLeft);
    // The rocket's flight angle for an aim angle.
    static float RocketAngleFor(float aimAngle, bool facingLeft);
    // Ground or an object other than the rebel within the first tenth of the line.
    bool LineBlocked(engine::Vec3 from, engine::Vec3 to) const;

private:
    void ShowFiring(bool firing);
    engine::Vec3 Muzzle() const;
};

}  // namespace sortie
