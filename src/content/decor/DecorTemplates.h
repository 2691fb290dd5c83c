#pragma once
// The palms, trees, ash flakes and background houses as scene content: their sprites and hit
// points, and where each template goes in the scene.

#include <memory>

#include "content/decor/DecorArt.h"
#include "engine/scene/Template.h"

namespace sortie {

class Combat;
class ObjectManager;

// Each recipe works without art (nothing drawn): the behaviour is the same, so headless tests
// and tools use them too.
struct DecorTemplates {
    std::shared_ptr<const DecorArt> Art;

    // A palm about 34 × 56 leaning left, and a taller one leaning right.
    engine::Template Palm1() const;
    engine::Template Palm2() const;
    // A broad-leaved tree about 36 × 48.
    engine::Template Tree() const;
    // One burning flake, about 4 × 4.
    engine::Template Ash() const;
    // Background pictures standing on their base: a gabled house about 90 × 70 and a smaller
    // barn about 70 × 56. Scenery only.
    engine::Template House1() const;
    engine::Template House2() const;

    // Sets the manager's decoration set and, with combat, the ash flake it scatters.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
