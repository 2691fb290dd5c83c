/*
 * Answers the checker's hit and line questions by forwarding them to an ObjectQueries built anew
 * for each call from the checker's present list and player, so a swapped list or player counts at
 * once. ObjectsNear instead asks the checker's own index.
 */
#include "game/objects/ObjectQueries.h"
#include "game/terrain/CollisionChecker.h"

// The checker's object queries: the algorithms live with the world objects, over the checker's
// own ground, collision list and player.

namespace sortie {

namespace {

ObjectQueries QueriesOf(const CollisionChecker& checker) {
    ObjectQueries q;
    q.Terrain = &checker;
    q.CollisionObjects = checker.CollisionObjects;
    q.Player = checker.Player;
    return q;
}

}  // namespace

AceObject* CollisionChecker::CollisionWithObject(engine::Vec3 p, ObjectKind kind, const AceObject* owner,
                                                 bool includeDisabled) const {
    return QueriesOf(*this).CollisionWithObject(p, kind, owner, includeDisabled);
}

bool CollisionChecker::IsCollision(engine::Vec3 p, bool& groundCollision, AceObject*& collidedWith,
                                   ObjectKind kind, const AceObject* owner) const {
    return QueriesOf(*this).IsCollision(p, groundCollision, collidedWith, kind, owner);
}

bool CollisionChecker::IsCollisionWithPlayer(engine::Vec3 p) const {
    return QueriesOf(*this).IsCollisionWithPlayer(p);
}

// False means the question could not be answered, for want of a step counter or a list, and leaves
// `out` untouched; it does not mean that nothing is near.
bool CollisionChecker::ObjectsNear(float x, std::vector<AceObject*>& out) const {
    if (Steps == nullptr || CollisionObjects == nullptr)
        return false;
    index.Near(*CollisionObjects, Steps->FrameCount(), x, out);
    return true;
}

bool CollisionChecker::IsLineCollision(engine::Vec3 p1, engine::Vec3 p2) const {
    return QueriesOf(*this).IsLineCollision(p1, p2);
}

}  // namespace sortie
