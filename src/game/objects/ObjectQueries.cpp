#include "game/objects/ObjectQueries.h"

#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/objects/AceObject.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

// A bird is destroyed by whatever touches it.
constexpr float kBirdStrike = 1000.0f;

}  // namespace

AceObject* ObjectQueries::CollisionWithObject(engine::Vec3 p, ObjectKind kind, const AceObject* owner,
                                              bool includeDisabled) const {
    if (CollisionObjects == nullptr)
        return nullptr;
    // A bird's death may take it out of the list; walk a copy.
    const std::vector<AceObject*> objects = *CollisionObjects;
    for (AceObject* obj : objects) {
        if (obj == owner)
            continue;
        if (!includeDisabled && !obj->Object().ActiveInHierarchy())
            continue;
        if (!obj->IsWithinRadius(p, 2, kind))
            continue;
        if (obj->Kind() == ObjectKind::Bird) {
            obj->HitByBomb(p, kBirdStrike, ObjectKind::Bomb, engine::Vec3{});
            continue;
        }
        return obj;
    }
    return nullptr;
}

bool ObjectQueries::IsCollision(engine::Vec3 p, bool& groundCollision, AceObject*& collidedWith,
                                ObjectKind kind, const AceObject* owner) const {
    groundCollision = false;
    collidedWith = nullptr;
    if (Terrain != nullptr && Terrain->IsCollisionWithGround(p)) {
        groundCollision = true;
        return true;
    }
    collidedWith = CollisionWithObject(p, kind, owner, false);
    return collidedWith != nullptr;
}

bool ObjectQueries::IsCollisionWithPlayer(engine::Vec3 p) const {
    return Player != nullptr && Player->IsCollision(p, 0.0f);
}

bool ObjectQueries::IsLineCollision(engine::Vec3 p1, engine::Vec3 p2) const {
    const engine::Vec3 step = (p2 - p1) / 100.0f;
    bool ground = false;
    AceObject* hit = nullptr;
    for (int k = 0; k < 10; ++k) {
        if (IsCollision(p1 + step * static_cast<float>(k), ground, hit, ObjectKind::AceObject, nullptr))
            return true;
    }
    return false;
}

}  // namespace sortie
