#pragma once
// The collision checker's questions about world objects: which object a point touches, ground
// then objects, the player's aircraft, and the short line test in front of a muzzle.

#include <vector>

#include "engine/math/Vec.h"
#include "game/objects/ObjectKind.h"

namespace sortie {

class AceObject;
class CollisionChecker;
class Player;

// Reads the level's checker (ground), the object manager's collision list and the player; owns
// none of them. Without a list no object is hit; without a checker there is no ground.
class ObjectQueries {
public:
    const sortie::CollisionChecker* Terrain = nullptr;
    const std::vector<AceObject*>* CollisionObjects = nullptr;
    sortie::Player* Player = nullptr;

    // The first object, in list order, whose hit test at radius 2 passes for `kind`, skipping the
    // owner and, unless includeDisabled, switched-off objects. Birds on the way are killed by a
    // blast of 1000 and never stop the search. Only the objects near p are tested when the
    // checker keeps an index of this list.
    AceObject* CollisionWithObject(engine::Vec3 p, ObjectKind kind, const AceObject* owner,
                                   bool includeDisabled) const;
    // Ground first, then active objects.
    bool IsCollision(engine::Vec3 p, bool& groundCollision, AceObject*& collidedWith, ObjectKind kind,
                     const AceObject* owner) const;
    // The player's own test at radius 0; false without a player.
    bool IsCollisionWithPlayer(engine::Vec3 p) const;
    // Ten points one hundredth of the segment apart, from p1: only the first tenth is covered.
    bool IsLineCollision(engine::Vec3 p1, engine::Vec3 p2) const;

private:
    // The index's answer, kept between queries so a query does not allocate; read only until the
    // first bird of a walk is struck, which may query again.
    mutable std::vector<AceObject*> near;
};

}  // namespace sortie
