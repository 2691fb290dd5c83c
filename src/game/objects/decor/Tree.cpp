/*
 * Gives a tree its hit points and puts it back on the terrain in every unpaused frame, so it
 * follows ground that changes.
 */
#include "game/objects/decor/Tree.h"

#include "game/core/GameCore.h"

namespace sortie {

void Tree::Awake() {
    hp = kHp;
}

bool Tree::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    return CollisionPointsWithinRadius(p, radius, 15);
}

void Tree::Update() {
    if (GameCore::GamePaused)
        return;
    AdjustY();
    Tick();
}

}  // namespace sortie
