#pragma once
// A house's wall fragment and the wall explosion that throws them, as scene content.

#include <memory>

#include "content/walls/WallArt.h"
#include "engine/scene/Template.h"

namespace sortie {

class Combat;
class ObjectManager;

// The recipes work without art (nothing drawn): the fragments fly the same.
struct WallTemplates {
    std::shared_ptr<const WallArt> Art;

    // One chunk of wall, one unit across before its random scale.
    engine::Template Fragment() const;
    // The explosion object, holding the fragment template; started by whoever places it.
    engine::Template Explosion() const;

    // With combat, sets the wall explosion a destroyed house leaves.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
