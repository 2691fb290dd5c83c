#pragma once
// The machine-gun bullet of the player's aircraft, the enemy fighter and the helicopter.

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Flies straight at Speed; gone after 1000 × GlobalSpeed units, in the ground, in water or in
// the first object it meets (which takes its Power).
class AircraftBullet : public AceObject, public IProjectile {
public:
    // Unit flight direction.
    engine::Vec3 Direction{1.0f, 0.0f, 0.0f};
    float DistanceTraveled = 0.0f;
    AceObject* Owner = nullptr;
    // The drawn part, turned with the flight; bound from the child "Model" in Awake unless set.
    engine::SceneObject* Model = nullptr;

    ObjectKind Kind() const override { return ObjectKind::AircraftBullet; }
    void Awake() override;
    void Update() override;

    // Turns the model along a flight at `angle` degrees: (−angle, 90, 0) in the bullet's frame.
    void TurnModel(float angle);
    // Out of range: further than 1000 × GlobalSpeed.
    bool Spent() const;
    // Back to the start of a flight (a launch).
    void ResetFlight() { _frame = 0; }

protected:
    // The movement of one frame.
    void Fly(float dt);
    bool OwnerIsPlayer() const;

    // Frames since launch: some tests run on every third only.
    int64_t _frame = 0;
};

}  // namespace sortie
