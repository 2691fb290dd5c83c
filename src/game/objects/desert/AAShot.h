#pragma once
// The anti-aircraft gun's flak shell: a time fuse set to the player's distance, a burst that
// damages what is near and shoves the player's aircraft.

#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Template.h"
#include "game/objects/AceObject.h"
#include "game/objects/IProjectile.h"

namespace sortie {

// Slows sideways and falls as it flies; bursts when its fuse runs out, when it strikes the
// ground or an object, or in water.
class AAShot : public AceObject, public IProjectile {
public:
    static constexpr float ThisSpeed = 3.0f;
    static constexpr int kBurstRadius = 20;
    static constexpr int kCraterRadius = 10;
    // A burst this close to the player's aircraft (squared: 60²) hits and shoves it.
    static constexpr float kShoveDistanceSq = 3600.0f;
    static constexpr float kShoveSpeed = 100.0f;
    // Left this far behind the player it is dropped without a burst.
    static constexpr float kBehindPlayer = 1000.0f;

    // Velocity divided by ThisSpeed.
    engine::Vec3 Direction;
    AceObject* Owner = nullptr;
    // Seconds of game time until the fuse fires.
    float ExplodeTimer = 0.0f;
    // The burst effect, copied at the shell and played; none shows nothing.
    std::shared_ptr<const engine::Template> Explosion;

    ObjectKind Kind() const override { return ObjectKind::AAShot; }
    void Update() override;
    void Explode();
};

}  // namespace sortie
