#pragma once
// The desert campaign's anti-aircraft gun, its flak, the three houses and the desert tank as scene
// content: their sprites, child points and effects, and where each template goes in the scene.

#include <memory>
#include <vector>

#include "content/desert/DesertArt.h"
#include "engine/math/Vec.h"
#include "engine/scene/Template.h"

namespace sortie {

class Combat;
class EffectTemplates;
class ObjectManager;
struct GroundArt;

// Each recipe works without art (nothing drawn) and without effects (no burst or fire): the
// behaviour is the same, so headless tests and tools use them too.
struct DesertTemplates {
    // The layout of one house, world units from its foot.
    struct HouseShape {
        float Width = 0.0f;
        float Height = 0.0f;
        // Where a rebel's feet stand at each window.
        std::vector<engine::Vec3> Windows;
        std::vector<engine::Vec3> CollisionPoints;
        int Points = 0;
    };
    // House 1 (one storey, two windows), 2 (taller, two windows) or 3 (two storeys, four windows).
    static const HouseShape& HouseShapeOf(int house);

    std::shared_ptr<const DesertArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;
    // The ground units' art, for the tank's shell and the boss star; optional.
    std::shared_ptr<const GroundArt> Ground;

    // A sandbagged twin-barrelled gun about 32 × 14 with its gunner; shields its left side.
    engine::Template AAGun() const;
    // The gun's flak shell with its burst; pooled.
    engine::Template AAShot() const;
    // House 1, 2 or 3 (anything else gives house 1).
    engine::Template House(int house) const;
    // A khaki tank about 40 × 18, drawn facing left, mirrored when it drives right.
    engine::Template DesertTank() const;

    // Sets the manager's anti-aircraft gun, house and desert tank templates.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
