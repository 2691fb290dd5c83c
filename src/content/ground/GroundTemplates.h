#pragma once
// The ground units, the base, the shell and the powerup crates as scene content: their sprites,
// child points and effects, and where each template goes in the scene.

#include <memory>

#include "content/ground/GroundArt.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace sortie {

class Combat;
class EffectTemplates;
class ObjectManager;

// Each recipe works without art (nothing drawn) and without effects (no fire or smoke): the
// behaviour is the same, so headless tests and tools use them too.
struct GroundTemplates {
    std::shared_ptr<const GroundArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;

    // A tank about 40 × 18 with a turning barrel; the big tank a size up with its damaged look.
    engine::Template Tank() const;
    engine::Template BigTank() const;
    // A missile truck about 45 × 20, drawn facing left.
    engine::Template Truck() const;
    // The escorted jeep, about 30 × 14, drawn facing right.
    engine::Template Jeep() const;
    // A base about 120 × 60 with its flag, smoke and three damage looks.
    engine::Template Base() const;
    // The enemies' shell; pooled.
    engine::Template Shot() const;
    // A crate of one powerup type.
    engine::Template Crate(PowerupType type) const;

    // Sets the manager's tank, big tank, truck, jeep and base templates and, with combat, one
    // crate template per powerup type.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
