#include "game/objects/projectiles/LockMarker.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/objects/AceObject.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie {

void LockMarker::PlaceAt(const AceObject& target) {
    const engine::Vec3 at = target.Position();
    Object().SetWorldPosition(engine::Vec3{at.x, at.y, kDepth});
}

void LockMarker::Update() {
    // A pooled rocket is only switched off when it goes: the marker must not outlive it.
    const bool inPlay = Owner != nullptr && Owner->Object().ActiveInHierarchy() &&
                        !Owner->Object().IsDestroyed() && Owner->LockMarkerOf() == this;
    if (!inPlay) {
        if (Owner != nullptr && Owner->LockMarkerOf() == this)
            Owner->DropTarget();
        Owner = nullptr;
        GetScene().Destroy(Object());
    }
}

}  // namespace sortie
