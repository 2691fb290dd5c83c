#pragma once
// A bird of a flock: flaps, glides to the point its flock gives it, and dies on any contact
// without ever stopping what struck it.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

class BirdFlock;

// The three wing frames are shown on the object's own sprite renderer (or its first child's) in
// the flap order 0, 1, 2, 1.
class Bird : public AceObject, public ICollidable {
public:
    static constexpr float wingCycle = 0.5f;
    static constexpr int kHitMargin = 5;
    // A bird reaches the point it is given in this many seconds.
    static constexpr float kGlideSeconds = 5.0f;

    std::vector<engine::Sprite> Sprites;
    float wingTimer = 0.0f;
    int _currentSpriteIndex = 0;
    // Velocity, units per second.
    engine::Vec3 Direction;
    // The flock that steers it; cleared when either goes away.
    BirdFlock* Flock = nullptr;

    ObjectKind Kind() const override { return ObjectKind::Bird; }
    void Update() override;
    void OnDestroy() override;
    // Any blast kills a bird, whatever its damage.
    void HitByBomb(engine::Vec3 p, float damage, ObjectKind projectile, engine::Vec3 projectileDir) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;

    // A point near `target` (up to 30 off on each axis) reached in 5 s.
    void SetTarget(engine::Vec3 target);

    // The wing frame at a time into the cycle: 0, 1, 2, then 1 for the last quarter.
    static int FrameAt(float wingTime);

private:
    void ShowFrame(int index);
};

}  // namespace sortie
