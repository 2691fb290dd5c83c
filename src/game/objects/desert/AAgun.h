#pragma once
// The anti-aircraft gun: a twin-barrelled mount that leads the player's aircraft with a random
// miss and fires pairs of time-fused flak shells; its gunner is thrown off when it is destroyed.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Template.h"
#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Children bound in Awake: "BarrelMount" (turns in the plane) holding the barrels named
// "Barrel..." (drawn pointing left, recoiling along their local x) and "FirePos"; "Gunner",
// the figure manning it. Its first collision point is the armoured front, the second the
// breech: bullets only hurt it from the breech side.
class AAgun : public AceObject, public ICollidable, public IDestructible {
public:
    static constexpr float kFireRange = 1000.0f;
    // How far along the player's heading it leads, and the shells' fuse speed (units per second
    // of distance to the player).
    static constexpr float kLead = 400.0f;
    static constexpr float kFuseSpeed = 130.0f;
    static constexpr float kBarrelTurnRate = 30.0f;
    static constexpr float kRecoil = 12.0f;
    static constexpr float kRecoilReturn = 20.0f;
    static constexpr int kShotPower = 50;
    static constexpr float kGunnerBlast = 100.0f;

    engine::SceneObject* BarrelMount = nullptr;
    std::vector<engine::SceneObject*> Barrels;
    // Each barrel's recoil, world units along its local x.
    std::vector<float> BarrelOffset;
    engine::SceneObject* FirePos = nullptr;
    std::optional<engine::Vec3> _aimError;
    // Degrees, −90 (straight up) … 0 (level, to the left).
    float _barrelRot = -90.0f;
    engine::SceneObject* Gunner = nullptr;
    // Its flak shell; shared by every copy of the template.
    std::shared_ptr<const engine::Template> ShotTemplate;
    // The pause between the two shots of a pair.
    float ReloadTimeShort = 1.0f;
    int _shotsFired = 0;

    AAgun();
    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::AAgun; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Hit(AceObject& bullet) override;
    void Update() override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void MoveBarrels();
    void Fire();
    // Two draws of the shared generator: x in [−50, 150), y in [−100, 100).
    static engine::Vec3 GetAimError();
    void AdjustAim();
    void Aim(float angle);

    // The mount angle that points from `gun` at `aimPoint`, clamped to −180 … 0.
    static float WantedAngle(engine::Vec3 gun, engine::Vec3 aimPoint);
    // The shells' direction of flight (unit length) for a mount angle.
    static engine::Vec3 ShotDirection(float barrelRot);
    // Levels: 3.5 s; Endless: 6 × 0.95^level.
    static float ReloadTimeFor(GameMode mode, int level);

private:
    bool PlayerCloaked() const;
};

}  // namespace sortie
