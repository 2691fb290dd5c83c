#pragma once
// One burning ash flake of a destroyed tree: it drifts, falls ever faster, settles on the
// ground and fades away in ten seconds.

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"

namespace sortie {

namespace engine {
class SpriteRenderer;
}

// Never a target and never counted as alive: it is Dead from creation. Its velocity is
// subtracted from its position each frame, and gravity adds to it.
class Ashes : public AceObject {
public:
    static constexpr float kGravity = 100.0f;
    // Opacity lost per second.
    static constexpr float kFade = 0.1f;

    // The flake's sprite; the first one in the template when not set.
    engine::SpriteRenderer* sprite = nullptr;
    float alpha = 1.0f;
    engine::Vec3 Velocity;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Ashes; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
};

}  // namespace sortie
