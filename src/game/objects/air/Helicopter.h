#pragma once
// The attack helicopter: parked until its target comes near, then hovers at a chosen height
// ahead of it, tilting to move, and fires bursts from a turning gun; shot down it falls burning.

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
}

// Children bound in Awake unless set before: "MainShape" (the body, tilted), "Gun" with its
// "FirePos", and "BurnPs" (fire and smoke, hidden until death). Tilt angles are degrees; a
// positive tilt turns the body clockwise and drives it to the right.
class Helicopter : public AceObject, public ICollidable, public IDestructible {
public:
    static constexpr int kHitMargin = 15;
    // The target wakes it when closer than this horizontally.
    static constexpr float kWakeDistance = 500.0f;
    static constexpr float kMaxTilt = 30.0f;
    static constexpr float kCeiling = 460.0f;
    static constexpr int kShotPower = 20;
    static constexpr int kBurst = 6;

    // Drawn pointing down from its pivot; turned in the world, whatever the body's tilt.
    engine::SceneObject* Gun = nullptr;
    // The bullet it fires (an AircraftBullet); shared by every copy of the template.
    std::shared_ptr<const engine::Template> Shot;
    engine::SceneObject* FirePos = nullptr;
    engine::Sprite BodyBurn;
    engine::SceneObject* MainShape = nullptr;
    engine::SceneObject* BurnPs = nullptr;

    float _angle = 0.0f;
    float _throttle = 0.0f;
    float _targetAngle = 0.0f;
    // Velocity in units of Speed.
    engine::Vec3 Direction;
    // Wanted height above the ground ahead.
    float _targetY = 0.0f;
    float _changeYTimer = 0.0f;
    float ReloadTimeShort = 0.0f;
    int _shotsFired = 0;
    engine::Vec3 _aimDir;
    // The aim angle minus 180, degrees.
    float _aimAngle = 0.0f;
    // What it flies toward and shoots at: the player's aircraft or the escorted jeep.
    engine::SceneObject* Target = nullptr;
    float lastSeenX = 0.0f;

    // Flight values of the template.
    float AngleTurnSpeed = 20.0f;
    float Weight = 50.0f;
    float MaxXSpeed = 10.0f;
    float Throttle = 120.0f;
    float ChangeYTime = 8.0f;

    Helicopter();

    ObjectKind Kind() const override { return ObjectKind::Helicopter; }
    void Awake() override;
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;
    void Fire();

    void Act();
    void CalculateThrottleAndAngle();
    void Move();
    void AdjustAim();
    void TickDie();

    // 20 + level / 2, or 20 + level / 20 for an object already made the boss.
    static float HitPointsFor(int level, bool boss);
    // Levels: 4 s; Endless: 5 × 0.8^level.
    static float ReloadTimeFor(GameMode mode, int level);
    // The wanted tilt for a goal x seen from x at horizontal velocity dirX (degrees).
    static float TargetAngleFor(float goalX, float x, float dirX);
    // The lift setting that brings y at vertical velocity dirY toward wantedY.
    static float ThrottleFor(float wantedY, float y, float dirY);

protected:
    // Shots of one burst before the long reload.
    virtual int BurstLength() const { return kBurst; }
    // Arms and adds what the gun's template made at the muzzle; nothing when it made none.
    virtual void Launch(engine::SceneObject* made);
    bool PlayerCloaked() const;
    bool PlayerDead() const;
    // Where the gun aims: ahead of the player's flight, or beside the jeep.
    engine::Vec3 AimPoint() const;

private:
    // Set while Target is the escort jeep, so a removed jeep is never followed again.
    engine::SceneObject* escortFollowed = nullptr;
};

}  // namespace sortie
