#pragma once
// The machine-gun post: tracks the player with a led aim and fires a steady stream while the
// player is in front of it and within range; its crew is thrown off when it is destroyed.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Children bound in Awake: "Soldier" (the gunner's sprite), "Ammo" (the belt's sprite), "Barrel"
// with its "FirePos", "SmokePs" and "ShellPs". Drawn facing right; Init turns it to face left.
class MachineGunner : public AceObject, public ICollidable, public IDestructible {
public:
    // Only Moving (manning the gun) and Dying are entered.
    enum class SoldierState : int32_t { Moving = 0, Firing = 1, Dying = 2, Dead = 3 };

    static constexpr float AmmoAnimationTime = 1.0f;
    static constexpr float kLead = 150.0f;
    static constexpr float kRange = 700.0f;
    static constexpr int kShotPower = 10;
    static constexpr int kHitMargin = 20;

    // Four frames of the ammunition belt.
    std::array<engine::Sprite, 4> Ammo;
    // [0] at rest, [1] firing, [2] dead.
    std::array<engine::Sprite, 3> Pose;
    engine::SceneObject* FirePos = nullptr;
    engine::SceneObject* Barrel = nullptr;
    engine::SceneObject* SmokePs = nullptr;
    engine::SceneObject* ShellPs = nullptr;
    std::shared_ptr<const engine::Template> ShotTemplate;
    SoldierState _state = SoldierState::Moving;
    bool _readyToFire = false;
    float _ammoTimer = 0.0f;
    int _currentAmmoImage = -1;
    engine::SpriteRenderer* AmmoSprite = nullptr;
    float _fireTimer = 0.0f;
    // Seconds between shots.
    float FireTime = 0.5f;
    int _currentFireImage = -1;
    engine::SpriteRenderer* SoldierSprite = nullptr;
    // Degrees: 0 aims level ahead, −40 is the highest the gun goes, −325 the lowest.
    float _aimAngle = 0.0f;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::MachineGunner; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void AnimateAmmo();
    void TickMove();
    void FireShot();
    void AdjustAim();
    void TickFire();

    // The aim toward a point: atan2 from the muzzle in degrees − 180, wrapped once into
    // −360 … 360, before the gun's limits.
    static float AimAngleTo(engine::Vec3 muzzle, engine::Vec3 aimPoint);
    // The player is in front of the gun for an unclamped aim angle.
    static bool InFront(float aimAngle);
    // The gun's elevation and depression limits.
    static float ClampAim(float aimAngle);
    // Unit direction of a shot fired at an aim angle.
    static engine::Vec3 ShotDirection(float aimAngle);
    // The belt frame for the belt timer.
    static int AmmoFrameFor(float ammoTimer);

private:
    engine::Vec3 Muzzle() const;
};

}  // namespace sortie
