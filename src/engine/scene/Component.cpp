/*
 * Reaches a component's scene and active state through its object, which must be set first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace sortie::engine {

Component::~Component() = default;

Scene& Component::GetScene() const {
    return object->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return Enabled && object->ActiveInHierarchy();
}

}  // namespace sortie::engine
