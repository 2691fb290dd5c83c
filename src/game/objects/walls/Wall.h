#pragma once
// One fragment of a house wall thrown by a wall explosion.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie {

class CollisionChecker;
class WallExplosion;

// Flies and spins under its own gravity until it is below the terrain's surface, rests there,
// falls again if the ground under it is blown away, and goes once it has rested 20 s in all.
// It never touches world objects: only the terrain height is tested.
class Wall : public engine::Component {
public:
    static constexpr float kGravity = 120.0f;
    // Seconds of rest before it goes; time in flight does not count.
    static constexpr float kRestSeconds = 20.0f;

    // Degrees per second about x, y and z.
    engine::Vec3 RotationSpeed;
    // World units per second.
    engine::Vec3 Speed;
    sortie::CollisionChecker* CollisionChecker = nullptr;
    bool _hitGround = false;
    float _lifeTimer = 0.0f;
    // The explosion that threw it, told when the fragment goes.
    WallExplosion* Explosion = nullptr;

    void Update() override;
    void OnDestroy() override;

    // The fragment's orientation, Euler degrees; it spins from there.
    void SetEulerAngles(engine::Vec3 degrees);
    engine::Vec3 EulerAngles() const { return euler; }

private:
    // Kept as the angles themselves so the spin adds up exactly, whatever the rotation's form.
    engine::Vec3 euler;
};

}  // namespace sortie
