/*
 * Lets the inherited bomb flight run and, once the split time has passed, replaces the bomb with
 * bomblets. An impact before then ends it like a plain bomb, with no split.
 */
#include "game/objects/projectiles/ClusterBomb.h"

#include "engine/scene/SceneObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ProjectileLinks.h"

namespace sortie {

void ClusterBomb::Update() {
    if (projectile::Paused())
        return;
    TickUpdate();
    // An impact this frame already took it out of play.
    if (Object().ActiveSelf() && !Object().IsDestroyed() && Life > kSplitTime)
        Split();
}

void ClusterBomb::Split() {
    projectile::Remove(*this);
    if (ObjectManager == nullptr || !ClusterBombPartTemplate)
        return;
    const engine::Vec3 at = Position();
    for (int i = 0; i < kBomblets; ++i) {
        engine::SceneObject* made =
            ObjectManager->CreateFromTemplate(ClusterBombPartTemplate, at, Object().LocalRotation);
        if (made == nullptr)
            return;
        if (Bomb* bomblet = made->GetComponent<Bomb>()) {
            // The rotation given at creation does not set the bomblet's own _tilt, from which its
            // next ballistic step computes the rotation.
            bomblet->SetTilt(_tilt);
            ObjectManager->AddCluster(*bomblet, Direction);
        }
    }
}

}  // namespace sortie
