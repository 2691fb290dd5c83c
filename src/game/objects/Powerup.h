#pragma once
// A powerup crate: rises, sways, is pulled toward the player by the magnet upgrade and is
// collected on touch.

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

class Powerup : public AceObject, public IProjectile {
public:
    // Drift factor of Direction, units per second.
    static constexpr float kDrift = 30.0f;
    // The magnet pulls with level × kMagnetPull / d² units per second.
    static constexpr float kMagnetPull = 100000.0f;
    // It is collected within this distance of the player's collision points.
    static constexpr float kPickupRadius = 20.0f;
    static constexpr float kSwaySeconds = 2.0f;

    // What it gives; set when it is dropped.
    PowerupType Type = PowerupType::Star;
    float _switchDirTime = 0.0f;
    // Sway acceleration.
    float _xDir = 1.0f;
    // Drift velocity in units of kDrift per second.
    engine::Vec3 Direction;

    // Starts rising with a random sway (one draw of the shared generator).
    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Powerup; }
    void Update() override;

    // The magnet's pull on a crate `toPlayer` away, for one frame of dt seconds.
    static engine::Vec3 MagnetStep(engine::Vec3 toPlayer, int magnetLevel, float dt);
};

}  // namespace sortie
