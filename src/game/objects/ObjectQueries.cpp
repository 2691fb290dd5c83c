#include "game/objects/ObjectQueries.h"

#include <cstddef>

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
    const auto touches = [&](const AceObject* obj) {
        return obj != owner && (includeDisabled || obj->Object().ActiveInHierarchy()) &&
               obj->IsWithinRadius(p, 2, kind);
    };
    // The checker's index narrows the walk to the objects near p when it serves this list.
    const bool indexed = Terrain != nullptr && Terrain->CollisionObjects == CollisionObjects &&
                         Terrain->ObjectsNear(p.x, near);
    // The live list is walked without a copy until a bird is struck: its death takes it out of the
    // list, so the rest of the walk goes over a copy of what followed it.
    const std::vector<AceObject*>& live = indexed ? near : *CollisionObjects;
    for (size_t i = 0; i < live.size(); ++i) {
        AceObject* obj = live[i];
        if (!touches(obj))
            continue;
        if (obj->Kind() != ObjectKind::Bird)
            return obj;
        const std::vector<AceObject*> rest(live.begin() + static_cast<std::ptrdiff_t>(i) + 1, live.end());
        obj->HitByBomb(p, kBirdStrike, ObjectKind::Bomb, engine::Vec3{});
        for (AceObject* next : rest) {
            if (!touches(next))
                continue;
            if (next->Kind() != ObjectKind::Bird)
                return next;
            next->HitByBomb(p, kBirdStrike, ObjectKind::Bomb, engine::Vec3{});
        }
        return nullptr;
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
