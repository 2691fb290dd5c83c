#pragma once
// The gunboat: parked until the player comes near, then patrols its stretch of water, turning
// at the shore or stopping for good in a narrow basin, and fires quick single shots forward.

#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Template.h"
#include "game/objects/naval/NavalUnit.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Children bound in Awake: "MainShape" (the hull, drawn facing left) with "MainShape/Barrel"
// (drawn pointing left from its pivot) and its "FirePos", and "ShellPs" (the ejected cases).
class Boat : public NavalUnit {
public:
    static constexpr int kPoints = 150;
    static constexpr float kSpeed = 70.0f;
    static constexpr int kShotPower = 10;
    // Degrees per second.
    static constexpr float kBarrelTurnRate = 100.0f;
    // The ground this far ahead ends the stretch; land within kLookBack behind stops the boat.
    static constexpr int kBowReach = 60;
    static constexpr int kLookBack = 200;
    static constexpr engine::Vec3 kWreckOffset{0.0f, -5.0f, 0.0f};

    engine::SceneObject* Barrel = nullptr;
    std::shared_ptr<const engine::Template> ShotTemplate;
    engine::SceneObject* FirePos = nullptr;
    engine::SceneObject* MainShape = nullptr;
    std::shared_ptr<const engine::Template> Wreck;
    engine::SceneObject* ShellPs = nullptr;
    // −1 sailing left, +1 right.
    int _direction = -1;
    // The barrel's angle, degrees, kept in −90 … 0 (0 level forward, −90 straight up).
    float _aimAngle = 0.0f;
    // The player is in front and above the water line.
    bool _readyToFire = true;
    // Set once the boat has stopped in a basin; never cleared.
    bool _stopped = false;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Boat; }
    void Init(int level) override;
    void Die(engine::Vec3 hitPoint, ObjectKind projectile) override;

    void FlipDirection();
    void Move() override;
    void AimForPlayer(const sortie::Player& player) override;
    void Fire() override;

    // The wanted barrel angle before clamping, degrees in (−180, 180], for the direction of sailing.
    static float AimAngle(engine::Vec3 boat, engine::Vec3 leadPoint, int direction);
    // The shot's unit direction for the barrel's angle and the direction of sailing.
    static engine::Vec3 ShotDirection(float aimAngle, int direction);

private:
    void PlayShells(bool play);
};

}  // namespace sortie
