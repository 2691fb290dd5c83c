#pragma once
// A shell or bullet fired at the player by tanks, soldiers, gunners, ships and boats.

#include <cstdint>

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

// Flies straight; every third frame it tests the player, then ground and objects, then water.
class Shot : public AceObject, public IProjectile {
public:
    static constexpr float ThisSpeed = 3.0f;
    static constexpr int kCraterRadius = 5;

    // Velocity divided by ThisSpeed.
    engine::Vec3 Direction;
    // What fired it (its own hits are ignored), or none.
    AceObject* Owner = nullptr;

    ObjectKind Kind() const override { return ObjectKind::Shot; }
    void Update() override;

private:
    // Counts this shot's frames: the impact tests run on every third, starting with its first.
    int64_t frames = 0;
};

}  // namespace sortie
