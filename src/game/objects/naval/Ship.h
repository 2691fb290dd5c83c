#pragma once
// The warship: parked on the water until the player comes near, then sails slowly left and fires
// two shells at once from a cannon that tracks the player within its limits; it sinks in halves.

#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Template.h"
#include "game/objects/naval/NavalUnit.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Children bound in Awake: "Cannon" (the turret, drawn pointing up) and its "FirePos" muzzles
// in child order.
class Ship : public NavalUnit {
public:
    static constexpr int kPoints = 250;
    static constexpr float kSpeed = 15.0f;
    static constexpr int kShellPower = 60;
    // The cannon's limits, degrees from the right: it cannot aim low ahead or low behind.
    static constexpr float kMinAim = 60.0f;
    static constexpr float kMaxAim = 160.0f;
    // The ground this far to the left stops the ship when it stands above the water.
    static constexpr float kBowReach = 60.0f;
    // Where the halves start, from the ship's position.
    static constexpr engine::Vec3 kWreckOffset{-20.0f, -15.0f, 0.0f};

    engine::SceneObject* Cannon = nullptr;
    std::shared_ptr<const engine::Template> ShotTemplate;
    std::vector<engine::SceneObject*> FirePos;
    // Unit aim direction.
    engine::Vec3 _aimDir{0.0f, 1.0f, 0.0f};
    std::shared_ptr<const engine::Template> WreckPart1;
    std::shared_ptr<const engine::Template> WreckPart2;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Ship; }
    void Init(int level) override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void Move() override;
    void AimForPlayer(const sortie::Player& player) override;
    void Fire() override;

    // The cannon's angle, degrees, toward a lead point: atan2 clamped to the cannon's limits.
    static float AimAngle(engine::Vec3 ship, engine::Vec3 leadPoint);

private:
    void AddWreck(const std::shared_ptr<const engine::Template>& recipe, int targetRot);
};

}  // namespace sortie
