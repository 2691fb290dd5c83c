#pragma once
// Rebels posted at a window or thrown off a gun: placed through the object manager's rebel
// templates in the standing state.

#include "engine/math/Vec.h"
#include "game/core/Enums.h"

namespace sortie {

class AceObject;
class ObjectManager;

// A Rebel or BazookaRebel standing at `position`, marked as inside a house when asked; none when
// the kind has no template.
AceObject* PostRebel(ObjectManager& objects, engine::Vec3 position, ObjectType type, bool inHouse);

}  // namespace sortie
