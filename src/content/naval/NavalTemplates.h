#pragma once
// The warship and the gunboat as scene content: their sprites, muzzles, hit points, shells,
// wrecks and effects, and where each template goes in the scene.

#include <memory>

#include "content/naval/NavalArt.h"
#include "engine/scene/Template.h"

namespace sortie {

class Combat;
class EffectTemplates;
class ObjectManager;

// Each recipe works without art (nothing drawn) and without effects (no ejected cases): the
// behaviour is the same, so headless tests and tools use them too.
struct NavalTemplates {
    std::shared_ptr<const NavalArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;

    // A warship about 130 × 40 above the water, sailing left, with a twin-barrelled cannon.
    engine::Template Ship() const;
    // A gunboat about 60 × 26, drawn facing left, with its gun at the bow.
    engine::Template Boat() const;
    // The shell both fire; pooled apart from the ground units' shells.
    engine::Template Shell() const;
    // The ship's sinking bow and stern, each turning about the break; the boat's burnt hull.
    engine::Template ShipBow() const;
    engine::Template ShipStern() const;
    engine::Template BoatWreck() const;

    // Sets the manager's ship and boat templates.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
