#pragma once
// A tree or palm standing on the ground; it burns to ashes when destroyed.

#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

// Palms and trees differ only in their templates. It sinks with the ground when a crater is cut
// under it; combat turns a destroyed one into ashes and removes it.
class Tree : public AceObject, public ICollidable {
public:
    static constexpr float kHp = 12.0f;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::Tree; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    void Update() override;
};

}  // namespace sortie
