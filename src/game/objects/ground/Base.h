#pragma once
// The enemy base: a building that shows its damage, loses its flag and smokes once destroyed.

#include <vector>

#include "engine/render/Sprite.h"
#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Children bound in Awake: "BaseObject" (the building's sprite), "Flag" and "SmokePS".
class Base : public AceObject, public ICollidable, public IDestructible {
public:
    static constexpr float kStartHp = 20.0f;
    static constexpr float kSmokeSeconds = 9.0f;

    // [0] damaged, [1] badly damaged, [2] destroyed.
    std::vector<engine::Sprite> HitSprites;
    engine::SceneObject* BaseObject = nullptr;
    engine::SceneObject* Flag = nullptr;
    engine::SceneObject* SmokePS = nullptr;
    float DeadTime = 0.0f;
    bool smokeStopped = false;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Base; }
    void Init(int level) override;
    void AdjustY() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Hit(AceObject& bullet) override;
    void HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir) override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void AdjustApperance();
    void SetDead();
    // The building's current sprite index of HitSprites, none while it looks intact.
    int Look() const { return look; }

private:
    int look = -1;
};

}  // namespace sortie
