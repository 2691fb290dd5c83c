/*
 * Moves a shell in a straight line and, on its test frames, hands the first impact found to
 * Combat, returning before Tick.
 */
#include "game/objects/ground/Shot.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void Shot::Update() {
    if (GameCore::GamePaused)
        return;
    engine::SceneObject& obj = Object();
    // Direction carries speed as well as heading: a length of 100 flies 300 units per second.
    obj.LocalPosition = obj.LocalPosition + Direction * (ThisSpeed * kDeltaTime);
    // Read before the counter rises, so frames 0, 3 and 6 test; paused frames are not counted.
    const bool testFrame = frames % 3 == 0;
    ++frames;
    if (testFrame && CollisionChecker != nullptr && ObjectManager != nullptr &&
        ObjectManager->Combat != nullptr) {
        sortie::Combat& combat = *ObjectManager->Combat;
        const engine::Vec3 p = obj.LocalPosition;
        // Each impact removes the shot, so the first one found ends its flight.
        if (CollisionChecker->IsCollisionWithPlayer(p)) {
            combat.PlayerHit(*this);
            return;
        }
        bool ground = false;
        AceObject* hit = nullptr;
        // Owner is passed along so that a shell does not strike whatever fired it.
        if (CollisionChecker->IsCollision(p, ground, hit, ObjectKind::Shot, Owner)) {
            combat.ExplodeAceObject(*this, kCraterRadius);
            return;
        }
        if (CollisionChecker->IsCollisionWithWater(p)) {
            combat.Explode(*this, ObjectKind::Bomb, p, kCraterRadius, true, false, false, Direction);
            return;
        }
    }
    Tick();
}

}  // namespace sortie
