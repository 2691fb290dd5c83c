#pragma once
// The enemy fighter: chases the player, circles above and below it, climbs away from the ground,
// dodges head-on collisions and fires bursts along its own heading.

#include "game/combat/Destructible.h"
#include "game/objects/Airplane.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class ClockService;
}

// Children bound in Awake unless set before: "FirePos" (the muzzle) and the Chemtrails
// component of the object or a child. Drawn facing right; the sprite turns with the changes of
// the roll and the heading.
class EnemyFighter : public Airplane, public ICollidable, public IDestructible {
public:
    // What the fighter steers for.
    enum class Target : int32_t { Player = 0, Above = 1, Below = 2, Rise = 3, AvoidCollision = 4 };

    static constexpr float SwitchTargetDelay = 2.0f;
    static constexpr int kHitMargin = 15;
    static constexpr int kBurst = 5;
    // Beyond this horizontal distance from the player it flies at kCruiseY.
    static constexpr float kFarX = 1000.0f;
    static constexpr float kCruiseY = 500.0f;
    static constexpr float kOrbit = 200.0f;

    float _targetTimer = 0.0f;
    Target _target = Target::Player;
    float _fireDelay = 0.0f;
    int _startHp = 50;
    // Gives Init its wall-clock second; without one the first reload draw is seeded with 0.
    const engine::ClockService* Clock = nullptr;

    ObjectKind Kind() const override { return ObjectKind::EnemyFighter; }
    void Awake() override;
    void Init(int level) override;
    void Hit(AceObject& bullet) override;
    void HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Move() override;
    float GetTurnRate() const override;
    float GetSpeed() const override;
    void TickFall() override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void TickFire();
    void CheckCollisionGroundWater();
    void SelectTarget();

    // trunc(level / 7) + 50.
    static int HitPointsFor(int level);
    // Levels: 6 s; Endless: 6 × 0.8^level.
    static float ReloadTimeFor(GameMode mode, int level);

private:
    bool PlayerCloaked() const;
    // The escort jeep when it is less than kFarX behind the fighter's x.
    engine::SceneObject* NearJeep() const;
    // The first of the 100 and 40 look-ahead points that lies below the terrain.
    bool GroundAhead(engine::Vec3& lookAhead) const;
    void TurnSprite();
    void UpdateTrail();
};

}  // namespace sortie
